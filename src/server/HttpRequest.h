#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// One request as the transport read it, with its head decoded: what the route handlers see.
struct HttpRequest {
  std::string method;
  // Percent-decoded, without the query.
  std::string path;
  std::multimap<std::string, std::string> query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string remoteAddress;

  // The first header of that name, whatever its case; empty when there is none.
  std::string Header(std::string_view name) const;
  std::size_t QueryCount(const std::string& name) const { return query.count(name); }
  // The first query value of that name; empty when there is none.
  std::string Query(const std::string& name) const;

  // "a=1&b=x+y" into its decoded fields (the query of an address and the form encoding alike).
  static std::multimap<std::string, std::string> ParseFields(std::string_view text);
  // %XX escapes decoded, and "+" as a space where `plusIsSpace`; a broken escape stays as written.
  static std::string Decode(std::string_view text, bool plusIsSpace);
};

}  // namespace server

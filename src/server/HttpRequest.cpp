/*
 * Looks up request fields and decodes URL text. ParseFields cuts at "&" and "=" first and decodes
 * each piece afterwards, so an escaped "%26" or "%3D" stays part of its name or value.
 */
#include "server/HttpRequest.h"

#include <strings.h>

namespace server {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Equal lengths come first, since strncasecmp over name.size() characters alone would also
    // accept a longer key that merely begins with the name.
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
  }
  return "";
}

std::string HttpRequest::Query(const std::string& name) const {
  const auto found = query.find(name);
  return found == query.end() ? "" : found->second;
}

std::multimap<std::string, std::string> HttpRequest::ParseFields(std::string_view text) {
  std::multimap<std::string, std::string> fields;
  while (!text.empty()) {
    const auto amp = text.find('&');
    const std::string_view field = text.substr(0, amp);
    text.remove_prefix(amp == std::string_view::npos ? text.size() : amp + 1);
    const auto equals = field.find('=');
    std::string key = Decode(field.substr(0, equals), true);
    // Drops fields without a name, such as "=5" or the gap in "a=1&&b=2"; a name without "=" is
    // kept with an empty value.
    if (key.empty()) continue;
    fields.emplace(std::move(key), equals == std::string_view::npos ? "" : Decode(field.substr(equals + 1), true));
  }
  return fields;
}

std::string HttpRequest::Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie inside the text, so "%4" at the end is copied as it stands.
    if (c == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%2F" gives 2 * 16 + 15 = 47, a slash. A "%2B" lands here too and stays a plus even
        // where plusIsSpace is set.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

}  // namespace server

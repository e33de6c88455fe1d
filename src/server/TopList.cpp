/*
 * Builds a top list's JSON answer and tells whether a client already holds the same one. Make
 * writes the rows in the order given, then takes the tag from the finished body and the lowest
 * score from the last row, so rows must come with the highest score first. Matches relies on the
 * tag that Make has set.
 */
#include "server/TopList.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/TimeText.h"

namespace server {
namespace {

using json = nlohmann::ordered_json;

// FNV-1a: the tag only has to change when the body does.
std::string EntityTag(std::string_view body) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : body) {
    // Without the cast, bytes from 0x80 up would hash differently where char is signed. The
    // product wraps at 64 bits, as the hash intends.
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

TopList TopList::Make(const std::vector<TopRow>& rows, std::chrono::system_clock::time_point builtAt) {
  // Made an array at once, so that no rows give [] and not null.
  json data = json::array();
  for (const TopRow& row : rows) {
    data.push_back({{"member_id", row.memberId},
                    {"user_name", row.userName},
                    {"country", row.country},
                    {"created_at", IsoTimestamp(row.reachedAt)},
                    {"score", row.score},
                    {"verified", row.verified}});
  }
  TopList list;
  // Names are kept as the players wrote them; text that is not UTF-8 never gets this far.
  list.body = json{{"data", std::move(data)}}.dump(-1, ' ', false, json::error_handler_t::replace);
  list.etag = EntityTag(list.body);
  list.rows = rows.size();
  // 0 also stands for an empty list; `rows` tells the two apart.
  list.lowestScore = rows.empty() ? 0 : rows.back().score;
  list.builtAt = builtAt;
  return list;
}

bool TopList::Matches(std::string_view ifNoneMatch) const {
  // Strips the quotes; an empty etag would make substr throw.
  const std::string_view tag = std::string_view(etag).substr(1, etag.size() - 2);
  while (!ifNoneMatch.empty()) {
    const auto comma = ifNoneMatch.find(',');
    std::string_view entry = Trimmed(ifNoneMatch.substr(0, comma));
    // Without the npos case, comma + 1 would wrap to 0 and the loop would never end.
    ifNoneMatch.remove_prefix(comma == std::string_view::npos ? ifNoneMatch.size() : comma + 1);
    if (entry == "*") return true;
    if (entry.starts_with("W/")) entry.remove_prefix(2);
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"' && entry.substr(1, entry.size() - 2) == tag) {
      return true;
    }
  }
  return false;
}

}  // namespace server

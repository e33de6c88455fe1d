/*
 * Turns the service's JSON answers into values for the game. Each reader wants an object with a
 * "data" member of the right kind and checks types before taking values out, so an answer of
 * another shape ends in an empty result. Rows of a top list are read more loosely than the other
 * answers: their members may be text or numbers, which TextForm brings to one form.
 */
#include "online/Parse.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json/JsonReader.h"

namespace Zellory {
namespace {

using nlohmann::json;

// A string is its own text; numbers and the rest are written as JSON; null is empty text.
std::string TextForm(const json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  // An id sent as 42 thus reads the same as one sent as "42".
  return value.dump();
}

// The whole text must be one number that fits an int: "120" and "-7" read, while "12.5" stops at
// the point, "3000000000" overflows, and " 5" or "+5" does not start as from_chars requires.
std::optional<int> DecimalInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<UserInfo> Row(const json& row, int index) {
  if (!row.is_object()) return std::nullopt;
  for (const char* member : {"member_id", "user_name", "country", "created_at", "score"}) {
    if (!row.contains(member)) return std::nullopt;
  }
  // Checked before TextForm, which would turn a null id into empty text and let the row through. A
  // null name, country or date is allowed and becomes empty.
  if (row["member_id"].is_null() || row["score"].is_null()) return std::nullopt;
  const auto score = DecimalInt(TextForm(row["score"]));
  if (!score) return std::nullopt;
  // A service that does not say is taken at its word.
  const auto verified = row.find("verified");
  // The values follow UserInfo's member order. Only a literal false marks a score unverified; null
  // or a missing member counts as verified.
  return UserInfo{index,
                  TextForm(row["member_id"]),
                  TextForm(row["user_name"]),
                  TextForm(row["country"]),
                  TextForm(row["created_at"]),
                  *score,
                  verified == row.end() || *verified != false};
}

json Read(const std::string& text) { return engine::JsonReader::Read(text).value; }

}  // namespace

std::string Parse::GetUserID(const std::string& strJson) {
  const json body = Read(strJson);
  if (!body.is_object()) return "";
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return "";
  const auto id = data->find("user_id");
  if (id == data->end() || !id->is_string()) return "";
  return id->get<std::string>();
}

// An empty data list is a valid answer and gives an empty vector, not nullopt.
std::optional<std::vector<UserInfo>> Parse::GetTopUser(const std::string& strJson, std::size_t limit) {
  const json body = Read(strJson);
  if (!body.is_object()) return std::nullopt;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_array()) return std::nullopt;
  std::vector<UserInfo> list;
  list.reserve(std::min(limit, data->size()));
  int index = 0;
  for (const json& element : *data) {
    // Tested before the row is read, so with a limit of 10 a broken eleventh row does not spoil
    // the answer.
    if (list.size() == limit) break;
    auto row = Row(element, index++);
    if (!row) return std::nullopt;
    list.push_back(std::move(*row));
  }
  return list;
}

std::optional<SeedTicket> Parse::GetSeedTicket(const std::string& strJson) {
  const json body = Read(strJson);
  if (!body.is_object()) return std::nullopt;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return std::nullopt;
  const auto seed = data->find("seed");
  const auto issuedAt = data->find("issued_at");
  const auto signature = data->find("signature");
  if (seed == data->end() || !seed->is_string() || issuedAt == data->end() || !issuedAt->is_number_integer() ||
      signature == data->end() || !signature->is_string())
    return std::nullopt;
  // The checks above cover only JSON types; the parts are joined with dots as seed, time and
  // signature, and FromText decides whether they make a ticket.
  return SeedTicket::FromText(seed->get<std::string>() + "." + std::to_string(issuedAt->get<std::int64_t>()) + "." +
                              signature->get<std::string>());
}

}  // namespace Zellory

#include "platform/json/JsonReader.h"

namespace engine {

JsonReader::Result JsonReader::Read(std::string_view text, int depthLimit) {
  using nlohmann::json;
  bool tooDeep = false;
  // A level past the limit is discarded as it opens; the parser then skips what it holds.
  const json::parser_callback_t limit = [&tooDeep, depthLimit](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= depthLimit)
      tooDeep = true;
    return !tooDeep;
  };
  Result result{json::parse(text.begin(), text.end(), limit, false), {}};
  if (tooDeep) {
    result.value = json(json::value_t::discarded);
    result.failure = "it nests deeper than " + std::to_string(depthLimit) + " levels";
  } else if (result.value.is_discarded()) {
    result.failure = "it is not JSON";
  }
  return result;
}

}  // namespace engine

#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reads JSON text that comes from outside (saved files, settings, a service's answers). The parser
// keeps its own stack, but copying, comparing and writing a value recurse once per level, so a text
// nested deeper than `maxDepth` is refused as a whole rather than read.
class JsonReader {
 public:
  static constexpr int maxDepth = 64;

  struct Result {
    nlohmann::json value;  // discarded unless read
    std::string failure;   // why it was refused, empty when read

    bool read() const { return failure.empty(); }
  };

  static Result Read(std::string_view text, int depthLimit = maxDepth);
};

}  // namespace engine

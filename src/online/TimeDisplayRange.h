#pragma once

namespace Zellory {

// The time range of a top list; the names are the "type" values of the request.
enum class TimeDisplayRange { all = 0, week = 1 };

constexpr const char* EnumName(TimeDisplayRange range) {
  switch (range) {
    case TimeDisplayRange::all:
      return "all";
    case TimeDisplayRange::week:
      return "week";
  }
  return "all";
}

}  // namespace Zellory

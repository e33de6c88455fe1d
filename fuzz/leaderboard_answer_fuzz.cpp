// The leaderboard's answers on any bytes: reading never crashes, a list never holds more rows than
// asked for, and what is read is the same whatever the limit beyond it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "online/Parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  Zellory::Parse::GetUserID(body);
  constexpr std::size_t limit = 100;
  const auto list = Zellory::Parse::GetTopUser(body, limit);
  if (list && list->size() > limit) std::abort();
  const auto few = Zellory::Parse::GetTopUser(body, 3);
  if (list && list->size() >= 3 && (!few || few->size() != 3 || few->back().userid != (*list)[2].userid)) std::abort();
  return 0;
}

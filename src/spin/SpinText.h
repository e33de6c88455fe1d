#pragma once
#include <string>

namespace Zellory {

// The spin counter: "x" and the number, "0" when there is none. The opening shows it with a space
// ("x 3"), a change without one ("x2").
inline std::string SpinText(int spins, bool spaced) {
  if (spins == 0) return "0";
  return (spaced ? "x " : "x") + std::to_string(spins);
}

}  // namespace Zellory

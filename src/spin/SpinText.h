#pragma once
#include <string>

namespace Zellory {

// The spin counter: "x", a space and the number ("x 3"), "0" when there is none. Written one way
// on opening and after every change, so the counter never jumps between "x 2" and "x1".
inline std::string SpinText(int spins) {
  if (spins == 0) return "0";
  return "x " + std::to_string(spins);
}

}  // namespace Zellory

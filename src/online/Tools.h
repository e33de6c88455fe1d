#pragma once

namespace Zellory {

// Small queries about the device's link to the outside.
class Tools {
 public:
  Tools() = delete;
  // The internet is reachable by any means.
  static bool isOnline();
};

}  // namespace Zellory

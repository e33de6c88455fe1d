/*
 * Asks the platform for its reachability; anything but NotReachable counts as online.
 */
#include "online/Tools.h"

#include "platform/device/Reachability.h"

namespace Zellory {

bool Tools::isOnline() {
  return engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace Zellory

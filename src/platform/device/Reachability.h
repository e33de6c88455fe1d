#pragma once
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device could reach the internet: a network interface other than the loopback is up
// and has an address. It sends nothing, so it answers at once.
class Reachability {
 public:
  static NetworkReachability internetReachability();
  // Tests pin the answer; nullopt asks the system again.
  static void Override(std::optional<NetworkReachability> answer) { override_ = answer; }

 private:
  static inline std::optional<NetworkReachability> override_;
};

}  // namespace engine

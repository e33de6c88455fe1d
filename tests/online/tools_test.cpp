/*
 * Forces three network reachability values in turn and checks that both online queries agree:
 * offline for none, online for carrier data or a local network.
 */
#include "online/Tools.h"

#include <gtest/gtest.h>

#include "online/CommonLib.h"
#include "platform/device/Reachability.h"

namespace Zellory {
namespace {

TEST(Tools, OnlineByAnyNetwork) {
  using R = engine::NetworkReachability;
  for (auto [reach, online] : {std::pair{R::NotReachable, false},
                               {R::ReachableViaCarrierDataNetwork, true},
                               {R::ReachableViaLocalAreaNetwork, true}}) {
    engine::Reachability::Override(reach);
    EXPECT_EQ(Tools::isOnline(), online);
    EXPECT_EQ(CommonLib::IsInternetConnection(), online);
  }
  // The override outlives the loop, so it is cleared for tests that run later in the process.
  engine::Reachability::Override(std::nullopt);
}

}  // namespace
}  // namespace Zellory

#pragma once
#include "../support/game/GameTest.h"

namespace Zellory {

// A fresh engine, preferences store, record map and private data folder for every test.
class FlowFixture : public GameTest {
 protected:
  FlowFixture() : GameTest("flow") {}
};

}  // namespace Zellory

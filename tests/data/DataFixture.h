#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/game/GameTest.h"
#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// A fresh preferences store, empty records, no listeners and a private data folder for every test.
class DataFixture : public GameTest {
 protected:
  DataFixture() : GameTest("data") {}
};

}  // namespace Zellory

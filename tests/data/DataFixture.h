#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameManagerSignals.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// A fresh preferences store, empty records, no listeners and a private data folder for every test.
class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Preferences::Close();
    for (GameData::Event* event :
         {&GameData::OnCoinsChange, &GameData::OnCoinsAdded, &GameData::OnCoinsNotEnough, &GameData::OnCoinsUp,
          &GameData::onCombo, &GameData::onScoresChanged, &GameData::onTopScoresChanged,
          &GameData::onUndoTurnPriceChange, &GameData::onHummerPriceChange, &GameData::onBinPriceChange,
          &GameManagerSignals::focusAtBonus})
      event->Clear();
    GameData::onMaxValueChanged.Clear();
    GameData::gameProperties.clear();
    GameData::TopScore(0);
    GameData::Score(0);
    GameData::MaxCellValue(0);
    GameData::CoinsUp(0);
    GameData::ComboCounter(0);

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("zellory-data-" + std::to_string(::getpid()) + "-" + std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder.string());
  }

  void TearDown() override {
    engine::Preferences::Close();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
};

}  // namespace Zellory

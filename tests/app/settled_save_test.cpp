#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "data/SaveProgressManager.h"
#include "flow/GameManager.h"

namespace Zellory {
namespace {

using nlohmann::json;

// A quit, a focus loss or a pause at any moment of a move or of a spawning pass writes a settled
// board: the file on disk is read back, as the next launch reads it.
class SettledSaveTest : public AppFixture {
 protected:
  void WriteSaved(const json& hexagon) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "jsonData.txt") << json{{"Hexagon", hexagon}}.dump();
  }
  json SavedHexagon() {
    GameManager::instance->saveManager->Flush();
    std::ifstream in(dataDir / "jsonData.txt");
    return json::parse(in)["Hexagon"];
  }
  static json Record(json cells, json next) {
    return {{"bin", 0}, {"cells", cells}, {"hummer", 0}, {"next", next}, {"score", 0}, {"topScore", 0}, {"undo", 0}};
  }
};

const std::vector<std::string> endings{"app quit", "app focus-lost", "app pause"};

// Three 1s touch once the piece lands: the board on disk holds their merge, never the three 1s.
TEST_F(SettledSaveTest, AMoveCutShortByTheAppEndingIsSavedMerged) {
  for (const std::string& ending : endings)
    for (const int frames : {0, 1, 3, 8, 20, 60}) {
      SCOPED_TRACE(ending + " after " + std::to_string(frames) + " frames");
      std::filesystem::remove_all(dataDir);
      WriteSaved(Record(json::array({{{"i", 6}, {"j", 1}, {"v", 1}}}), {1, 1}));
      Launch();
      Run({"tap 210 1300", "wait 1"});
      ASSERT_EQ(State()["key"], "Hexagon");
      Run({"place 4 1"});
      if (frames > 0) Run({"frames " + std::to_string(frames)});
      Run({ending});
      const json saved = SavedHexagon();
      EXPECT_EQ(saved["cells"], json::array({{{"i", 4}, {"j", 1}, {"v", 2}}})) << saved.dump();
      EXPECT_EQ(saved["score"], 2);
      EXPECT_FALSE(saved["next"].empty());
    }
}

// A fresh deal is spawned when the board opens: whenever the file holds its cells it holds the piece
// dealt after them, and the next launch restores that board without dropping anything.
TEST_F(SettledSaveTest, ABoardOpenedOnAFreshDealIsNeverSavedWithoutItsPiece) {
  for (const std::string& ending : endings)
    for (const int frames : {0, 2, 10, 25, 40}) {
      SCOPED_TRACE(ending + " after " + std::to_string(frames) + " frames");
      std::filesystem::remove_all(dataDir);
      WriteSaved(Record(json::array(), {1, 1}));
      Launch();
      Run({"tap 210 1300"});
      if (frames > 0) Run({"frames " + std::to_string(frames)});
      Run({ending});
      const json saved = SavedHexagon();
      EXPECT_FALSE(saved["cells"].empty()) << saved.dump();
      EXPECT_FALSE(saved["next"].empty()) << saved.dump();
      Launch();
      Run({"tap 210 1300", "wait 1"});
      const json state = State();
      std::size_t restored = 0;
      for (const json& column : state["grid"])
        for (const json& v : column) restored += v.get<int>() > 0;
      EXPECT_EQ(restored, saved["cells"].size());
      EXPECT_EQ(state["queue"], saved["next"]);
    }
}

}  // namespace
}  // namespace Zellory

/*
 * Takes the app through a game lost, continued for coins, quit and, after a second launch, lost
 * again. The save file then holds the board in two forms, as a list of moves and as cells, next
 * piece and score. Replaying the moves and comparing the outcome with the stored values shows
 * whether the two agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "AppFixture.h"
#include "board/model/GameReplay.h"
#include "data/SaveProgressManager.h"
#include "flow/GameManager.h"

namespace Zellory {
namespace {

using nlohmann::json;

class GameRecordAppTest : public AppFixture {
 protected:
  json Saved(const std::string& board) {
    std::ifstream in(dataDir / "jsonData.txt");
    return json::parse(in)[board];
  }
  void OpenRing() {
    Run({"frames 2", "tap 870 1030", "wait 3", "key back", "wait 1"});
    // A failed ASSERT returns from this helper alone; the calling test carries on with the failure
    // noted.
    ASSERT_EQ(State()["key"], "CustomField_1");
  }
};

// The record on disk beside the saved board, through a continue, a quit and a going-on in the next
// run, plays again to the board, piece and score the file holds.
TEST_F(GameRecordAppTest, TheSavedRecordPlaysToTheSavedBoardAcrossAQuit) {
  Launch();
  GameData::coins(1000);
  OpenRing();
  PlayUntilLost("CustomField_1");
  ASSERT_TRUE(TapButton("ContinueForCoins"));
  Run({"app quit"});
  Launch();
  OpenRing();
  PlayUntilLost("CustomField_1");
  Run({"app quit"});

  const json saved = Saved("CustomField_1");
  ASSERT_TRUE(saved.contains("record")) << saved.dump();
  std::string why;
  const std::optional<GameRecord> record = GameRecord::FromText(saved["record"].get<std::string>(), why);
  ASSERT_TRUE(record) << why;
  const auto count = [&](GameRecord::Kind kind) {
    return std::count_if(record->moves.begin(), record->moves.end(),
                         [kind](const GameRecord::Move& m) { return m.kind == kind; });
  };
  // The Continue comes from the button tapped after the first loss, the Resume from opening the
  // unfinished board in the second launch.
  EXPECT_EQ(count(GameRecord::Kind::Continue), 1);
  EXPECT_EQ(count(GameRecord::Kind::Resume), 1);
  GameReplay replay(*record);
  ASSERT_TRUE(replay.Finish()) << replay.error();
  json cells = json::array();
  // JSON arrays compare in order, so the cells are gathered column by column, as the file lists
  // them.
  for (int i = 0; i < replay.board().width(); ++i)
    for (int j = 0; j < replay.board().height(); ++j)
      if (const int v = replay.board().At({i, j}); v > 0) cells.push_back({{"i", i}, {"j", j}, {"v", v}});
  EXPECT_EQ(cells, saved["cells"]);
  EXPECT_EQ(json(replay.board().piece()), saved["next"]);
  EXPECT_EQ(replay.score(), saved["score"].get<long long>());
  EXPECT_TRUE(replay.board().IsFull());
}

}  // namespace
}  // namespace Zellory

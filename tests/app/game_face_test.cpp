/*
 * Plays the app through taps, keys and driver lines and checks what the screens then show. Each
 * test first writes a saved Hexagon game, launches on it and sets coins and boosters, so the
 * starting numbers are known. The checks read the app from three sides: the driver's state for
 * numbers and modes, its tree of screen objects for texts and visibility, and the in-memory record
 * for the saved cells. The record must be on disk before the launch, while the preferences are set
 * after it.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/storage/Preferences.h"

namespace Zellory {
namespace {

// What a player meets on the screens, through the real taps and keys.
class GameFaceTest : public AppFixture {
 protected:
  // A Hexagon game in progress: three cells, a best of 777, a single-hexagon piece of value 1.
  void LaunchWithHexagonGame(int score, int coins, int hammers, int bins, std::vector<int> next = {1}) {
    std::filesystem::create_directories(dataDir);
    // A braced list made up only of pairs that begin with a string becomes a JSON object, any
    // other list an array, so the braces decide that `cells` is an array of objects.
    const nlohmann::json record = {
        {"Hexagon",
         {{"score", score},
          {"topScore", 777},
          {"cells", {{{"i", 1}, {"j", 1}, {"v", 1}}, {{"i", 1}, {"j", 2}, {"v", 1}}, {{"i", 5}, {"j", 5}, {"v", 4}}}},
          {"next", next}}}};
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Launch starts the app.
    std::ofstream(dataDir / "jsonData.txt") << record.dump();
    Launch();
    engine::Preferences::SetInt("ShowedHelp", 1);
    engine::Preferences::SetInt("coins", coins);
    engine::Preferences::SetInt("Hammer", hammers);
    engine::Preferences::SetInt("Bin", bins);
    Run({"wait 0.5"});
  }
  void OpenHexagon() {
    ASSERT_TRUE(TapButton("ModeButton_Hexagon"));
    Run({"wait 1.5"});
    ASSERT_EQ(State()["state"], "IN_GAME");
  }
  // The text of the active object whose path ends with `name`.
  nlohmann::json Tree() { return Run({"tree"}).back()["tree"]; }
  // The slash in front makes whole path parts match, and a longer tail such as
  // "ModeButton_Hexagon/Best" picks one of several like-named objects. The first match that has a
  // text wins; with no match the result is "(none)".
  std::string TextOf(const std::string& name) {
    for (const auto& o : Tree())
      if (o["path"].get<std::string>().ends_with("/" + name) && o.contains("text")) return o["text"];
    return "(none)";
  }
  bool Visible(const std::string& name) {
    for (const auto& o : Tree())
      if (o["path"].get<std::string>().ends_with("/" + name)) return true;
    return false;
  }
  bool Showing(const std::string& screen) {
    // Copied first, since a loop straight over an element of a temporary state would not keep that
    // state alive.
    const nlohmann::json screens = State()["screens"];
    for (const auto& s : screens)
      if (s == screen) return true;
    return false;
  }
  std::size_t CellsOfHexagonRecord() { return GameData::gameProperties["Hexagon"].cells.size(); }
};

TEST_F(GameFaceTest, BestLabelShowsTheSavedBestOfTheFirstBoardAndFollowsTheScorePastIt) {
  // 776 is one short of the stored 777, so the move must bring at least 2 points to go past it.
  LaunchWithHexagonGame(776, 0, 1, 1);
  OpenHexagon();
  EXPECT_EQ(TextOf("TopScore"), "777");
  // Three 2s merge: the score passes the best and the label goes with it.
  Run({"place 1 3", "wait 2"});
  const nlohmann::json state = State();
  ASSERT_GT(state["Score"].get<int>(), 777);
  EXPECT_EQ(TextOf("TopScore"), std::to_string(state["TopScore"].get<int>()));
  EXPECT_EQ(TextOf("TopScore"), std::to_string(state["Score"].get<int>()));
}

TEST_F(GameFaceTest, TheResetControlIsOfferedOnlyForAGameInProgressAndAsksFirst) {
  LaunchWithHexagonGame(120, 0, 1, 1);
  EXPECT_TRUE(Visible("ResetButton_Hexagon"));
  EXPECT_FALSE(Visible("ResetButton_Square"));
  EXPECT_TRUE(Visible("ModeButton_Hexagon/InProgress"));
  EXPECT_FALSE(Visible("ModeButton_Square/InProgress"));
  EXPECT_EQ(TextOf("ModeButton_Hexagon/Best"), "BEST 777");

  ASSERT_TRUE(TapButton("ResetButton_Hexagon"));
  EXPECT_TRUE(Showing("resetRequest"));
  ASSERT_TRUE(TapButton("KeepButton"));
  EXPECT_FALSE(Showing("resetRequest"));
  EXPECT_EQ(State()["state"], "MAIN_MENU");
  EXPECT_EQ(CellsOfHexagonRecord(), 3u);

  // Confirming starts the new game at once: the score goes back to 0 and the best stays 777.
  ASSERT_TRUE(TapButton("ResetButton_Hexagon"));
  ASSERT_TRUE(TapButton("ConfirmButton"));
  Run({"wait 1"});
  const nlohmann::json state = State();
  EXPECT_EQ(state["state"], "IN_GAME");
  EXPECT_EQ(state["Score"], 0);
  EXPECT_EQ(state["TopScore"], 777);
  EXPECT_FALSE(Showing("resetRequest"));
}

// An armed hammer put down by a second press or by the back key gives back what it cost.
TEST_F(GameFaceTest, AnArmedHammerPutDownGivesItsUseBack) {
  struct Case {
    const char* name;
    int stock;
    const char* putDown;  // a driver line
  };
  for (const Case& c : {Case{"free, second press", 1, "press"}, Case{"free, back key", 1, "key back"},
                        Case{"bought, second press", 0, "press"}, Case{"bought, back key", 0, "key back"}}) {
    SCOPED_TRACE(c.name);
    LaunchWithHexagonGame(0, 500, c.stock, 1);
    OpenHexagon();
    ASSERT_TRUE(TapButton("HammerButton"));
    if (c.stock == 0) {
      ASSERT_TRUE(Showing("hammerPopup"));
      ASSERT_TRUE(TapButton("HammerBonus/UseButton"));
    }
    nlohmann::json state = State();
    ASSERT_TRUE(state["hammerMode"]);
    EXPECT_TRUE(Visible("HammerHint"));
    // Arming takes the use at once, so the stock reads 0 for the free hammer and for the bought
    // one.
    EXPECT_EQ(state["boosters"]["Hammer"], 0);

    if (std::string(c.putDown) == "press")
      ASSERT_TRUE(TapButton("HammerButton"));
    else
      Run({c.putDown, "wait 1"});
    state = State();
    EXPECT_FALSE(state["hammerMode"]);
    EXPECT_EQ(state["state"], "IN_GAME");
    // A free use goes back into the stock, which is 1 again; a bought one goes back as coins, so
    // the stock stays 0 and the coins are 500.
    EXPECT_EQ(state["boosters"]["Hammer"], c.stock);
    EXPECT_EQ(state["coins"], 500);
    EXPECT_EQ(state["cellsOnField"], 3);
    EXPECT_FALSE(Visible("HammerHint"));
    EXPECT_TRUE(state["screens"].size() == 1u && state["screens"][0] == "inGame") << state["screens"];
  }
}

TEST_F(GameFaceTest, TheBinShowsItsPriceBeforeTakingCoins) {
  for (const int coins : {500, 60}) {
    SCOPED_TRACE(coins);
    LaunchWithHexagonGame(0, coins, 1, 0);
    OpenHexagon();
    ASSERT_TRUE(TapButton("BinButton"));
    EXPECT_TRUE(Showing("binPopup"));
    EXPECT_EQ(State()["coins"], coins);
    EXPECT_EQ(TextOf("BinBonus/Price/Amount"), "100");
    ASSERT_TRUE(TapButton("BinBonus/UseButton"));
    Run({"wait 1.5"});
    const nlohmann::json state = State();
    // 500 coins become 400; 60 are below the price of 100, so they stay and the shop opens.
    EXPECT_EQ(state["coins"], coins >= 100 ? coins - 100 : coins);
    EXPECT_EQ(state["boosters"]["Bin"], 0);
    EXPECT_EQ(state["state"], coins >= 100 ? "IN_GAME" : "SHOP");
  }
}

// A press beside the hexagons, within a fingertip, still takes the piece; the turn arrow turns it.
TEST_F(GameFaceTest, ThePieceTakesTouchesAroundItAndItsTurnArrowTurnsIt) {
  LaunchWithHexagonGame(0, 0, 1, 1, {2, 3});
  OpenHexagon();
  const nlohmann::json piece = Run({"piece"}).back()["piece"];
  ASSERT_EQ(piece.size(), 2u);
  const double x = (piece[0]["x"].get<double>() + piece[1]["x"].get<double>()) / 2;
  const double y = piece[0]["y"].get<double>();
  EXPECT_EQ(Run({"hit " + std::to_string(x + 95) + " " + std::to_string(y + 45)}).back()["hit"],
            "GameCanvas/InGame/NextCellMoving/TouchArea");

  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  // Brings the angle into 0 to 360: a turn to -60 gives -60 + 360 = 300.
  EXPECT_NEAR(std::fmod(State()["rotation"].get<double>() + 360, 360), 300, 0.5);
  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  ASSERT_TRUE(TapButton("NextCellMoving/Rotate"));
  EXPECT_NEAR(std::fmod(State()["rotation"].get<double>() + 360, 360), 0, 0.5);

  // Lifted above the finger while dragged, the piece lands on the tiles (3, 3) and (4, 3).
  const nlohmann::json left = Run({"tile 3 3"}).back(), right = Run({"tile 4 3"}).back();
  const double toX = (left["x"].get<double>() + right["x"].get<double>()) / 2;
  // The finger ends 1.4 * 192 = 268.8 away from the row of tiles. The grip of 95 and 45 beside the
  // piece is not added to the target.
  const double toY = left["y"].get<double>() - 1.4 * 192;
  Run({"drag " + std::to_string(x + 95) + " " + std::to_string(y + 45) + " " + std::to_string(toX) + " " +
           std::to_string(toY) + " 0.4",
       "wait 2"});
  // The 2 and the 3 find no three equal cells among 1, 1 and 4, so both landing gives 3 + 2 = 5.
  EXPECT_EQ(State()["cellsOnField"], 5);
}

}  // namespace
}  // namespace Zellory

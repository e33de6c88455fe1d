#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AppFixture.h"
#include "app/BalanceHarness.h"
#include "app/GreedyPolicy.h"
#include "board/model/BoardValues.h"

namespace Zellory {
namespace {

class BalanceHarnessTest : public AppFixture {
 protected:
  // The per-game lines of the bot through the real input path, without their frame counts.
  std::vector<nlohmann::json> RealPath(const std::string& board, std::uint64_t seed, int games) {
    Options options = DefaultOptions();
    options.seed = seed;
    options.bot = "greedy";
    options.games = games;
    options.board = board;
    GameData::gameProperties.clear();
    std::ostringstream botOut;
    App botApp(options, botOut);
    EXPECT_EQ(botApp.RunBot(), 0) << botOut.str();
    std::vector<nlohmann::json> lines;
    std::istringstream in(botOut.str());
    for (std::string line; std::getline(in, line);) {
      nlohmann::json game = nlohmann::json::parse(line);
      if (game.contains("summary")) continue;
      game.erase("frames");
      lines.push_back(game);
    }
    return lines;
  }
  static std::vector<nlohmann::json> Harness(const std::string& board, std::uint64_t seed, int games) {
    std::ostringstream out;
    EXPECT_EQ(BalanceHarness::Run(board, seed, std::size_t(games), out), 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      if (nlohmann::json game = nlohmann::json::parse(line); !game.contains("summary")) lines.push_back(game);
    return lines;
  }
};

// The same seed plays the same games both ways, line by line: the first from an empty board, the
// next ones started again from the game-over screen (a dropped piece first).
TEST_F(BalanceHarnessTest, TheHarnessAndTheRealPathBotAgreeOnEveryGame) {
  struct Case {
    std::string board;
    std::uint64_t seed;
    int games;
  };
  // The Hourglass game drops pieces on the bottom row right above the queue, a short drag.
  for (const Case& c : std::vector<Case>{{"Hexagon", 42, 3}, {"Triangle", 9, 2}, {"CustomField_2", 42, 1}}) {
    SCOPED_TRACE(c.board);
    const std::vector<nlohmann::json> harness = Harness(c.board, c.seed, c.games);
    const std::vector<nlohmann::json> real = RealPath(c.board, c.seed, c.games);
    ASSERT_EQ(real.size(), std::size_t(c.games));
    EXPECT_EQ(harness, real);
  }
}

// The games that seed 3 plays: a change of what any board decides changes these sums. The board model
// played the same sums as the board before it; they changed once, when every piece came to be dealt
// upright. The harness and the real path agree (above).
TEST(BalanceHarness, TheSeededGamesOfEveryBoardStayTheSame) {
  struct Played {
    std::string board;
    int score, moves, merges, coins;
  };
  for (const Played& expected : std::vector<Played>{
           {"Hexagon", 60216, 5618, 3436, 6921},
           {"Rectangle", 1079684, 90467, 57796, 123203},
           {"Square", 137358, 12330, 7712, 15482},
           {"Triangle", 20538, 2328, 1357, 2291},
           {"Cross", 21610, 2616, 1508, 2323},
           {"CustomField_1", 8136, 1267, 676, 859},
           {"CustomField_2", 220622, 19373, 12218, 24787},
           {"CustomField_3", 9330, 1450, 784, 919},
           {"CustomField_4", 49396, 5113, 3025, 5629},
           {"CustomField_5", 17670, 2138, 1209, 2018},
           {"CustomField_6", 136954, 12365, 7686, 15375},
       }) {
    Played sums{expected.board, 0, 0, 0, 0};
    for (const BotReport::Game& game : BalanceHarness::Play(expected.board, 3, 8, 4)) {
      sums.score += game.score;
      sums.moves += game.moves;
      sums.merges += game.merges;
      sums.coins += game.coins;
    }
    EXPECT_EQ(std::tie(sums.score, sums.moves, sums.merges, sums.coins),
              std::tie(expected.score, expected.moves, expected.merges, expected.coins))
        << expected.board;
  }
}

TEST(BalanceHarness, TheGamesDoNotDependOnTheNumberOfThreads) {
  const std::vector<BotReport::Game> one = BalanceHarness::Play("CustomField_1", 3, 6, 1);
  const std::vector<BotReport::Game> four = BalanceHarness::Play("CustomField_1", 3, 6, 4);
  ASSERT_EQ(one.size(), four.size());
  for (std::size_t k = 0; k < one.size(); ++k) {
    EXPECT_EQ(one[k].score, four[k].score) << k;
    EXPECT_EQ(one[k].moves, four[k].moves) << k;
  }
  EXPECT_NE(one[0].moves, one[1].moves);
}

// From (2, 2) (an even row) and (2, 3) (an odd one): no turn points right, each turn 60 degrees
// clockwise: down-right, down-left, left, up-left, up-right.
TEST(GreedyPolicyTest, EachTurnPointsTheSecondHexagonAtTheNextNeighbourClockwise) {
  const Grid<int> empty = MakeGrid(5, 6, BoardValues::empty);
  const std::vector<Coords> even{{3, 2}, {3, 1}, {2, 1}, {1, 2}, {2, 3}, {3, 3}};
  const std::vector<Coords> odd{{3, 3}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}};
  for (int turns = 0; turns < 6; ++turns) {
    EXPECT_EQ(GreedyPolicy::Second(empty, {2, 2}, turns), even[std::size_t(turns)]) << turns;
    EXPECT_EQ(GreedyPolicy::Second(empty, {2, 3}, turns), odd[std::size_t(turns)]) << turns;
    EXPECT_EQ(GreedyPolicy::Second(empty, {2, 2}, turns + 6), even[std::size_t(turns)]) << turns;
  }
  Grid<int> taken = empty;
  BoardValues::Set(taken, {3, 2}, 1);
  EXPECT_EQ(GreedyPolicy::Second(taken, {2, 2}, 0), std::nullopt);
  EXPECT_EQ(GreedyPolicy::Second(empty, {4, 2}, 0), std::nullopt);  // off the board
}

TEST(GreedyPolicyTest, ThePiecesTurnsComeFromWhereItsHexagonsStand) {
  struct Case {
    double dx, dy;
    int turns;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 0},
                                         {0.5, -0.87, 1},
                                         {-0.5, -0.87, 2},
                                         {-1, 0, 3},
                                         {-0.5, 0.87, 4},
                                         {0.5, 0.87, 5},
                                         {0.175, -0.303, 1}})
    EXPECT_EQ(GreedyPolicy::Turns(c.dx, c.dy), c.turns) << c.dx << " " << c.dy;
}

TEST(GreedyPolicyTest, ThePlacementThatMergesMostWinsAndTapsTurnFromWhereThePieceStands) {
  // Two 1s at (0, 0) and (0, 1); a piece 1 + 2 merges when its 1 lands on a neighbour of both.
  Grid<int> board = MakeGrid(3, 3, BoardValues::empty);
  BoardValues::Set(board, {0, 0}, 1);
  BoardValues::Set(board, {0, 1}, 1);
  const auto plain = GreedyPolicy::Choose(board, {}, {1, 2}, 0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->merges, 1);
  const auto turned = GreedyPolicy::Choose(board, {}, {1, 2}, 1);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->merges, 1);
  EXPECT_EQ(turned->second, GreedyPolicy::Second(board, turned->first, turned->taps + 1));
  EXPECT_EQ(plain->second, GreedyPolicy::Second(board, plain->first, plain->taps));
  EXPECT_FALSE(GreedyPolicy::Choose(board, {}, {}, 0));
}

}  // namespace
}  // namespace Zellory

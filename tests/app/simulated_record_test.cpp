#include <gtest/gtest.h>

#include <string>

#include "app/SimulatedGame.h"
#include "board/model/GameReplay.h"
#include "data/BoardTable.h"

namespace Zellory {
namespace {

// Thousands of the bot's games, on every board and from both starts, read back from their records'
// text and played again: every one ends on the same board, piece, score and coins. The few games past
// a record's size limit (the bot's longest, on the largest boards) are refused as text and played
// again from the record they keep.
TEST(SimulatedRecordTest, EveryBotGamePlaysAgainFromItsRecord) {
  std::size_t games = 0, landings = 0, tooLong = 0;
  for (std::size_t board = 0; board < BoardTable::count; ++board)
    // Games on each board until it has played its share of landings: many short games on the small
    // boards, a few long ones on the large.
    for (std::size_t number = 1, onBoard = 0; number <= 20 || (number <= 400 && onBoard < 80000); ++number) {
      SimulatedGame game(board, SimulatedGame::RulesSeed(77, number), number > 1);
      const BotReport::Game played = game.Play();
      std::string why;
      std::optional<GameRecord> record = GameRecord::FromText(game.record().Text(), why);
      if (game.record().Bytes().size() > GameRecord::maxBytes) {
        ASSERT_FALSE(record);
        ++tooLong;
        record = game.record();
      }
      ASSERT_TRUE(record) << why;
      ASSERT_EQ(*record, game.record());
      GameReplay replay(*record);
      ASSERT_TRUE(replay.Finish()) << replay.error();
      ASSERT_EQ(replay.board().values(), game.board().values()) << BoardTable::rows[board].key << " game " << number;
      ASSERT_EQ(replay.board().piece(), game.board().piece());
      ASSERT_EQ(replay.score(), played.score);
      ASSERT_EQ(replay.coins(), played.coins);
      ASSERT_EQ(replay.landings(), static_cast<std::size_t>(played.moves));
      ++games;
      landings += replay.landings();
      onBoard += replay.landings();
    }
  EXPECT_GE(games, 2000u);
  EXPECT_LT(tooLong * 50, games);
  EXPECT_GT(landings, 500000u);
}

}  // namespace
}  // namespace Zellory

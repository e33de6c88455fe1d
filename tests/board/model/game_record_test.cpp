#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/model/BoardValues.h"
#include "board/model/GameRecord.h"
#include "board/model/GameReplay.h"
#include "board/model/HexNeighbours.h"
#include "board/model/UnlockedValues.h"
#include "data/BoardTable.h"

namespace Zellory {
namespace {

using Kind = GameRecord::Kind;

GameRecord::Move Op(Kind kind) { return {kind, {}, -1}; }

// Plays a game on the board model as the game does, every operation kept in a record: landings at
// random fitting positions, with hammers, bins, undos, quits and goings-on mixed in, and a continue
// whenever the board fills, until `continues` are used.
class RecordedGame {
 public:
  RecordedGame(std::size_t board, std::uint64_t seed, GameRecord::Start start) : random_(seed) {
    record.board = board;
    record.seed = seed;
    record.start = start;
    layout_ = record.Layout();
    board_.SetUp(layout_);
    board_.Unlock(UnlockedValues::atStart);
    std::vector<std::string> dropped;
    Count(start == GameRecord::Start::Fresh ? board_.Restore({}, dropped) : board_.Spawn());
  }

  void Play(int continues, std::uint64_t playerSeed) {
    engine::RandomStream player(playerSeed);
    for (int guard = 0; guard < 20000; ++guard) {
      if (board_.IsFull()) {
        if (continues-- == 0) return;
        Do(Op(Kind::Continue), board_.Continue());
        continue;
      }
      const int roll = player.Range(0, 40);
      if (roll == 0) {
        Do(Op(Kind::Bin), board_.Bin());
      } else if (roll == 1 && board_.turns() > 0) {
        Do(Op(Kind::Undo), board_.Undo());
      } else if (roll == 2 && board_.cellsOnField() > 0) {
        Coords at;
        do at = {player.Range(0, board_.width()), player.Range(0, board_.height())};
        while (board_.At(at) <= 0);
        Do({Kind::Hammer, at, -1}, board_.Hammer(at));
      } else if (roll == 3 && board_.cellsOnField() > 0) {
        // A quit and a going-on: the saved board comes back without turns, its cells unlocking values
        // from none (a new run of the app) or from where another board's game left them, and the
        // stream seeded anew.
        const Board::Record saved = board_.Snapshot();
        std::vector<std::string> dropped;
        board_.SetUp(layout_);
        board_.Unlock(player.Range(0, 2) ? 0 : player.Range(0, static_cast<int>(UnlockedValues::table.size()) + 1));
        Count(board_.Restore(saved, dropped));
        record.moves.push_back({Kind::Resume, {}, -1, board_.unlocked()});
        random_.Seed(record.SeedAt(record.moves.size() - 1));
      } else {
        Land(player);
      }
    }
  }

  GameRecord record;
  long long score = 0, coins = 0;
  const Board& board() const { return board_; }

 private:
  void Count(const Board::Steps& steps) {
    for (const BoardStep& step : steps)
      if (step.kind == BoardStep::Kind::Merge) {
        score += step.outcome.points;
        coins += step.outcome.startCoins + step.outcome.endCoins;
      }
  }
  void Do(GameRecord::Move move, const Board::Steps& steps) {
    record.moves.push_back(move);
    Count(steps);
  }
  void Land(engine::RandomStream& player) {
    for (;;) {
      std::array<Coords, 2> at{Coords{player.Range(0, board_.width()), player.Range(0, board_.height())}, Coords{}};
      if (board_.piece().size() > 1)
        at[1] = HexNeighbours::Of(at[0].i, at[0].j)[static_cast<std::size_t>(player.Range(0, 6))];
      const std::span<const Coords> positions(at.data(), board_.piece().size());
      if (!board_.Fits(positions)) continue;
      const std::optional<GameRecord::Move> landing = GameRecord::Landing(positions);
      ASSERT_TRUE(landing);
      Do(*landing, board_.Land(positions));
      return;
    }
  }

  engine::RandomStream random_;
  Board board_{{}, UnlockedValues::table, UnlockedValues::weights, random_};
  Grid<int> layout_;
};

GameRecord Reread(const GameRecord& record) {
  std::string why;
  const std::optional<GameRecord> back = GameRecord::FromText(record.Text(), why);
  EXPECT_TRUE(back) << why;
  return back.value_or(GameRecord{});
}

// Every operation, a quit and a going-on included, plays again from the record's text to the same
// board, piece, score and coins, on every board and from both starts.
TEST(GameRecordTest, MixedGamesPlayAgainToTheSameEnd) {
  int moves = 0;
  for (std::size_t board = 0; board < BoardTable::count; ++board)
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      const GameRecord::Start start = seed % 2 ? GameRecord::Start::Spawn : GameRecord::Start::Fresh;
      RecordedGame game(board, seed * 7919 + board, start);
      game.Play(static_cast<int>(seed % 3), seed);
      const GameRecord back = Reread(game.record);
      ASSERT_EQ(back, game.record);
      GameReplay replay(back);
      ASSERT_TRUE(replay.Finish()) << replay.error();
      EXPECT_EQ(replay.board().values(), game.board().values()) << "board " << board << " seed " << seed;
      EXPECT_EQ(replay.board().piece(), game.board().piece());
      EXPECT_EQ(replay.score(), game.score);
      EXPECT_EQ(replay.coins(), game.coins);
      moves += static_cast<int>(back.moves.size());
    }
  EXPECT_GT(moves, 10000);
}

// A landing takes two bytes on every board; the header a dozen.
TEST(GameRecordTest, BytesStayCompact) {
  RecordedGame game(0, 3, GameRecord::Start::Spawn);
  game.Play(0, 3);
  const std::string bytes = game.record.Bytes();
  EXPECT_LE(bytes.size(), 16 + 2 * game.record.moves.size());
}

std::string Varint(std::uint64_t v) {
  std::string out;
  for (; v >= 0x80; v >>= 7) out.push_back(static_cast<char>((v & 0x7F) | 0x80));
  out.push_back(static_cast<char>(v));
  return out;
}

// A header: version, board 0, seed 5, a new game's start, then the move count.
std::string Head(std::uint64_t moves) { return std::string("\x02\x00\x05\x00", 4) + Varint(moves); }

TEST(GameRecordTest, HostileBytesAreRefusedWithAReason) {
  RecordedGame game(0, 11, GameRecord::Start::Spawn);
  game.Play(1, 11);
  const std::string good = game.record.Bytes();
  std::string why;
  // Cut anywhere, a record is refused, never read past its end.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(GameRecord::FromBytes(good.substr(0, n), why)) << "cut at " << n;
  ASSERT_TRUE(GameRecord::FromBytes(good, why)) << why;

  const int height = BoardValues::Height(game.record.Layout());
  const int width = BoardValues::Width(game.record.Layout());
  const struct {
    std::string bytes;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {std::string("\x01\x00\x05\x00\x00", 5), "version 1"},
      {std::string("\x02\x7F\x05\x00\x00", 5), "board 127"},
      {std::string("\x02\x00", 2) + std::string(10, '\xFF') + std::string("\x01\x00\x00", 3), "seed"},
      {std::string("\x02\x00\x05\x02\x00", 5), "start"},
      {Head(GameRecord::maxMoves + 1), "moves, more than"},
      {Head(1) + "\x06", "unknown kind"},
      {Head(1) + "\x3A", "unknown turn"},      // a bin with a turn
      {Head(1) + "\x38\x00", "unknown turn"},  // a landing's turn 7
      {Head(1) + std::string("\x00", 1) + Varint(static_cast<std::uint64_t>(width * height)), "off the board"},
      {Head(1) + "\x03" + "\x03", "after its last move"},
      {Head(2) + "\x03", "ends before move 2"},
      {std::string(GameRecord::maxBytes + 1, '\x01'), "bytes, more than"},
  };
  for (const auto& c : cases) {
    why.clear();
    EXPECT_FALSE(GameRecord::FromBytes(c.bytes, why)) << c.says;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  // Ten megabytes of text are refused by their length, before any decoding.
  EXPECT_FALSE(GameRecord::FromText(std::string(10 << 20, 'A'), why));
  EXPECT_NE(why.find("characters"), std::string::npos) << why;
  EXPECT_FALSE(GameRecord::FromText("AQ*", why));
  EXPECT_NE(why.find("base64url"), std::string::npos) << why;
}

// A record the game could not have played stops its replay at that move, told why.
TEST(GameRecordTest, MovesTheGameCouldNotMakeStopTheReplay) {
  RecordedGame game(0, 21, GameRecord::Start::Spawn);
  game.Play(0, 21);
  ASSERT_TRUE(game.board().IsFull());
  GameRecord base = game.record;
  // The first landing's position, and a position its piece did not take.
  std::size_t first = 0;
  while (base.moves[first].kind != Kind::Land) ++first;
  const GameRecord::Move landing = base.moves[first];

  const auto prefix = [&](std::vector<GameRecord::Move> tail) {
    GameRecord r = base;
    r.moves.assign(base.moves.begin(), base.moves.begin() + static_cast<std::ptrdiff_t>(first + 1));
    r.moves.insert(r.moves.end(), tail.begin(), tail.end());
    return r;
  };
  GameReplay probe(prefix({}));
  ASSERT_TRUE(probe.Finish()) << probe.error();
  Coords free{-1, -1};
  for (int i = 0; i < probe.board().width() && free.i < 0; ++i)
    for (int j = 0; j < probe.board().height(); ++j)
      if (probe.board().At({i, j}) == BoardValues::empty) {
        free = {i, j};
        break;
      }
  GameRecord overdone = base;
  overdone.moves.push_back(Op(Kind::Bin));
  RecordedGame continued(0, 21, GameRecord::Start::Spawn);
  continued.Play(2, 21);
  GameRecord third = continued.record;
  third.moves.push_back(Op(Kind::Continue));
  GameRecord resumedAtOnce = base;
  resumedAtOnce.moves = {{Kind::Resume, {}, -1, UnlockedValues::atStart}};
  const std::size_t taken = probe.board().piece().size();
  const struct {
    GameRecord record;
    std::string says;
  } cases[] = {
      {prefix({{Kind::Land, landing.at, taken > 1 ? 0 : -1}}), "taken position"},
      {prefix({{Kind::Land, free, taken > 1 ? -1 : 0}}), "hexagons of a piece of"},
      {prefix({Op(Kind::Continue)}), "not over"},
      {prefix({{Kind::Hammer, free, -1}}), "without a cell"},
      {prefix({Op(Kind::Undo), Op(Kind::Undo)}), "not there"},
      {overdone, "after the game is over"},
      {third, "once more than the game offers"},
      {resumedAtOnce, "would start afresh"},
      {prefix({{Kind::Resume, {}, -1, 0}}), "0 values unlocked"},
      {prefix({{Kind::Resume, {}, -1, static_cast<int>(UnlockedValues::table.size()) + 1}}), "values unlocked"},
  };
  for (const auto& c : cases) {
    GameReplay replay(c.record);
    EXPECT_FALSE(replay.Finish()) << c.says;
    EXPECT_NE(replay.error().find(c.says), std::string::npos) << replay.error();
  }
}

}  // namespace
}  // namespace Zellory

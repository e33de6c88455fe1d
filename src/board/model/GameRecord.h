#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/Coords.h"
#include "board/model/Grid.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// One game as it was played: its board, the rule stream's seed at its start, how it started and every
// operation that changed the board, in order. The random draws are not kept: the same record always
// plays the same game again from the seed (see GameReplay), so a record cannot choose its deals.
//
// Its bytes: a version byte, the board's index in BoardTable, the seed, a start byte, the move count
// and the moves; numbers are LEB128 varints. A move is a byte of kind (low three bits) and turn (the
// others; for a going-on, the number of values unlocked) followed, for a landing or a hammer, by its
// cell as column * height + row: two bytes a landing on every board.
struct GameRecord {
  enum class Start : std::uint8_t {
    Spawn,  // a new game: the spawning pass drops nothing and deals the first piece
    Fresh,  // a game started from an emptied saved record: a dealt piece drops first
  };
  enum class Kind : std::uint8_t {
    Land,      // the queued piece landed with its first hexagon at `at`, the second one `turn` from it
    Hammer,    // the hammer cleared the cell at `at`
    Bin,       // the queued piece was binned for a new deal
    Undo,      // the last landing was taken back
    Continue,  // the full board was blasted free to play on
    Resume,    // the game went on from its saved file: no turn to take back, the stream seeded by SeedAt
  };
  // What a going-on's byte can carry of the values unlocked for new pieces.
  static constexpr int mostUnlocked = 31;
  static constexpr int kinds = 6;
  struct Move {
    Kind kind = Kind::Land;
    Coords at;
    // For a landing of two hexagons, the index in HexNeighbours' order of the second one's position
    // around the first; -1 for one hexagon.
    int turn = -1;
    // For a going-on, how many values new pieces could draw from: a game restored from its file unlocks
    // them anew from its cells, starting where the app's last game left them.
    int unlocked = 0;
    bool operator==(const Move&) const = default;
  };

  static constexpr std::uint8_t version = 2;
  // Limits of a record from outside.
  static constexpr std::size_t maxBytes = 64 * 1024;
  static constexpr std::size_t maxMoves = 32000;
  static constexpr std::size_t maxText = (maxBytes * 4 + 2) / 3;

  std::size_t board = 0;
  std::uint64_t seed = 0;
  Start start = Start::Spawn;
  std::vector<Move> moves;

  bool operator==(const GameRecord&) const = default;

  // The landing of a piece at `at` (piece order); nothing when its second hexagon is not a neighbour
  // of its first.
  static std::optional<Move> Landing(std::span<const Coords> at);

  // A new game's seed: the rule stream's own while nothing was drawn from it since it was seeded (so a
  // seeded run deals as it did before records), else one drawn from it, which then seeds it.
  static std::uint64_t Reseed(engine::RandomStream& rules);
  // The index of the board with key `key` in BoardTable; nothing for an unknown key.
  static std::optional<std::size_t> BoardOf(std::string_view key);

  // The layout of the record's board (see FieldLayout); empty for an unknown board.
  Grid<int> Layout() const;
  // The rule stream's seed after a resume that is move `index`: fixed by the record, so quitting and
  // going on deals the same on every run.
  std::uint64_t SeedAt(std::size_t index) const;

  std::string Bytes() const;
  // The record of `bytes`, or nothing with `why` told: an unknown version or board, a size or count
  // over the limits, an unknown kind or turn, a cell off the grid, bytes missing or left over.
  static std::optional<GameRecord> FromBytes(std::string_view bytes, std::string& why);
  // The bytes as unpadded base64url, for JSON and links.
  std::string Text() const;
  static std::optional<GameRecord> FromText(std::string_view text, std::string& why);
};

}  // namespace Zellory

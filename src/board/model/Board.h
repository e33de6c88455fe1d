#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "board/model/BoardRules.h"
#include "board/model/BoardStep.h"
#include "board/model/Coords.h"
#include "board/model/Grid.h"
#include "platform/device/RandomStream.h"

namespace Zellory {

// The board in play as plain values: the cells (see BoardValues), the queued piece, the values new
// pieces may hold, the turns that can be taken back, and every count, read from the values. Each
// operation decides everything at once and returns what happened as steps, which the scene plays
// back; the bot and the balance harness play whole games on it without a scene.
class Board {
 public:
  struct Cell {
    int i = 0, j = 0, v = 0;
    bool operator==(const Cell&) const = default;
  };
  // What a saved game holds of the board: the cells column by column, the piece front first.
  struct Record {
    std::vector<Cell> cells;
    std::vector<int> next;
  };
  // The board and the piece just before a landing.
  struct Turn {
    Grid<int> currentCellsValues;
    std::vector<int> nextCellsValues;
  };
  using Steps = std::vector<BoardStep>;

  // `table` lists the cell values from 1 to the top value, `weights` how often new pieces draw each;
  // every draw comes from `random`.
  Board(BoardRules rules, std::vector<int> table, std::vector<float> weights, engine::RandomStream& random);

  // The rules and the value table of the board in play; the unlocked values stay.
  void Configure(BoardRules rules, std::vector<int> table, std::vector<float> weights);
  // A board of `layout` (non-zero marks a position) without cells; the queued piece stays.
  void SetUp(const Grid<int>& layout);
  // No board, no piece, no turns to take back.
  void Clear();

  // The spawning pass: each hexagon of the queued piece drops on a random free position and merges,
  // until the board is full; then a new piece is queued.
  const Steps& Spawn();
  // Whether `record` holds a game to go on with: cells and a piece of sound values.
  bool Resumes(const Record& record) const;
  // Goes on with the game of `record`, or, when it holds none, starts a fresh one with its first
  // piece spawned. What the record holds out of bounds is skipped and told in `dropped`.
  const Steps& Restore(const Record& record, std::vector<std::string>& dropped);
  Record Snapshot() const;
  // The game in play as its saved file would restore it on a board of `layout`: the same cells and
  // piece, no turn to take back, the cells unlocking values anew from none. Nothing for a game that
  // would start afresh instead.
  const Steps* GoOn(const Grid<int>& layout);

  // Whether the hexagons of the piece can land at `at` (piece order): free positions, one each.
  bool Fits(std::span<const Coords> at) const;
  // The landing: the turn is kept, the next piece dealt, then each landed hexagon (the lower value
  // first) merges, until the board is full. Nothing happens when the piece does not fit.
  const Steps& Land(std::span<const Coords> at);
  const Steps& Hammer(Coords at);
  const Steps& Bin();
  // Takes the last landing back; no step when there is none.
  const Steps& Undo();
  // Blasts a patch free, forgets the turns and queues a new piece.
  const Steps& Continue();
  // Queues a piece of the given values in place of the dealt one (a guided move, a test).
  void Queue(std::vector<int> values);
  // The number of values new pieces may hold, as set from outside (a new game starts with two).
  void Unlock(int maxCellValue);

  const Grid<int>& values() const { return values_; }
  int At(Coords at) const;
  int width() const;
  int height() const;
  int fieldCells() const { return fieldCells_; }
  int cellsOnField() const;
  bool IsFull() const;
  const std::vector<int>& piece() const { return piece_; }
  int unlocked() const { return unlocked_; }
  const std::vector<int>& availableValues() const { return available_; }
  std::size_t turns() const { return turns_.size(); }
  const BoardRules& rules() const { return rules_; }
  // The positions that the steps' ranges refer to.
  const std::vector<Coords>& positions() const { return positions_; }

 private:
  void Begin();
  void Raise(int value);
  void Deal();
  void SpawnPiece();
  // The merge test at `at` with its chain; true when the board is full after it.
  bool TestIsLast(Coords at);
  void Push(BoardStep::Kind kind, Coords at = {}, int value = 0);

  BoardRules rules_;
  std::vector<int> table_;
  std::vector<float> weights_;
  engine::RandomStream& random_;
  Grid<int> values_;
  int fieldCells_ = 0;
  std::vector<int> piece_;
  int unlocked_ = 0;
  std::vector<int> available_;
  std::vector<float> availableWeights_;
  std::vector<Turn> turns_;
  Steps steps_;
  std::vector<Coords> positions_;
};

}  // namespace Zellory

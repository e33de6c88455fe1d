/*
 * Plays the whole game on a grid of integers and records what each operation did as a list of
 * steps. Operations that return steps empty steps_ and positions_ first, so a returned reference
 * shows the latest operation only and must be read before the next one. Cells change through the
 * merge chain of the rules or directly, and a new value passes through Raise, which may widen the
 * set of values later pieces are drawn from. Landings also keep a copy of the board and piece,
 * which Undo takes back one at a time.
 */
#include "board/model/Board.h"

#include <algorithm>
#include <optional>

#include "board/model/BoardValues.h"
#include "board/model/ContinuePatch.h"
#include "board/model/PieceDeal.h"
#include "board/model/Probabilities.h"
#include "board/model/UnlockedValues.h"

namespace Zellory {

namespace {

std::string Where(int i, int j) { return "(" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

}  // namespace

Board::Board(BoardRules rules, std::vector<int> table, std::vector<float> weights, engine::RandomStream& random)
    : rules_(rules), table_(std::move(table)), weights_(std::move(weights)), random_(random) {
  steps_.reserve(64);
  positions_.reserve(256);
  piece_.reserve(2);
}

// Unlocking the same count again makes the drawable values be chosen from the new table and
// weights; otherwise Deal would go on drawing from the old ones.
void Board::Configure(BoardRules rules, std::vector<int> table, std::vector<float> weights) {
  rules_ = rules;
  table_ = std::move(table);
  weights_ = std::move(weights);
  Unlock(unlocked_);
}

void Board::SetUp(const Grid<int>& layout) {
  values_ = layout;
  fieldCells_ = 0;
  for (std::vector<int>& column : values_)
    for (int& v : column) {
      // The layout digit is overwritten before it is counted, so the next line compares the board
      // value and adds one for each position.
      v = v != 0 ? BoardValues::empty : BoardValues::noPosition;
      fieldCells_ += v == BoardValues::empty;
    }
  // Kept turns hold whole grids of the former layout, so they can't outlive it.
  turns_.clear();
}

void Board::Clear() {
  values_.clear();
  fieldCells_ = 0;
  piece_.clear();
  turns_.clear();
}

int Board::At(Coords at) const { return BoardValues::At(values_, at); }

int Board::width() const { return BoardValues::Width(values_); }

int Board::height() const { return BoardValues::Height(values_); }

// Places without a position count in neither number: 19 positions of which 4 are free give 15
// cells.
int Board::cellsOnField() const { return fieldCells_ - BoardValues::FreeCount(values_); }

bool Board::IsFull() const { return BoardRules::IsFull(cellsOnField(), fieldCells_); }

void Board::Unlock(int maxCellValue) {
  // A negative count leaves the unlocked values as they are.
  if (maxCellValue < 0) return;
  unlocked_ = maxCellValue;
  UnlockedValues::Choose(unlocked_, table_, weights_, available_, availableWeights_);
}

// Setting a cell or a piece to a value above the highest unlocked one unlocks one more.
void Board::Raise(int value) {
  const int unlocked = UnlockedValues::AfterSetting(unlocked_, value, table_);
  if (unlocked != unlocked_) Unlock(unlocked);
}

void Board::Begin() {
  steps_.clear();
  positions_.clear();
}

void Board::Push(BoardStep::Kind kind, Coords at, int value) {
  BoardStep step;
  step.kind = kind;
  step.at = at;
  step.value = value;
  steps_.push_back(step);
}

// Replaces the queued piece. With nothing to draw from, each hexagon takes the first value of the
// table, or 1 when the table is empty too. Raising comes after the draw, so a value unlocked by
// this piece counts from the next draw on.
void Board::Deal() {
  const int count = PieceDeal::Count(values_, random_);
  if (available_.empty() || availableWeights_.empty())
    piece_.assign(static_cast<std::size_t>(count), table_.empty() ? 1 : table_.front());
  else
    piece_ = Probabilities::GetRandomValues(available_, availableWeights_, count, random_);
  for (const int v : piece_) Raise(v);
  Push(BoardStep::Kind::Dealt);
}

// Records the test, then one Merge step for each merge the chain reports. Fullness is judged after
// the chain, because merging frees positions: a hexagon that fills the last position but completes
// a group of three leaves two free, and the game goes on.
bool Board::TestIsLast(Coords at) {
  Push(BoardStep::Kind::Test, at, At(at));
  rules_.Chain(values_, at, [this](const BoardRules::Merge& merge) {
    BoardStep step;
    step.kind = BoardStep::Kind::Merge;
    step.at = merge.at;
    step.value = merge.value;
    step.outcome = merge.outcome;
    // The group and blast vectors are reused by the chain for its next merge, so their positions
    // are copied. The step keeps offsets rather than pointers, since positions_ may move in memory
    // as it grows.
    step.group = positions_.size();
    step.groupSize = merge.group.size();
    positions_.insert(positions_.end(), merge.group.begin(), merge.group.end());
    step.blast = positions_.size();
    step.blastSize = merge.blast.size();
    positions_.insert(positions_.end(), merge.blast.begin(), merge.blast.end());
    steps_.push_back(step);
    for (int k = 0; k < merge.outcome.raiseSteps; ++k) Raise(merge.outcome.raise[static_cast<std::size_t>(k)]);
  });
  if (!IsFull()) return false;
  Push(BoardStep::Kind::GameOver);
  return true;
}

void Board::SpawnPiece() {
  // Works on a copy because piece_ is emptied here and filled again by the Deal at the end, which
  // runs even when the loop stops early.
  const std::vector<int> dropping = piece_;
  piece_.clear();
  for (const int value : dropping) {
    const std::optional<Coords> at = PieceDeal::DropPosition(values_, random_);
    if (!at) break;
    BoardValues::Set(values_, *at, value);
    Push(BoardStep::Kind::Dropped, *at, value);
    if (TestIsLast(*at)) break;
  }
  Deal();
}

const Board::Steps& Board::Spawn() {
  Begin();
  SpawnPiece();
  return steps_;
}

// Applies the same range test as Restore, so GoOn can tell beforehand whether Restore would start
// a fresh game. One sound value in the piece is enough.
bool Board::Resumes(const Record& record) const {
  return !record.cells.empty() &&
         std::any_of(record.next.begin(), record.next.end(), [this](int v) { return v >= 1 && v <= rules_.maxValue; });
}

const Board::Steps& Board::Restore(const Record& record, std::vector<std::string>& dropped) {
  Begin();
  std::vector<int> next;
  for (const int value : record.next) {
    if (value >= 1 && value <= rules_.maxValue)
      next.push_back(value);
    else
      dropped.push_back("next piece holds value " + std::to_string(value));
  }
  // A fresh game deals twice: the first piece is dealt here so that SpawnPiece has something to
  // drop, and SpawnPiece then queues the one the player gets.
  if (record.cells.empty() || next.empty()) {
    Unlock(UnlockedValues::atStart);
    Deal();
    SpawnPiece();
    return steps_;
  }
  const std::string top = std::to_string(rules_.maxValue);
  // Expects a board just set up without cells, since an occupied position is taken for a repeat.
  // Bounds are tested first, so noPosition further down can only mean a gap in the layout. Of two
  // cells at one position the first stays.
  for (const Cell& saved : record.cells) {
    const Coords at{saved.i, saved.j};
    if (saved.i < 0 || saved.j < 0 || saved.i >= width() || saved.j >= height())
      dropped.push_back("cell at " + Where(saved.i, saved.j) + " lies outside the board");
    else if (saved.v < 1 || saved.v > rules_.maxValue)
      dropped.push_back("cell at " + Where(saved.i, saved.j) + " holds value " + std::to_string(saved.v) +
                        ", outside 1.." + top);
    else if (At(at) == BoardValues::noPosition)
      dropped.push_back("cell at " + Where(saved.i, saved.j) + " is not a board position");
    else if (At(at) != BoardValues::empty)
      dropped.push_back("cell at " + Where(saved.i, saved.j) + " repeats a position already restored");
    else {
      Raise(saved.v);
      BoardValues::Set(values_, at, saved.v);
    }
  }
  piece_ = next;
  for (const int v : piece_) Raise(v);
  Push(BoardStep::Kind::Restored);
  if (IsFull()) Push(BoardStep::Kind::GameOver);
  return steps_;
}

// The snapshot must come before SetUp, which wipes the cells. Unlocking restarts from 0 so that
// Restore raises it again from the saved cells and piece alone. Nothing changes when the result is
// null.
const Board::Steps* Board::GoOn(const Grid<int>& layout) {
  const Record saved = Snapshot();
  if (!Resumes(saved)) return nullptr;
  std::vector<std::string> dropped;
  SetUp(layout);
  Unlock(0);
  return &Restore(saved, dropped);
}

Board::Record Board::Snapshot() const {
  Record record;
  for (int i = 0; i < width(); ++i)
    for (int j = 0; j < height(); ++j)
      if (const int v = At({i, j}); v > BoardValues::empty) record.cells.push_back({i, j, v});
  record.next = piece_;
  return record;
}

// At gives noPosition outside the grid, so positions off the board fail the same test as occupied
// ones. The search covers only the entries before k; for two equal positions it finds the first
// when k is 1.
bool Board::Fits(std::span<const Coords> at) const {
  if (at.empty() || at.size() != piece_.size()) return false;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (At(at[k]) != BoardValues::empty) return false;
    if (std::find(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(k), at[k]) !=
        at.begin() + static_cast<std::ptrdiff_t>(k))
      return false;
  }
  return true;
}

const Board::Steps& Board::Land(std::span<const Coords> at) {
  Begin();
  if (!Fits(at)) return steps_;
  // Kept before the cells are written and before Deal replaces the piece, since Undo needs both as
  // they were.
  turns_.push_back({values_, piece_});
  // The lower value resolves first; equal values in the order they were dealt.
  std::array<std::size_t, 2> order{0, 1};
  // Must be settled before Deal, which overwrites piece_. A piece of 5 and 2 gives the order 1, 0,
  // so the 2 merges first; for 3 and 3 the strict comparison keeps 0, 1.
  if (at.size() > 1 && piece_[1] < piece_[0]) order = {1, 0};
  // Both hexagons are on the board before either merges, so the chain of one can take in the
  // other.
  for (std::size_t k = 0; k < at.size(); ++k) {
    BoardValues::Set(values_, at[k], piece_[k]);
    Push(BoardStep::Kind::Placed, at[k], piece_[k]);
  }
  // The next piece is dealt on the board as it stands after the landing, before its merges.
  Deal();
  // If the first chain used up the second hexagon, its test still records a Test step, with value
  // 0, and finds no group.
  for (std::size_t k = 0; k < at.size(); ++k)
    if (TestIsLast(at[order[k]])) break;
  return steps_;
}

void Board::Queue(std::vector<int> values) {
  piece_ = std::move(values);
  for (const int v : piece_) Raise(v);
}

// Keeps no turn, so a later Undo goes back to the board before the last landing, not to the one
// before the hammer.
const Board::Steps& Board::Hammer(Coords at) {
  Begin();
  if (At(at) > BoardValues::empty) {
    BoardValues::Set(values_, at, BoardValues::empty);
    Push(BoardStep::Kind::Cleared, at);
  }
  return steps_;
}

const Board::Steps& Board::Bin() {
  Begin();
  Deal();
  return steps_;
}

// Raises for the restored cells and piece but does not lower the unlocked count, so values
// unlocked since the landing stay available.
const Board::Steps& Board::Undo() {
  Begin();
  if (turns_.empty()) return steps_;
  Turn turn = std::move(turns_.back());
  turns_.pop_back();
  for (const std::vector<int>& column : turn.currentCellsValues)
    for (const int v : column)
      if (v > BoardValues::empty) Raise(v);
  // fieldCells_ needs no restoring: SetUp and Clear drop the turns, so a kept turn has the
  // positions of the current layout.
  values_ = std::move(turn.currentCellsValues);
  piece_ = std::move(turn.nextCellsValues);
  for (const int v : piece_) Raise(v);
  Push(BoardStep::Kind::Restored);
  return steps_;
}

const Board::Steps& Board::Continue() {
  Begin();
  const auto draw = [this](int low, int high) { return random_.Range(low, high); };
  if (const std::optional<Coords> centre = ContinuePatch::Choose(values_, draw)) {
    BoardStep step;
    step.kind = BoardStep::Kind::Blast;
    step.at = *centre;
    // BlastPatch clears its output, which is harmless only because Begin has just emptied
    // positions_. The patch therefore starts at 0, the default of step.blast.
    BoardRules::BlastPatch(values_, *centre, positions_);
    step.blastSize = positions_.size();
    for (const Coords c : positions_)
      if (At(c) > BoardValues::empty) BoardValues::Set(values_, c, BoardValues::empty);
    steps_.push_back(step);
  }
  piece_.clear();
  // Without this, Undo could bring back the board from before the blast. The deal comes last so
  // that it sees the freed positions.
  turns_.clear();
  Deal();
  return steps_;
}

}  // namespace Zellory

/*
 * Shows on the scene what the board model decides: a player's operation first settles whatever is
 * still playing, then the model makes the move, then hexagons, queue and game data are brought in
 * line with it. The model is the authority; the grids of cells and tiles and the queued hexagons
 * only picture it, and hexagons pass between them and a shared pool. Moves are also written to a
 * record that starts from a seed, so the same game can be played again, which holds only while the
 * rule stream is seeded at the same points in play and in replay. Merging, spawning, boosters and
 * count-ups are handed to collaborators that call back into this class. A board must be set up
 * before cells are placed, and tearing it down returns hexagons and tiles to the pool.
 */
#include "board/GameController.h"

#include <algorithm>
#include <array>
#include <span>

#include "actions/QueueCellController.h"
#include "board/BoardBlast.h"
#include "board/BoardBoosters.h"
#include "board/BoardMerger.h"
#include "board/BoardRecord.h"
#include "board/BoardSound.h"
#include "board/ButtonController.h"
#include "board/CountUp.h"
#include "board/GenerateField.h"
#include "board/HexagonController.h"
#include "board/MergeTree.h"
#include "board/PieceDealer.h"
#include "board/Pool.h"
#include "board/Spawner.h"
#include "board/TutorialLock.h"
#include "board/model/BoardValues.h"
#include "board/model/GameReplay.h"
#include "board/model/HexNeighbours.h"
#include "board/model/PieceDeal.h"
#include "board/model/UnlockedValues.h"
#include "data/BoosterTable.h"
#include "data/GameData.h"
#include "data/ProgressSignals.h"
#include "data/SavedFileCheck.h"
#include "flow/GameManager.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/device/Random.h"
#include "platform/physics/HitArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Zellory {

namespace {

// Width over height below which the holder is shrunk and moved: 1080 x 2400 gives 0.45 and is
// adjusted, 1080 x 1920 gives 0.56 and is left alone.
constexpr float tallScreenRatio = 0.5f;
constexpr float tallScreenScale = 0.9f;
const engine::Vec2 tallScreenPosition{0, 80};

// GameData uses one overloaded name for reading and writing, so these plain functions give CountUp
// an unambiguous address for each.
void SetScore(int v) { GameData::Score(v); }
int GetScore() { return GameData::Score(); }
void SetCoins(int v) { GameData::coins(v); }
int GetCoins() { return GameData::coins(); }

}  // namespace

// Members are built in declaration order, so the board exists before the collaborators that
// receive this half-built controller. The rules and tables given to the board here hold only until
// SetUpField configures it with the scene's values.
GameController::GameController()
    : generator(std::make_unique<GenerateField>()),
      board_(BoardRules{}, UnlockedValues::table, UnlockedValues::weights, engine::Random::Rules()),
      merger(std::make_unique<BoardMerger>(*this)),
      dealer(std::make_unique<PieceDealer>(*this)),
      spawner(std::make_unique<Spawner>(*this)),
      boosters(std::make_unique<BoardBoosters>(*this)),
      tutorial(std::make_unique<TutorialLock>(*this)),
      scoreCount(std::make_unique<CountUp>(*this, &GetScore, &SetScore)),
      coinCount(std::make_unique<CountUp>(*this, &GetCoins, &SetCoins)) {}

// Defined here because the header only forward-declares the collaborators, and unique_ptr needs
// their complete types to delete them.
GameController::~GameController() = default;

// ---- lifecycle ----

void GameController::Awake() { instance = this; }

// The first enabling only subscribes, as no board has been interrupted yet; later ones take the
// settling path below.
void GameController::OnEnable() {
  if (!subscribed) {
    subscribed = true;
    GameData::onMaxValueChanged.Add(this, &GameController::ChoiceMaxValue);
    // A maximum set before the subscription reached no listener here, so it is handed to the board
    // once by hand.
    if (GameData::MaxCellValue() > 0) ChoiceMaxValue(GameData::MaxCellValue());
    return;
  }
  // Routines stop while the board is inactive; settle what they left halfway.
  merger->ResolveInterrupted();
  if (spawner->interrupted()) spawner->SpawnCells();
  boosters->FinishStalledBin(true);
}

void GameController::Start() {
  // Both sides are cast to float because integer division would give 0 for every portrait screen.
  if (holder &&
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) < tallScreenRatio) {
    holder->transform().localScale({tallScreenScale, tallScreenScale, tallScreenScale});
    holder->transform().anchoredPosition(tallScreenPosition);
  }
}

void GameController::Update() { boosters->FinishStalledBin(false); }

// An award still counting up would otherwise be cut short when the board goes inactive.
void GameController::OnDisable() { FinishCountUps(); }

void GameController::OnDestroy() {
  // A newer controller may already have put itself here in Awake, and its pointer must survive the
  // end of this one.
  if (instance == this) instance = nullptr;
}

// ---- board, cells and pool ----

void GameController::SetUpField() {
  if (!backField_.empty()) {
    engine::Log::Warning("A board was built over another; the old one is torn down first");
    Exit();
  }
  backField_ = generator->SetUpField();
  // The model gets a plain map of the tiles, 1 for a position and 0 for a hole. The generator's
  // width and height are read only after its SetUpField has run, and the loops stop at the shorter
  // of the two grids.
  Grid<int> layout = MakeGrid(generator->width, generator->height, 0);
  for (std::size_t i = 0; i < backField_.size() && i < layout.size(); ++i)
    for (std::size_t j = 0; j < backField_[i].size() && j < layout[i].size(); ++j)
      layout[i][j] = backField_[i][j] ? 1 : 0;
  board_.Configure(rules(), values, probabilities);
  board_.SetUp(layout);
  currentCellCount_ = GameManager::instance ? GameManager::instance->countToSpawn : 0;
  // Sized like the layout, with no hexagons yet; PutCell indexes this grid without a bounds check.
  cells_ = MakeGrid<HexagonController*>(generator->width, generator->height, nullptr);
}

// The record is begun after the board is built but before SpawnCells, so that the stream is seeded
// before the first spawn draws from it.
void GameController::InNewGame() {
  GameData::ResetOnStart();
  SetUpField();
  for (HexagonController* hex : nextCells_) hex->gameObject().SetActive(false);
  BeginRecord(GameRecord::Start::Spawn);
  // Watch rebuilds a game from its start and seed with nothing queued beforehand, so a game that
  // begins with a piece already waiting could not be repeated.
  if (!board_.piece().empty()) recording_ = false;
  SpawnCells();
}

// Gives a hexagon in a neutral state, since colour, angle and scale may be left from its last use.
// Returns nullptr when there is no pool or the pool has none to give, so callers must check.
HexagonController* GameController::PasteFromPool() {
  if (!Pool::instance) return nullptr;
  HexagonController* hex = Pool::instance->getCell();
  if (!hex) return nullptr;
  hex->gameObject().SetActive(true);
  hex->Tappable(false);
  if (hex->cellImage) hex->cellImage->color(engine::Color::White());
  hex->transform().localEulerAngles({});
  hex->transform().localScale(engine::Vec3::One());
  return hex;
}

// Position and matched tile are not reset here; IsValidPosition clears the match before each fit
// test.
void GameController::PasteToPool(HexagonController* haxCell) {
  if (!haxCell) return;
  haxCell->gameObject().SetActive(false);
  haxCell->gameObject().SetParent(cellHolder, false);
  if (haxCell->cellImage) haxCell->cellImage->color(engine::Color::White());
  haxCell->transform().localEulerAngles({});
  haxCell->transform().localScale(engine::Vec3::One());
  // Given back twice, a hexagon would later be handed to two owners.
  if (std::find(Pool::cells.begin(), Pool::cells.end(), haxCell) == Pool::cells.end()) Pool::cells.push_back(haxCell);
}

// Only zero or non-zero matters: 0 turns the tile's hit area off when a hexagon stands on it, and
// any other value, such as the 255 passed by Exit, turns it on.
void GameController::TransparentBackCell(int i, int j, int aState) {
  if (ButtonController* tile = TileAt(i, j); tile && tile->hitArea) tile->hitArea->enabled(aState != 0);
}

namespace {

// Negative indices, columns past the end and rows past a shorter column all give nullptr, the same
// answer as an empty position. Callers therefore cannot tell a hole from a place off the grid.
template <class T>
T* InGrid(const Grid<T*>& grid, int i, int j) {
  if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= grid.size()) return nullptr;
  const std::vector<T*>& column = grid[static_cast<std::size_t>(i)];
  return static_cast<std::size_t>(j) < column.size() ? column[static_cast<std::size_t>(j)] : nullptr;
}

}  // namespace

HexagonController* GameController::CellAt(int i, int j) const { return InGrid(cells_, i, j); }

ButtonController* GameController::TileAt(int i, int j) const { return InGrid(backField_, i, j); }

// A cell found by CellAt proves the indices are in range, so the direct write is sound. The tile's
// hit area stays as it was; Exit turns it on itself.
HexagonController* GameController::TakeCell(int i, int j) {
  HexagonController* cell = CellAt(i, j);
  if (cell) cells_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = nullptr;
  return cell;
}

// ---- placement and game over ----

bool GameController::IsWithinBoard(int x, int y) const { return TileAt(x, y) != nullptr; }

// Also false off the board, so a test for a free position must ask IsWithinBoard as well.
bool GameController::IsOccupied(int x, int y) const { return CellAt(x, y) != nullptr; }

// The old match is dropped first, so a failed test leaves none; LandPiece reads a set matchButton
// as a fit. The hexagon's centre decides, and tiles whose hit area is off cannot match.
bool GameController::IsValidPosition(HexagonController& cell) {
  cell.matchButton = nullptr;
  const engine::Vec2 centre = cell.transform().position().xy();
  // Only this board's tiles are asked, so no other hit area of the scene can stand in front of them.
  ButtonController* found = nullptr;
  for (const auto& column : backField_) {
    for (ButtonController* tile : column)
      if (tile && tile->hitArea && tile->hitArea->isActiveAndEnabled() && tile->hitArea->ContainsWorldPoint(centre)) {
        found = tile;
        break;
      }
    if (found) break;
  }
  if (!found || !IsWithinBoard(found->i, found->j) || IsOccupied(found->i, found->j)) return false;
  cell.matchButton = found;
  return true;
}

bool GameController::InsertCell(HexagonController* cell) {
  if (!cell || !cell->matchButton) return false;
  const int i = cell->matchButton->i;
  const int j = cell->matchButton->j;
  if (IsOccupied(i, j) || !IsWithinBoard(i, j)) {
    engine::Log::Warning("A hexagon cannot land at (" + std::to_string(i) + ", " + std::to_string(j) +
                         "): the position is taken or off the board");
    // Refused: the cell standing there stays; the hexagon leaves the piece and tests nothing.
    cell->matchButton = nullptr;
    // The position -1, -1 lies off every grid, so CellAt and TileAt answer nullptr for it.
    cell->i = cell->j = -1;
    PasteToPool(cell);
    return false;
  }
  PutCell(*cell, i, j, false);
  PlayBoardSound(onAppearSfx);
  return true;
}

// The position must be on the grid and free: the index is unchecked, and a hexagon already there
// would be overwritten without going back to the pool.
void GameController::PutCell(HexagonController& hex, int i, int j, bool tappable) {
  cells_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = &hex;
  engine::SceneObject& o = hex.gameObject();
  o.SetParent(cellHolder, false);
  hex.Tappable(tappable);
  o.SetActive(true);
  o.transform().anchoredPosition(generator->CellPosition(i, j).xy());
  o.transform().localScale(engine::Vec3::One());
  o.transform().localEulerAngles({});
  // Takes the tile out of later fit tests, which ask only enabled hit areas.
  TransparentBackCell(i, j, 0);
  hex.i = i;
  hex.j = j;
}

bool GameController::LandPiece(const std::vector<HexagonController*>& hexes) {
  // Settling can replace the queued hexagons, which is why each one is looked up among the given
  // ones below.
  FinishPlayback();
  // A piece has one or two hexagons; an empty queue or a longer one is refused.
  std::array<Coords, 2> at{};
  const std::size_t count = nextCells_.size();
  if (count == 0 || count > at.size()) return false;
  // Positions are gathered in queue order, not in the order of `hexes`, because the k-th hexagon
  // shows the k-th value of the board's piece.
  for (std::size_t k = 0; k < count; ++k) {
    const HexagonController* hex = nextCells_[k];
    if (std::find(hexes.begin(), hexes.end(), hex) == hexes.end() || !hex->matchButton) return false;
    at[k] = {hex->matchButton->i, hex->matchButton->j};
  }
  const std::span<const Coords> positions(at.data(), count);
  if (!board_.Fits(positions)) return false;
  // A landing that has no form in the record ends the recording, but the move itself goes ahead.
  const std::optional<GameRecord::Move> landing = GameRecord::Landing(positions);
  if (landing)
    Keep(*landing);
  else
    recording_ = false;
  const Board::Steps& steps = board_.Land(positions);
  for (HexagonController* hex : nextCells_) InsertCell(hex);
  // The landed hexagons now belong to the cell grid. Left in the queue, they would be sent to the
  // pool by ShowPiece while standing on the board.
  nextCells_.clear();
  merger->Play(steps, board_.positions());
  ShowPiece();
  SyncWithBoard();
  return true;
}

bool GameController::CheckIfGameOver() const { return board_.IsFull(); }

bool GameController::GameOverIfFull() {
  if (!CheckIfGameOver()) return false;
  // A full board of a watched game is still reported to the caller; only the game manager is not
  // told.
  if (GameManager::instance && !watching_) GameManager::instance->GameOver();
  return true;
}

// ---- next pieces and spawning ----

void GameController::ChoiceMaxValue(int val) { board_.Unlock(val); }

// A board without an index in the records is played unrecorded, and no ticket is taken for it. The
// stream is reseeded either way.
void GameController::BeginRecord(GameRecord::Start start) {
  const std::optional<std::size_t> index =
      GameRecord::BoardOf(GameManager::instance ? GameManager::instance->key : std::string{});
  recording_ = index.has_value();
  record_ = {};
  resumedUnlocked_.reset();
  record_.board = index.value_or(0);
  record_.start = start;
  ticket_ = recording_ ? SeedTicket::Take() : std::nullopt;
  if (ticket_) engine::Random::Rules().Seed(ticket_->seed);
  // Watch seeds the stream with this number and expects the same draws, so nothing may draw
  // between this line and the start of the game.
  record_.seed = GameRecord::Reseed(engine::Random::Rules());
}

// Does nothing once recording has ended. After a resumed game one call can add two entries: the
// pending going-on and then the move itself.
void GameController::Keep(GameRecord::Move move) {
  if (!recording_) return;
  // The going-on is kept with the first move after it, so a save before any move writes the record
  // as it was; the next going-on then seeds the stream the same.
  if (resumedUnlocked_) record_.moves.push_back({GameRecord::Kind::Resume, {}, -1, *resumedUnlocked_});
  resumedUnlocked_.reset();
  record_.moves.push_back(move);
  // A game longer than a record may be plays on without one.
  if (record_.moves.size() >= GameRecord::maxMoves) recording_ = false;
}

void GameController::ResumeRecord(const std::string& text, const std::string& ticket) {
  // Starts from no record, so each early return below leaves the game playing without one.
  recording_ = false;
  ticket_.reset();
  if (text.empty()) return;
  std::string why;
  std::optional<GameRecord> saved = GameRecord::FromText(text, why);
  if (saved) {
    // The record is played through on a board of its own and must end with the same values and
    // piece as this one, so the saved board has to be restored before this method is called.
    GameReplay replay(*saved);
    if (!replay.Finish())
      why = replay.error();
    else if (replay.board().values() != board_.values() || replay.board().piece() != board_.piece())
      why = "it does not play to the saved board";
  }
  // The length test leaves room for the going-on, which takes an entry too: a record of maxMoves -
  // 1 moves would be full with that entry alone.
  if (!saved || !why.empty() || saved->moves.size() + 1 >= GameRecord::maxMoves) {
    engine::Log::Warning("The saved game's record is not kept (" + why + "); its score posts without one");
    return;
  }
  record_ = std::move(*saved);
  recording_ = true;
  ticket_ = SeedTicket::FromText(ticket);
  // A ticket vouches for one seed, so one that names another seed than the record's is dropped
  // while the record stays.
  if (ticket_ && ticket_->seed != record_.seed) ticket_.reset();
  resumedUnlocked_ = board_.unlocked();
  // Replay must reach the same seed. With 12 saved moves this uses SeedAt(12); Keep then stores
  // the going-on at index 12, and replaying that entry calls SeedAt(12) again.
  engine::Random::Rules().Seed(record_.SeedAt(record_.moves.size()));
}

void GameController::SyncWithBoard() {
  // Written only when it differs, since ChoiceMaxValue listens to this value and passes changes
  // back to the board.
  if (GameData::MaxCellValue() != board_.unlocked()) GameData::MaxCellValue(board_.unlocked());
  if (undoBooster) undoBooster->interactable = board_.turns() > 0;
}

int GameController::FindMaxNextCell() const { return PieceDeal::MaxNextCell(board_.values()); }

void GameController::ResetNextFieldHolder() { dealer->ResetNextFieldHolder(); }

HexagonController* GameController::SetUpNextCell(int xPos, int count) { return dealer->SetUpNextCell(xPos, count); }

void GameController::ShowPiece() {
  // The old hexagons go back before the queue is overwritten, or nothing would hold them any more.
  for (HexagonController* hex : nextCells_) PasteToPool(hex);
  nextCells_ = dealer->Queue(board_.piece(), true);
}

void GameController::QueuePiece(const std::vector<int>& pieceValues) {
  board_.Queue(pieceValues);
  // No kind of recorded move can queue given values, so a replay would deal a different piece from
  // here on.
  recording_ = false;
  SyncWithBoard();
  ShowPiece();
}

// The queue is left empty until the new piece is shown. If playback is settled before that,
// FinishPlayback finds the queue different from the board's piece and shows it itself.
void GameController::SpawnCells() {
  FinishPlayback();
  for (HexagonController* hex : nextCells_) PasteToPool(hex);
  nextCells_.clear();
  merger->Play(board_.Spawn(), board_.positions());
  SyncWithBoard();
  spawner->SpawnCells();
}

engine::Routine GameController::SpawningCells() { return spawner->SpawningCells(); }

bool GameController::isSpawning() const { return spawner->running(); }

// ---- merging and scoring ----

void GameController::OnMergeAnimationFinished() { merger->OnMergeAnimationFinished(); }

engine::Routine GameController::CombineSameCell() { return merger->CombineSameCell(); }

bool GameController::isCombiningCell() const { return merger->combining(); }

void GameController::FinishPlayback() {
  // With nothing playing there is nothing to settle, and the signal below is not raised a second
  // time for the same move.
  if (!merger->pending() && !spawner->running()) return;
  spawner->Finish();
  const bool lost = merger->Finish();
  BoardRecord::Mirror(*this, board_.values());
  std::vector<int> shown;
  for (const HexagonController* hex : nextCells_) shown.push_back(hex->CellValue());
  // The queue is rebuilt only when its values differ from the board's, which leaves correct
  // hexagons untouched: shown 3, 5 against piece 3, 5 stays, while an empty queue is filled.
  if (shown != board_.piece()) ShowPiece();
  SyncWithBoard();
  if (lost)
    GameOverIfFull();
  else
    ProgressSignals::moveSettled.Raise();
}

// Unlike coins, score also counts up while a game is watched.
void GameController::AddScore(int amount) { scoreCount->Add(amount, scoreTime); }

// A game watched again earns the player nothing.
void GameController::AddCoins(int amount) {
  if (!watching_) coinCount->Add(amount, scoreTime);
}

void GameController::PayCoins(int amount) {
  if (!watching_) GameData::coins(GameData::coins() + amount);
}

void GameController::FinishCountUps() {
  scoreCount->Finish();
  coinCount->Finish();
}

// Reports before the first wait, with that frame's time already counted. From 10 to 20 over 1
// second in frames of 0.25 it reports 12, 15, 17 and 20, as fractions are cut off. A time of 0
// reports the end value once.
engine::Routine GameController::NumberAnim(int valueFrom, int valueTo, float animTime,
                                           std::function<void(int)> onValueChanged) {
  for (float elapsed = 0;;) {
    elapsed += engine::GameTime::deltaTime();
    // Capped at 1 so that a long last frame cannot overshoot the end value.
    const double t = animTime > 0 ? std::min(1.0, double(elapsed) / animTime) : 1.0;
    onValueChanged(int(valueFrom + (double(valueTo) - valueFrom) * t));
    if (elapsed >= animTime) co_return;
    co_await engine::NextFrame();
  }
}

void GameController::CoinsUpAnim(engine::SceneObject& coin) const {
  const HexagonController* receiver = merger->receiver();
  coin.transform().position(receiver ? receiver->transform().position() : engine::Vec3{});
}

// ---- merge animation ----

void GameController::CombiningAnim(int iCentral, int jCentral) { merger->CombiningAnim(iCentral, jCentral); }

// Before any cell is the receiver, the current cell serves as the root of its own links.
void GameController::LinkCells(HexagonController& current) {
  const HexagonController* root = merger->receiver();
  MergeTree::Link(cells_, current, root ? root : &current);
}

// ---- undo ----

bool GameController::UndoLastTurn() {
  FinishPlayback();
  if (board_.Undo().empty()) return false;
  // An undo is kept as a move of its own and the landing stays in the record, so a replay goes
  // through both.
  Keep({GameRecord::Kind::Undo, {}, -1});
  UndoField(board_.values());
  UndoNextField(board_.piece());
  SyncWithBoard();
  return true;
}

// The sound belongs to a taken-back turn; FinishPlayback and InGameContinue call Mirror directly
// and so settle the cells silently.
void GameController::UndoField(const Grid<int>& cellsValues) {
  PlayBoardSound(undoTurn);
  BoardRecord::Mirror(*this, cellsValues);
}

void GameController::UndoNextField(const std::vector<int>& cellValues) {
  for (HexagonController* hex : nextCells_) PasteToPool(hex);
  // The piece comes back upright: a turn of the piece that was placed must not turn its digits.
  ResetNextFieldHolder();
  nextCells_ = dealer->Queue(cellValues, false);
}

// ---- boosters ----

const std::vector<HammerController*>& GameController::listHammer() const { return boosters->markers(); }

void GameController::ShowHammers() { boosters->ShowHammers(); }

// The model decides whether the hammer hit anything. A miss is not recorded, yet the boosters are
// told the outcome in both cases.
void GameController::ClearCell(int i, int j) {
  FinishPlayback();
  const bool cleared = !board_.Hammer({i, j}).empty();
  if (cleared) Keep({GameRecord::Kind::Hammer, {i, j}, -1});
  boosters->ClearCell(i, j, cleared);
}

void GameController::HideHammer() { boosters->HideHammer(); }

void GameController::UnlockField() {
  if (lockedImage) lockedImage->SetActive(false);
}

void GameController::OnMovingResetNextCell() { boosters->OnMovingResetNextCell(); }

void GameController::OnStopMovingAnim() { boosters->OnStopMovingAnim(); }

void GameController::ResetNextCell() {
  board_.Bin();
  Keep({GameRecord::Kind::Bin, {}, -1});
  ShowPiece();
  SyncWithBoard();
  // Raised last, so listeners find the board, the queue and the game data already agreeing on the
  // new piece.
  ProgressSignals::boosterDone.Raise(BoosterItem::Bin, true);
}

// ---- continue, rotation, tutorial ----

void GameController::SecondChance() {
  FinishPlayback();
  PlayBoardSound(clearCells);
  Keep({GameRecord::Kind::Continue, {}, -1});
  // Only blasts are shown here. Each step names a slice of the board's shared position list: blast
  // 4 with size 3 covers entries 4, 5 and 6.
  for (const BoardStep& step : board_.Continue())
    if (step.kind == BoardStep::Kind::Blast)
      BoardBlast::Clear(*this, std::span<const Coords>(board_.positions()).subspan(step.blast, step.blastSize));
  ShowPiece();
  SyncWithBoard();
}

// A single hexagon has nothing to turn, so rotation is offered from two on; without a holder or
// its queue component nothing happens.
void GameController::ActiveRotate(int nextFieldCount) {
  QueueCellController* queue = nextFieldHolder ? nextFieldHolder->GetComponent<QueueCellController>() : nullptr;
  if (!queue) return;
  if (nextFieldCount < 2)
    queue->DeactiveRotate();
  else
    queue->ActiveRotate();
}

void GameController::Tutorial(int iFrom, int jFrom, int iTo, int jTo) { tutorial->Tutorial(iFrom, jFrom, iTo, jTo); }

void GameController::PassedTutorial() { tutorial->PassedTutorial(); }

// ---- saved games ----

void GameController::Watch(const GameRecord& record) {
  // Torn down here so that SetUpField does not warn about building over a board.
  if (!backField_.empty()) Exit();
  SetUpField();
  // Set before the first spawn, so its coins and a possible game over are already held back.
  watching_ = true;
  board_.Unlock(UnlockedValues::atStart);
  // Seeding follows the set-up and directly precedes the start, at the same point as in
  // BeginRecord.
  engine::Random::Rules().Seed(record.seed);
  if (record.start == GameRecord::Start::Spawn) {
    SpawnCells();
    return;
  }
  // A fresh start goes through Restore with an empty record, the same path InGameContinue takes
  // when there is nothing to resume.
  std::vector<std::string> dropped;
  merger->Play(board_.Restore({}, dropped), board_.positions());
  SyncWithBoard();
  spawner->SpawnCells();
}

// The index must be below the number of moves, as it is not checked. Playback of the previous move
// is finished first, so moves may be requested faster than they animate.
bool GameController::Replay(const GameRecord& record, std::size_t index) {
  FinishPlayback();
  const GameRecord::Move& move = record.moves[index];
  using Kind = GameRecord::Kind;
  if (board_.IsFull() && move.kind != Kind::Continue && move.kind != Kind::Resume) return false;
  switch (move.kind) {
    case Kind::Land: {
      // A negative turn means a single hexagon. Otherwise it picks the neighbour for the second
      // one: a move at (3, 4) with turn 2 puts the first on (3, 4) and the second on entry 2 of
      // that position's neighbours.
      const std::size_t count = move.turn < 0 ? 1 : 2;
      if (nextCells_.size() != count) return false;
      std::vector<HexagonController*> hexes(nextCells_.begin(), nextCells_.end());
      // Stands in for the fit test. A position off the board gives no tile, and LandPiece then
      // refuses the move.
      hexes[0]->matchButton = TileAt(move.at.i, move.at.j);
      if (count == 2) {
        const Coords second = HexNeighbours::Of(move.at.i, move.at.j)[static_cast<std::size_t>(move.turn)];
        hexes[1]->matchButton = TileAt(second.i, second.j);
      }
      if (!LandPiece(hexes)) return false;
      StartRoutine(CombineSameCell());
      return true;
    }
    case Kind::Hammer:
      if (board_.At(move.at) <= 0) return false;
      ClearCell(move.at.i, move.at.j);
      return true;
    case Kind::Bin:
      ResetNextCell();
      return true;
    case Kind::Undo:
      return UndoLastTurn();
    case Kind::Continue:
      if (!board_.IsFull()) return false;
      SecondChance();
      return true;
    case Kind::Resume: {
      // As the saved file restored it, with the values the going-on had unlocked.
      if (!board_.GoOn(record.Layout())) return false;
      board_.Unlock(move.unlocked);
      engine::Random::Rules().Seed(record.SeedAt(index));
      SyncWithBoard();
      return true;
    }
  }
  return false;
}

void GameController::SaveGameProgress(const std::string& key) {
  // The order matters: settling may add awards, and the count-ups then pay them in full before the
  // score is read.
  FinishPlayback();
  FinishCountUps();
  // A game watched again is not the player's: their saved game stays as it was.
  if (watching_) return;
  SaveProgress& saved = GameData::gameProperties[key];
  saved.score = GameData::Score();
  saved.topScore = GameData::TopScore();
  BoardRecord::Store(board_.Snapshot(), saved);
  // A game without a record saves an empty text, which ResumeRecord takes as nothing to go on
  // with.
  saved.record = recording_ ? record_.Text() : std::string{};
  saved.ticket = ticket() ? ticket_->Text() : std::string{};
  for (const BoosterTable::Row& row : BoosterTable::rows) saved.*row.savedLevel = GameData::BonusLevel(row.item);
}

void GameController::InGameContinue(const std::string& key) {
  if (!backField_.empty()) Exit();
  SetUpField();
  const auto found = GameData::gameProperties.find(key);
  // An unknown key gives default progress, which then goes through the same steps as a saved game.
  const SaveProgress saved = found != GameData::gameProperties.end() ? found->second : SaveProgress{};
  const Board::Record record = BoardRecord::Of(saved);
  // Asked before restoring because a fresh game must have its data reset and its stream seeded
  // before Restore runs.
  const bool resumes = board_.Resumes(record);
  if (!resumes) {
    GameData::ResetOnStart();
    BeginRecord(GameRecord::Start::Fresh);
  }
  std::vector<std::string> dropped;
  const Board::Steps& steps = board_.Restore(record, dropped);
  for (const std::string& why : dropped) SavedFileCheck::Dropped(why);
  // A board saved when full ends its restore steps with the game over, which is told only at the
  // very end.
  const bool lost = resumes && !steps.empty() && steps.back().kind == BoardStep::Kind::GameOver;
  // A resumed board appears at once without animation, while a fresh one is played in like any
  // other start.
  if (resumes) {
    ResumeRecord(saved.record, saved.ticket);
    BoardRecord::Mirror(*this, board_.values());
    UndoNextField(board_.piece());
    SyncWithBoard();
  } else {
    merger->Play(steps, board_.positions());
    SyncWithBoard();
    spawner->SpawnCells();
  }
  // Written after both branches, so the saved numbers replace what ResetOnStart left.
  GameData::TopScore(saved.topScore);
  GameData::Score(saved.score);
  for (const BoosterTable::Row& row : BoosterTable::rows) GameData::BonusLevel(row.item, saved.*row.savedLevel);
  GameData::onTopScoresChanged.Raise();
  // Comes last, so the game over finds the saved score and booster levels in place.
  if (lost) GameOverIfFull();
}

// Count-ups are paid before the routines that drive them are stopped, while unfinished merges are
// abandoned, not played out. The watching flag is left alone; StopWatching clears it.
void GameController::Exit() {
  FinishCountUps();
  StopAllRoutines();
  spawner->Stop();
  merger->Abandon();
  boosters->CancelBin();
  if (isInHammerBonus()) HideHammer();
  // The delayed call is cancelled and its work done now, so it cannot fire later on another board.
  CancelInvoke(&GameController::UnlockField);
  UnlockField();
  if (tutorialCell) tutorialCell->SetActive(false);
  for (int i = 0; i < static_cast<int>(backField_.size()); ++i)
    for (int j = 0; j < static_cast<int>(backField_[static_cast<std::size_t>(i)].size()); ++j) {
      if (HexagonController* cell = TakeCell(i, j)) {
        PasteToPool(cell);
        // PutCell turned this tile's hit area off; it must be on again before the tile is used for
        // another board.
        TransparentBackCell(i, j, 255);
      }
      if (ButtonController* tile = TileAt(i, j)) {
        if (tile->button) tile->button->interactable = true;
        tile->gameObject().SetActive(false);
        Pool::field.push_back(tile);
      }
    }
  for (HexagonController* hex : nextCells_) PasteToPool(hex);
  nextCells_.clear();
  cells_.clear();
  backField_.clear();
  board_.Clear();
  if (undoBooster) undoBooster->interactable = false;
  recording_ = false;
  // Lets a routine that noted the earlier number see that its board is gone, even when a new one
  // already stands.
  ++serial;
}

void GameController::ResetCells() {
  GameData::ResetDataPropperties(GameManager::instance ? GameManager::instance->key : std::string{});
  Exit();
}

}  // namespace Zellory

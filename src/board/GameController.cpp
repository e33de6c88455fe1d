#include "board/GameController.h"

#include <algorithm>

#include "actions/QueueCellController.h"
#include "board/BoardBlast.h"
#include "board/BoardBoosters.h"
#include "board/BoardMerger.h"
#include "board/BoardRecord.h"
#include "board/BoardSound.h"
#include "board/BoardUndo.h"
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
#include "board/model/ContinuePatch.h"
#include "data/GameData.h"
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

constexpr float tallScreenRatio = 0.5f;
constexpr float tallScreenScale = 0.9f;
const engine::Vec2 tallScreenPosition{0, 80};

void SetScore(int v) { GameData::Score(v); }
int GetScore() { return GameData::Score(); }
void SetCoins(int v) { GameData::coins(v); }
int GetCoins() { return GameData::coins(); }

}  // namespace

GameController::GameController()
    : generator(std::make_unique<GenerateField>()),
      merger(std::make_unique<BoardMerger>(*this)),
      dealer(std::make_unique<PieceDealer>(*this)),
      spawner(std::make_unique<Spawner>(*this)),
      undo(std::make_unique<BoardUndo>(*this)),
      boosters(std::make_unique<BoardBoosters>(*this)),
      record(std::make_unique<BoardRecord>(*this)),
      tutorial(std::make_unique<TutorialLock>(*this)),
      scoreCount(std::make_unique<CountUp>(*this, &GetScore, &SetScore)),
      coinCount(std::make_unique<CountUp>(*this, &GetCoins, &SetCoins)) {
  cellsToSpawn_.reserve(2);
  sameCells_.reserve(static_cast<std::size_t>(Pool::poolCount));
  listHammer_.reserve(static_cast<std::size_t>(Pool::poolCount));
}

GameController::~GameController() = default;

// ---- lifecycle ----

void GameController::Awake() { instance = this; }

void GameController::OnEnable() {
  if (!subscribed) {
    subscribed = true;
    GameData::onMaxValueChanged.Add(this, &GameController::ChoiceMaxValue);
    if (GameData::MaxCellValue() > 0) ChoiceMaxValue(GameData::MaxCellValue());
    return;
  }
  // Routines stop while the board is inactive; settle what they left halfway.
  merger->ResolveInterrupted();
  if (spawner->interrupted()) SpawnCells();
  boosters->FinishStalledBin(true);
}

void GameController::Start() {
  if (holder &&
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()) < tallScreenRatio) {
    holder->transform().localScale({tallScreenScale, tallScreenScale, tallScreenScale});
    holder->transform().anchoredPosition(tallScreenPosition);
  }
}

void GameController::Update() { boosters->FinishStalledBin(false); }

void GameController::OnDisable() { FinishCountUps(); }

void GameController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- board, cells and pool ----

void GameController::SetUpField() {
  if (!backField_.empty()) {
    engine::Log::Warning("A board was built over another; the old one is torn down first");
    Exit();
  }
  backField_ = generator->SetUpField();
  fieldCells_ = 0;
  for (const std::vector<ButtonController*>& column : backField_)
    fieldCells_ += static_cast<int>(std::count_if(column.begin(), column.end(), [](auto* tile) { return tile; }));
  width_ = generator->width;
  height_ = generator->height;
  currentCellCount_ = GameManager::instance ? GameManager::instance->countToSpawn : 0;
  cells_ = MakeGrid<HexagonController*>(width_, height_, nullptr);
}

void GameController::InNewGame() {
  GameData::ResetOnStart();
  SetUpField();
  for (HexagonController* hex : nextCells_) hex->gameObject().SetActive(false);
  SpawnCells();
}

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

void GameController::TransparentBackCell(int i, int j, int aState) {
  if (ButtonController* tile = TileAt(i, j); tile && tile->hitArea) tile->hitArea->enabled(aState != 0);
}

HexagonController* GameController::CellAt(int i, int j) const {
  if (i < 0 || j < 0 || i >= width_ || j >= height_ || static_cast<std::size_t>(i) >= cells_.size()) return nullptr;
  return cells_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

ButtonController* GameController::TileAt(int i, int j) const {
  if (i < 0 || j < 0 || i >= width_ || j >= height_ || static_cast<std::size_t>(i) >= backField_.size()) return nullptr;
  return backField_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

Grid<int> GameController::Values() const {
  Grid<int> out;
  Values(out);
  return out;
}

void GameController::Values(Grid<int>& out) const {
  out.resize(static_cast<std::size_t>(width_));
  for (int i = 0; i < width_; ++i) {
    std::vector<int>& column = out[static_cast<std::size_t>(i)];
    column.resize(static_cast<std::size_t>(height_));
    for (int j = 0; j < height_; ++j) {
      const HexagonController* cell = CellAt(i, j);
      column[static_cast<std::size_t>(j)] = cell                  ? cell->CellValue()
                                            : IsWithinBoard(i, j) ? BoardValues::empty
                                                                  : BoardValues::noPosition;
    }
  }
}

// ---- placement and game over ----

bool GameController::IsWithinBoard(int x, int y) const { return TileAt(x, y) != nullptr; }

bool GameController::IsOccupied(int x, int y) const { return CellAt(x, y) != nullptr; }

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
    cell->i = cell->j = -1;
    PasteToPool(cell);
    return false;
  }
  PutCell(*cell, i, j, false);
  PlayBoardSound(onAppearSfx);
  return true;
}

void GameController::PutCell(HexagonController& hex, int i, int j, bool tappable) {
  cells_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = &hex;
  engine::SceneObject& o = hex.gameObject();
  o.SetParent(cellHolder, false);
  hex.Tappable(tappable);
  o.SetActive(true);
  o.transform().anchoredPosition(generator->CellPosition(i, j).xy());
  o.transform().localScale(engine::Vec3::One());
  o.transform().localEulerAngles({});
  TransparentBackCell(i, j, 0);
  hex.i = i;
  hex.j = j;
  ++cellsOnField_;
}

bool GameController::CheckIfGameOver() const { return BoardRules::IsFull(cellsOnField_, fieldCells_); }

bool GameController::GameOverIfFull() {
  if (!CheckIfGameOver()) return false;
  if (GameManager::instance) GameManager::instance->GameOver();
  return true;
}

// ---- next pieces and spawning ----

void GameController::ChoiceMaxValue(int val) { dealer->ChoiceMaxValue(val); }

int GameController::FindMaxNextCell() const { return dealer->FindMaxNextCell(); }

void GameController::ResetNextFieldHolder() { dealer->ResetNextFieldHolder(); }

HexagonController* GameController::SetUpNextCell(int xPos, int count) { return dealer->SetUpNextCell(xPos, count); }

std::deque<HexagonController*> GameController::GenerateNextField(const std::vector<int>& availableVal,
                                                                 const std::vector<float>& availableProb) {
  return dealer->GenerateNextField(availableVal, availableProb);
}

void GameController::QueuePiece(const std::vector<int>& pieceValues) {
  const int count = static_cast<int>(pieceValues.size());
  ActiveRotate(count);
  for (int x = 0; x < count; ++x)
    if (HexagonController* hex = SetUpNextCell(x, count)) {
      hex->CellValue(pieceValues[static_cast<std::size_t>(x)]);
      nextCells_.push_back(hex);
    }
}

void GameController::GenerateNext() { nextCells_ = GenerateNextField(availableValues_, availableProbabilities_); }

void GameController::SpawnCells() { spawner->SpawnCells(); }

engine::Routine GameController::SpawningCells() { return spawner->SpawningCells(); }

bool GameController::isSpawning() const { return spawner->running(); }

// ---- merging and scoring ----

engine::Routine GameController::CombiningCells(int i, int j) { return merger->CombiningCells(i, j); }

bool GameController::CombineCells(int i, int j) { return merger->CombineCells(i, j); }

void GameController::OnMergeAnimationFinished() { merger->OnMergeAnimationFinished(); }

void GameController::ClearNearCell(HexagonController& current) { merger->ClearNearCell(current); }

engine::Routine GameController::CombineSameCell(std::vector<HexagonController*> cellList) {
  return merger->CombineSameCell(std::move(cellList));
}

void GameController::AddScore(int amount) { scoreCount->Add(amount, scoreTime); }

void GameController::AddCoins(int amount) { coinCount->Add(amount, scoreTime); }

void GameController::FinishCountUps() {
  scoreCount->Finish();
  coinCount->Finish();
}

engine::Routine GameController::NumberAnim(int valueFrom, int valueTo, float animTime,
                                           std::function<void(int)> onValueChanged) {
  for (float elapsed = 0;;) {
    elapsed += engine::GameTime::deltaTime();
    const double t = animTime > 0 ? std::min(1.0, double(elapsed) / animTime) : 1.0;
    onValueChanged(int(valueFrom + (double(valueTo) - valueFrom) * t));
    if (elapsed >= animTime) co_return;
    co_await engine::NextFrame();
  }
}

void GameController::CoinsUpAnim(engine::SceneObject& coin) const {
  const HexagonController* receiver = sameCells_.empty() ? nullptr : sameCells_.front();
  coin.transform().position(receiver ? receiver->transform().position() : engine::Vec3{});
}

// ---- merge animation ----

void GameController::CombiningAnim(int iCentral, int jCentral) { merger->CombiningAnim(iCentral, jCentral); }

std::vector<HexagonController*> GameController::GetNearCells(const HexagonController& current) const {
  return MergeTree::NearCells(cells_, current);
}

void GameController::LinkCells(HexagonController& current) {
  MergeTree::Link(cells_, current, sameCells_.empty() ? &current : sameCells_.front());
}

// ---- undo ----

void GameController::AddCommandHandle() { undo->AddCommandHandle(); }

bool GameController::UndoLastTurn() { return undo->UndoLastTurn(); }

void GameController::UndoField(const Grid<int>& cellsValues) { undo->UndoField(cellsValues); }

void GameController::UndoNextField(const std::vector<int>& cellValues) { undo->UndoNextField(cellValues); }

// ---- boosters ----

void GameController::ShowHammers() { boosters->ShowHammers(); }

void GameController::ClearCell(int i, int j) { boosters->ClearCell(i, j); }

void GameController::HideHammer() { boosters->HideHammer(); }

void GameController::UnlockField() {
  if (lockedImage) lockedImage->SetActive(false);
}

void GameController::OnMovingResetNextCell() { boosters->OnMovingResetNextCell(); }

void GameController::OnStopMovingAnim() { boosters->OnStopMovingAnim(); }

void GameController::ResetNextCell() { boosters->ResetNextCell(); }

// ---- continue, rotation, tutorial ----

void GameController::SecondChance() {
  PlayBoardSound(clearCells);
  const Grid<int> board = Values();
  const auto draw = [](int low, int high) { return engine::Random::Rules().Range(low, high); };
  if (const std::optional<Coords> centre = ContinuePatch::Choose(board, draw)) {
    std::vector<Coords> patch;
    BoardRules::BlastPatch(board, *centre, patch);
    BoardBlast::Clear(*this, patch);
  }
  for (HexagonController* hex : nextCells_) PasteToPool(hex);
  for (HexagonController* hex : cellsToSpawn_) PasteToPool(hex);
  cellsToSpawn_.clear();
  nextCells_.clear();
  commands_ = {};
  nextCells_ = GenerateNextField(availableValues_, availableProbabilities_);
}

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

void GameController::SaveGameProgress(const std::string& key) { record->SaveGameProgress(key); }

void GameController::InGameContinue(const std::string& key) { record->InGameContinue(key); }

void GameController::Exit() {
  FinishCountUps();
  StopAllRoutines();
  spawner->Stop();
  merger->Abandon();
  boosters->CancelBin();
  if (!listHammer_.empty()) HideHammer();
  CancelInvoke(&GameController::UnlockField);
  UnlockField();
  if (tutorialCell) tutorialCell->SetActive(false);
  record->Exit();
  ++serial;
}

void GameController::ResetCells() {
  GameData::ResetDataPropperties(GameManager::instance ? GameManager::instance->key : std::string{});
  Exit();
}

}  // namespace Zellory

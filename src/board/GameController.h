#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "board/Coords.h"
#include "board/Grid.h"
#include "board/model/BoardRules.h"
#include "data/Command.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Vec3.h"

namespace engine {
class AudioClip;
class Button;
class ButtonGroup;
class SceneObject;
}  // namespace engine

namespace Zellory {

class BoardBoosters;
class BoardMerger;
class BoardRecord;
class BoardUndo;
class ButtonController;
class CountUp;
class GenerateField;
class HammerController;
class HexagonController;
class PieceDealer;
class Spawner;
class TutorialLock;
class UITweenRectPosition;
class UITweenScale;

// The board controller: owns the grids of tiles and cells, the counters, the queued piece and the
// value table, and carries out every board rule. The rules themselves live in small collaborators;
// this class is their one public face.
class GameController : public engine::Component {
 public:
  using Coords = Zellory::Coords;

  static inline GameController* instance = nullptr;
  // Raised once, after the first spawning pass on a device, for the screens to show the help.
  static inline engine::CallbackList<void()> onHelpWanted;

  GameController();
  ~GameController() override;

  // Scene values.
  std::unique_ptr<GenerateField> generator;
  engine::ButtonGroup* hudCanvas = nullptr;
  engine::ButtonGroup* buttonCanvas = nullptr;
  engine::SceneObject* nextFieldHolder = nullptr;
  engine::SceneObject* cellHolder = nullptr;
  engine::ButtonGroup* inGameButtons = nullptr;
  engine::SceneObject* tutorialCell = nullptr;
  engine::SceneObject* lockedImage = nullptr;
  engine::Template explosion;
  engine::Template explosion_simple;
  engine::Button* undoBooster = nullptr;
  engine::SceneObject* holder = nullptr;
  const engine::AudioClip* clearCells = nullptr;
  const engine::AudioClip* undoTurn = nullptr;
  const engine::AudioClip* onAppearSfx = nullptr;
  std::vector<int> values;
  std::vector<float> probabilities;
  UITweenRectPosition* nextCellMoving = nullptr;
  UITweenScale* onScale = nullptr;
  float scoreTime = 0.2f;
  int identicCells = 3;
  int maxValue = 7;
  float explosionLifetime = 4;
  engine::Vec3 nextCellScale{0.7f, 0.7f, 0.7f};

  // What the board holds, for reading; it changes only through the operations below.
  int width() const { return width_; }
  int height() const { return height_; }
  int fieldCells() const { return fieldCells_; }
  int cellsOnField() const { return cellsOnField_; }
  int currentCellCount() const { return currentCellCount_; }
  const std::deque<HexagonController*>& nextCells() const { return nextCells_; }
  const std::vector<int>& availableValues() const { return availableValues_; }
  const std::vector<HammerController*>& listHammer() const { return listHammer_; }
  std::size_t commandCount() const { return commands_.size(); }

  // Board, cells and pool.
  void SetUpField();
  void InNewGame();
  HexagonController* PasteFromPool();
  void PasteToPool(HexagonController* haxCell);
  void TransparentBackCell(int i, int j, int aState);
  HexagonController* CellAt(int i, int j) const;
  // Stands a hexagon on the free position (i, j): into the grid and the cell holder, upright at full
  // size, its tile's hit area off, counted on the board. Dropped and restored cells take taps.
  void PutCell(HexagonController& hex, int i, int j, bool tappable);
  ButtonController* TileAt(int i, int j) const;
  // The board as plain values (see BoardValues); the second form refills `out` without allocating
  // once it has the board's size.
  Grid<int> Values() const;
  void Values(Grid<int>& out) const;
  BoardRules rules() const { return {identicCells, maxValue}; }

  // Placement and the game-over test.
  bool IsWithinBoard(int x, int y) const;
  bool IsOccupied(int x, int y) const;
  bool IsValidPosition(HexagonController& cell);
  // Lands a hexagon on the tile its last fit test matched. A landing on an occupied position is
  // refused (the cell standing there stays) and the hexagon goes back to the pool; returns whether it landed.
  bool InsertCell(HexagonController* cell);
  bool CheckIfGameOver() const;
  // Tells the game manager that the game is over when the board is full; returns whether it was.
  bool GameOverIfFull();

  // Next pieces and spawning.
  void ChoiceMaxValue(int val);
  int FindMaxNextCell() const;
  void ResetNextFieldHolder();
  HexagonController* SetUpNextCell(int xPos, int count);
  // Queues a piece of the given values (undo and a restored game), offering rotation for two or more.
  void QueuePiece(const std::vector<int>& pieceValues);
  std::deque<HexagonController*> GenerateNextField(const std::vector<int>& availableVal,
                                                   const std::vector<float>& availableProb);
  void GenerateNext();
  void SpawnCells();
  engine::Routine SpawningCells();
  bool isSpawning() const;

  // Merging and scoring.
  engine::Routine CombiningCells(int i, int j);
  bool CombineCells(int i, int j);
  void OnMergeAnimationFinished();
  void ClearNearCell(HexagonController& current);
  engine::Routine CombineSameCell(std::vector<HexagonController*> cellList);
  // Counts score or coins up by `amount` over scoreTime; awards that overlap add up.
  void AddScore(int amount);
  void AddCoins(int amount);
  // Credits what running count-ups still owe at once.
  void FinishCountUps();
  void CoinsUpAnim(engine::SceneObject& coin) const;
  // Reports the count from `valueFrom` to `valueTo` once a frame over `animTime`, ending exactly on
  // `valueTo` (also when there is no time to count in).
  static engine::Routine NumberAnim(int valueFrom, int valueTo, float animTime,
                                    std::function<void(int)> onValueChanged);
  bool isCombiningCell() const { return isCombining_; }

  // Merge animation.
  void CombiningAnim(int iCentral, int jCentral);
  std::vector<HexagonController*> GetNearCells(const HexagonController& current) const;
  void LinkCells(HexagonController& current);

  // Undo.
  void AddCommandHandle();
  // Takes the last recorded turn back (board and queue); returns whether there was one.
  bool UndoLastTurn();
  void UndoField(const Grid<int>& cellsValues);
  void UndoNextField(const std::vector<int>& cellValues);

  // Boosters.
  void ShowHammers();
  bool isInHammerBonus() const { return !listHammer_.empty(); }
  void ClearCell(int i, int j);
  void HideHammer();
  void UnlockField();
  void OnMovingResetNextCell();
  void OnStopMovingAnim();
  void ResetNextCell();

  // Continue after game over, rotation control, tutorial.
  void SecondChance();
  void ActiveRotate(int nextFieldCount);
  void Tutorial(int iFrom, int jFrom, int iTo, int jTo);
  void PassedTutorial();

  // Saved games.
  void SaveGameProgress(const std::string& key);
  void InGameContinue(const std::string& key);
  void Exit();
  void ResetCells();

  // Changes whenever the board is torn down, so routines of an old board can tell.
  unsigned boardSerial() const { return serial; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The board's own parts carry out its rules on its state.
  friend class BoardBlast;
  friend class BoardBoosters;
  friend class BoardMerger;
  friend class BoardRecord;
  friend class BoardUndo;
  friend class PieceDealer;
  friend class Spawner;
  friend class TutorialLock;

  std::stack<std::unique_ptr<Command>> commands_;
  int fieldCells_ = 0;
  std::vector<HexagonController*> cellsToSpawn_;
  std::vector<HexagonController*> sameCells_;
  std::deque<HexagonController*> nextCells_;
  Grid<HexagonController*> cells_;
  Grid<ButtonController*> backField_;
  std::vector<int> availableValues_;
  std::vector<float> availableProbabilities_;
  bool isCombining_ = false;
  int width_ = 0;
  int height_ = 0;
  int currentCellCount_ = 0;
  int cellsOnField_ = 0;
  std::vector<HammerController*> listHammer_;

  std::unique_ptr<BoardMerger> merger;
  std::unique_ptr<PieceDealer> dealer;
  std::unique_ptr<Spawner> spawner;
  std::unique_ptr<BoardUndo> undo;
  std::unique_ptr<BoardBoosters> boosters;
  std::unique_ptr<BoardRecord> record;
  std::unique_ptr<TutorialLock> tutorial;
  std::unique_ptr<CountUp> scoreCount;
  std::unique_ptr<CountUp> coinCount;
  unsigned serial = 0;
  bool subscribed = false;
};

}  // namespace Zellory

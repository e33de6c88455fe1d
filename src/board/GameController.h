#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/model/Board.h"
#include "board/model/BoardRules.h"
#include "board/model/Coords.h"
#include "board/model/GameRecord.h"
#include "board/model/Grid.h"
#include "data/SeedTicket.h"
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

// The board controller: mirrors the board model (Board) into the grids of tiles and cells and the
// hexagons of the queued piece, and plays back what each of the model's operations did. The scene
// parts live in small collaborators; this class is their one public face.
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

  // What the board holds, for reading; it changes only through the operations below. The board's
  // values, piece and counts are the model's: the cells show them, a step behind while a move plays.
  const Board& board() const { return board_; }
  int width() const { return board_.width(); }
  int height() const { return board_.height(); }
  int fieldCells() const { return board_.fieldCells(); }
  int cellsOnField() const { return board_.cellsOnField(); }
  int currentCellCount() const { return currentCellCount_; }
  const std::deque<HexagonController*>& nextCells() const { return nextCells_; }
  const std::vector<int>& availableValues() const { return board_.availableValues(); }
  const std::vector<HammerController*>& listHammer() const;
  std::size_t commandCount() const { return board_.turns(); }
  // The game in play as it was played, to be posted or watched again; none when it cannot be kept
  // (an unknown board, a piece queued by hand, a saved game whose record does not play to its board).
  const GameRecord* record() const { return recording_ ? &record_ : nullptr; }
  // The service's ticket of the record's seed; none for a game started offline.
  const SeedTicket* ticket() const { return recording_ && ticket_ ? &*ticket_ : nullptr; }

  // Board, cells and pool.
  void SetUpField();
  void InNewGame();
  HexagonController* PasteFromPool();
  void PasteToPool(HexagonController* haxCell);
  void TransparentBackCell(int i, int j, int aState);
  HexagonController* CellAt(int i, int j) const;
  // Stands a hexagon on the free position (i, j): into the grid and the cell holder, upright at full
  // size, its tile's hit area off. Dropped and restored cells take taps.
  void PutCell(HexagonController& hex, int i, int j, bool tappable);
  // Takes the cell at (i, j) out of the grid (nullptr when there is none); the caller disposes of it.
  HexagonController* TakeCell(int i, int j);
  ButtonController* TileAt(int i, int j) const;
  const Grid<int>& Values() const { return board_.values(); }
  BoardRules rules() const { return {identicCells, maxValue}; }

  // Placement and the game-over test.
  bool IsWithinBoard(int x, int y) const;
  bool IsOccupied(int x, int y) const;
  bool IsValidPosition(HexagonController& cell);
  // Stands a hexagon on the tile its last fit test matched. A landing on an occupied position is
  // refused (the cell standing there stays) and the hexagon goes back to the pool; returns whether it landed.
  bool InsertCell(HexagonController* cell);
  // Lands the queued piece whose hexagons matched their tiles: the board decides the move, the
  // hexagons stand on their tiles and the next piece is shown; CombineSameCell then plays the merges.
  // False, with nothing changed, when the board refuses the landing.
  bool LandPiece(const std::vector<HexagonController*>& hexes);
  bool CheckIfGameOver() const;
  // Tells the game manager that the game is over when the board is full; returns whether it was.
  bool GameOverIfFull();

  // Next pieces and spawning.
  void ChoiceMaxValue(int val);
  int FindMaxNextCell() const;
  void ResetNextFieldHolder();
  HexagonController* SetUpNextCell(int xPos, int count);
  // Shows the board's queued piece in the next-piece holder, offering rotation for two or more.
  void ShowPiece();
  // Queues a piece of the given values in place of the dealt one.
  void QueuePiece(const std::vector<int>& pieceValues);
  void SpawnCells();
  engine::Routine SpawningCells();
  bool isSpawning() const;
  // The playback of the last operation, which the spawning pass drives.
  BoardMerger& playback() { return *merger; }

  // Merging and scoring, played back from what the board decided.
  engine::Routine CombineSameCell();
  void OnMergeAnimationFinished();
  // Counts score or coins up by `amount` over scoreTime; awards that overlap add up.
  void AddScore(int amount);
  void AddCoins(int amount);
  // Credits `amount` coins at once.
  void PayCoins(int amount);
  // Credits what running count-ups still owe at once.
  void FinishCountUps();
  void CoinsUpAnim(engine::SceneObject& coin) const;
  // Reports the count from `valueFrom` to `valueTo` once a frame over `animTime`, ending exactly on
  // `valueTo` (also when there is no time to count in).
  static engine::Routine NumberAnim(int valueFrom, int valueTo, float animTime,
                                    std::function<void(int)> onValueChanged);
  bool isCombiningCell() const;
  // Plays what the board has decided to its end at once: the cells show the board's values, every
  // award is credited, a lost game is told. Saving, and a board shown again after its routines
  // stopped, settle the board this way.
  void FinishPlayback();

  // Merge animation.
  void CombiningAnim(int iCentral, int jCentral);
  void LinkCells(HexagonController& current);

  // Undo.
  // Takes the last landing back (board and queue); returns whether there was one.
  bool UndoLastTurn();
  // Make the cells and the queue show the given values (a taken-back turn, a settled board).
  void UndoField(const Grid<int>& cellsValues);
  void UndoNextField(const std::vector<int>& cellValues);

  // Boosters.
  void ShowHammers();
  bool isInHammerBonus() const { return !listHammer().empty(); }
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

  // Watching a game again: the board plays a record's start, then its moves one by one, with the
  // animations of play; nothing of it is the player's (no record kept, no coins, no save, no game over
  // told, no help offered).
  void Watch(const GameRecord& record);
  // Plays move `index` of `record`; false when the board could not have made it.
  bool Replay(const GameRecord& record, std::size_t index);
  void StopWatching() { watching_ = false; }
  bool watching() const { return watching_; }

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
  // The game data's unlocked values follow the board's, and the undo button its turns to take back.
  void SyncWithBoard();
  // A new record for a game starting as `start`, the rule stream seeded for it: by the service's
  // ticket when one was fetched, else by the stream itself.
  void BeginRecord(GameRecord::Start start);
  void Keep(GameRecord::Move move);
  // Goes on with the saved record `text` and its ticket when it plays to the board just restored;
  // else keeps none.
  void ResumeRecord(const std::string& text, const std::string& ticket);

  Board board_;
  GameRecord record_;
  std::optional<SeedTicket> ticket_;
  bool recording_ = false;
  // Gone on from the saved file with this many values unlocked, its going-on not kept yet.
  std::optional<int> resumedUnlocked_;
  bool watching_ = false;
  std::deque<HexagonController*> nextCells_;
  Grid<HexagonController*> cells_;
  Grid<ButtonController*> backField_;
  int currentCellCount_ = 0;

  std::unique_ptr<BoardMerger> merger;
  std::unique_ptr<PieceDealer> dealer;
  std::unique_ptr<Spawner> spawner;
  std::unique_ptr<BoardBoosters> boosters;
  std::unique_ptr<TutorialLock> tutorial;
  std::unique_ptr<CountUp> scoreCount;
  std::unique_ptr<CountUp> coinCount;
  unsigned serial = 0;
  bool subscribed = false;
};

}  // namespace Zellory

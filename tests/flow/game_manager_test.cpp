/*
 * Drives the game manager, its state machine and a real 3 x 3 board through whole sessions:
 * choosing a board, pausing, shopping, losing, continuing and going home. Launch runs the first
 * activation, which loads the saved games, and Choose then picks the Hexagon board and runs ten
 * frames for its pieces to appear. Later steps call the manager or send app events, and the tests
 * compare the state, the board, the record in GameData::gameProperties and the file on disk. Since
 * the board, the record and the file can each differ, many tests plant a false record first to
 * show which one was copied.
 */
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace Zellory {
namespace {

constexpr int framesBeforeLose = 30;  // half a second at 60 frames a second
// The loss comes 0.6 s after the board fills, about 36 frames. The first 30 stop short of it, and
// these 10 carry the count past it.
constexpr int framesAfterLose = 10;

class GameManagerTest : public BoardFixture {
 protected:
  // An emptied record restores as a new game: the spawning pass drops the one or two hexagons of a
  // fresh piece and deals the next one. Once the pass has settled the record holds the new board.
  void ExpectFreshBoard() {
    EXPECT_GE(board->cellsOnField(), 1);
    EXPECT_LE(board->cellsOnField(), 2);
    EXPECT_FALSE(board->nextCells().empty());
    ExpectFreshRecord();
  }
  void ExpectFreshRecord() {
    // Indexing creates an empty record if none exists; the size checks below would then fail
    // against a board that has cells.
    const SaveProgress& record = GameData::gameProperties["Hexagon"];
    EXPECT_EQ(record.cells.size(), static_cast<std::size_t>(board->cellsOnField()));
    EXPECT_EQ(record.nextCells.size(), board->nextCells().size());
    EXPECT_EQ(record.score, 0);
  }
};

TEST_F(GameManagerTest, CreationBuildsTheFlowInMainMenuWithoutEnteringIt) {
  EXPECT_EQ(GameManager::instance, manager);
  EXPECT_EQ(Now(), State::MAIN_MENU);
  // Starting in a state runs no enter action, so its log line must be absent.
  EXPECT_FALSE(Logged("MAIN_MENU"));
  // Equal addresses mean both names refer to one object, so a change made through either is seen
  // through the other.
  EXPECT_EQ(&GameManager::InTutorial, &GameManagerSignals::InTutorial);
  EXPECT_EQ(&GameManager::InContinueForAds, &GameManagerSignals::InContinueForAds);
  EXPECT_EQ(&GameManager::focusAtBonus, &GameManagerSignals::focusAtBonus);
}

TEST_F(GameManagerTest, TriggersAStateDoesNotExpectAreIgnoredWithTheTablesReason) {
  struct Case {
    Trigger trigger;
    const char* logged;
  };
  for (const Case& c :
       {Case{Trigger::Resume, "Resume ignored in MAIN_MENU: nothing paused"},
        Case{Trigger::Lose, "Lose ignored in MAIN_MENU: the board was left; a full board ends when it is played again"},
        Case{Trigger::InGame, "InGame ignored in MAIN_MENU: no board chosen"}}) {
    // An ignored trigger is a normal answer and not an error: the verdict says so, the reason is
    // logged and the state does not move.
    EXPECT_EQ(manager->stateMachine.SetTrigger(c.trigger), Verdict::Ignore);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    EXPECT_EQ(Now(), State::MAIN_MENU);
  }
}

TEST_F(GameManagerTest, FirstActivationWritesTheTutorialCopyAndLoadsTheSavedGames) {
  // An older copy is placed first, so the check below proves that the first activation replaced
  // it.
  ASSERT_TRUE(engine::Files::WriteText(GameConfig::tutorial(), "old text"));
  ASSERT_TRUE(engine::Files::WriteText(
      GameConfig::path(),
      R"({"Hexagon":{"score":120,"topScore":450,"undo":0,"hummer":0,"bin":0,"cells":[{"i":0,"j":2,"v":2}],"next":[1]}})"));
  Launch();
  ASSERT_TRUE(manager->saveManager);
  EXPECT_EQ(engine::Files::ReadText(GameConfig::tutorial()).value_or(""), "Drag the piece onto the board.");
  ASSERT_TRUE(GameData::gameProperties.contains("Hexagon"));
  EXPECT_EQ(GameData::gameProperties["Hexagon"].score, 120);
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells, (std::vector<CellProperties>{{0, 2, 2}}));
}

TEST_F(GameManagerTest, ATypicalRunWalksTheFlowTable) {
  Launch();
  // Hooked up after Launch, so only the moves made from here on are recorded.
  TraceStates();

  Choose();
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_EQ(manager->key, "Hexagon");
  ASSERT_TRUE(manager->currentField);
  EXPECT_EQ(manager->currentField->name, "hexagon");
  EXPECT_TRUE(GameData::gameProperties.contains("Hexagon"));
  EXPECT_EQ(board->fieldCells(), 9);
  // Entering PLAY hands over to IN_GAME from inside the manager's own enter action.
  EXPECT_EQ(trace, (std::vector<std::string>{"exit MAIN_MENU", "exit PLAY", "enter IN_GAME", "enter PLAY"}));

  trace.clear();
  manager->Pause();
  EXPECT_EQ(Now(), State::PAUSED);
  manager->Resume();
  EXPECT_EQ(Now(), State::IN_GAME);
  manager->Shop();
  EXPECT_EQ(Now(), State::SHOP);
  manager->HideShopInGame();
  EXPECT_EQ(Now(), State::IN_GAME);
  manager->Spin();
  EXPECT_EQ(Now(), State::SPIN);
  // Closes the wheel by sending the trigger straight to the state machine.
  manager->stateMachine.SetTrigger(Trigger::InGame);
  EXPECT_EQ(Now(), State::IN_GAME);

  manager->GameOver();
  // The call to GameOver only starts the wait; the game stays in play until the delay has run out.
  Frames(framesBeforeLose);
  EXPECT_EQ(Now(), State::IN_GAME);
  Frames(framesAfterLose);
  EXPECT_EQ(Now(), State::GAME_OVER);

  manager->GoHome();
  EXPECT_EQ(Now(), State::MAIN_MENU);
  EXPECT_TRUE(Logged("MAIN_MENU"));
  // Going home empties the board but keeps the key of the last one chosen.
  EXPECT_EQ(manager->key, "Hexagon");
  EXPECT_EQ(board->cellsOnField(), 0);
  EXPECT_TRUE(board->nextCells().empty());
}

TEST_F(GameManagerTest, ChoosingABoardRestoresItsRecordOrStartsANewGame) {
  Launch();
  // Two cells and two queued values are enough to tell a restored board from a new one, and the
  // score differs from the best score so the two cannot be confused.
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2, 1}, 70, 300);
  Choose();
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_TRUE(Logged("InGameContinue: Hexagon"));
  EXPECT_EQ(CellValueAt(0, 0), 3);
  EXPECT_EQ(CellValueAt(1, 1), 5);
  EXPECT_EQ(board->cellsOnField(), 2);
  EXPECT_EQ(GameData::Score(), 70);
  EXPECT_EQ(GameData::TopScore(), 300);

  manager->Pause();
  manager->GoHome();
  // Removing the record makes the next choice a first visit.
  GameData::gameProperties.erase("Hexagon");
  Choose();
  EXPECT_EQ(Now(), State::IN_GAME);
  ASSERT_TRUE(GameData::gameProperties.contains("Hexagon"));
  // A board without a record starts empty with only its next piece dealt, unlike one with an
  // emptied record, where the first one or two hexagons are dropped at once.
  EXPECT_EQ(board->cellsOnField(), 0);
  EXPECT_FALSE(board->nextCells().empty());
  // A board played for the first time has no best score yet, not the last board's.
  EXPECT_EQ(GameData::TopScore(), 0);
}

TEST_F(GameManagerTest, ChoosingWithTheResetActionEmptiesTheRecordButKeepsTheBestScore) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  // Same starting record as an ordinary visit, but the reset action throws away its cells, queue
  // and score while the 300 stays.
  Choose(ActionButton::Reset);
  EXPECT_EQ(Now(), State::IN_GAME);
  ExpectFreshBoard();
  EXPECT_EQ(GameData::Score(), 0);
  EXPECT_EQ(GameData::TopScore(), 300);
}

TEST_F(GameManagerTest, RestoringAFullBoardEndsTheGameSixTenthsOfASecondLater) {
  Launch();
  GameData::gameProperties["Hexagon"] = FullRecord();
  Choose();
  EXPECT_EQ(board->cellsOnField(), 9);
  EXPECT_EQ(Now(), State::IN_GAME);
  // Choose has already run 10 frames, so these 30 bring the total to 40, past the 36 or so that
  // the delay takes.
  Frames(framesBeforeLose);
  EXPECT_EQ(Now(), State::GAME_OVER);
}

TEST_F(GameManagerTest, ResetFromPauseGoesThroughPlayToAFreshBoardWithTheOldBestScore) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  Choose();
  manager->Pause();
  // Traced only from the pause on, so the list below holds just the path of the reset, which
  // leaves through PLAY and never enters the main menu.
  TraceStates();
  manager->Reset();
  Frames(10);
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_EQ(trace, (std::vector<std::string>{"exit PAUSED", "exit PLAY", "enter IN_GAME", "enter PLAY"}));
  ExpectFreshBoard();
  EXPECT_EQ(GameData::Score(), 0);
  EXPECT_EQ(GameData::TopScore(), 300);
}

TEST_F(GameManagerTest, RestartFromGameOverLeavesItThroughItsExitActionsAndStartsTheMusic) {
  SoundManager& sound = Make("Sound").AddComponent<SoundManager>();
  const engine::AudioClip track("track", std::vector<std::int16_t>(441, 0));
  sound.music = {&track};
  Launch();
  GameData::gameProperties["Hexagon"] = FullRecord();
  Choose();
  Frames(framesBeforeLose);
  ASSERT_EQ(Now(), State::GAME_OVER);
  // The music has stopped by the time the game is over, so hearing it after the restart means that
  // the restart began it.
  EXPECT_FALSE(sound.musicSource->isPlaying());

  TraceStates();
  manager->Restart();
  Frames(10);
  EXPECT_EQ(Now(), State::IN_GAME);
  // Checks just the first step: the state must be left properly, so that whatever hangs on its
  // exit runs.
  EXPECT_EQ(trace.front(), "exit GAME_OVER");
  EXPECT_TRUE(sound.musicSource->isPlaying());
  EXPECT_EQ(sound.musicSource->clip(), &track);
  ExpectFreshBoard();
  EXPECT_EQ(GameData::gameProperties["Hexagon"].topScore, 90);
}

TEST_F(GameManagerTest, ClosingTheShopDuringPlayReturnsToPlayOrToGameOverWhenTheBoardIsFull) {
  Launch();
  Choose();
  manager->Shop();
  manager->HideShopInGame();
  EXPECT_EQ(Now(), State::IN_GAME);

  manager->Shop();
  // Fills the board behind the manager's back without reporting a loss, so closing the shop has to
  // look at the board itself to choose between play and game over.
  FillBoard(*board);
  manager->HideShopInGame();
  EXPECT_EQ(Now(), State::GAME_OVER);

  // Opened from the game-over screen, the shop closes back to it.
  manager->Shop();
  EXPECT_EQ(Now(), State::SHOP);
  manager->HideShopInGame();
  EXPECT_EQ(Now(), State::GAME_OVER);
}

// The game is lost 0.6 s after the board fills; a shop or wheel opened meanwhile keeps it waiting.
TEST_F(GameManagerTest, LoseArrivingInTheShopOrTheWheelWaitsUntilItClosesThenShowsTheGameOver) {
  Launch();
  Choose();
  FillBoard(*board);
  manager->GameOver();
  // Opening the shop is still allowed during the wait, and the return value confirms that it
  // opened.
  EXPECT_TRUE(manager->Shop());
  // Forty frames take the delay past its end while the shop is open; the loss must neither close
  // the shop nor be forgotten.
  Frames(framesBeforeLose + framesAfterLose);
  EXPECT_EQ(Now(), State::SHOP);
  manager->HideShopInGame();
  EXPECT_EQ(Now(), State::GAME_OVER);

  // Continuing clears most of the board, so it has to be filled again before the wheel is tried
  // the same way.
  manager->SecondChance();
  ASSERT_EQ(Now(), State::IN_GAME);
  FillBoard(*board);
  manager->GameOver();
  EXPECT_TRUE(manager->Spin());
  Frames(framesBeforeLose + framesAfterLose);
  EXPECT_EQ(Now(), State::SPIN);
  manager->stateMachine.SetTrigger(Trigger::InGame);
  EXPECT_EQ(Now(), State::GAME_OVER);
}

TEST_F(GameManagerTest, ABoardPlayedForTheFirstTimeHasNoBestScoreOfItsOwnYet) {
  Launch();
  GameData::gameProperties["Square"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 400);
  // Same layout under another shape; the shape and name make it a separate board with its own
  // record.
  FieldType square = hexagon;
  square.shape = Shape::Square;
  square.name = "square";
  manager->SetUpField(square, ActionButton::Play);
  Frames(10);
  // Confirms that 400 is the current best score before the switch; otherwise the 0 expected later
  // would prove nothing.
  ASSERT_EQ(GameData::TopScore(), 400);
  manager->Pause();
  manager->GoHome();
  Choose();
  EXPECT_EQ(GameData::TopScore(), 0);
  Frames(10);
  manager->SaveGameProgress();
  // The file is checked as well, since a best score carried over could reach the new record even
  // if the display were right.
  EXPECT_EQ(SavedFile()["Hexagon"]["topScore"], 0);
  EXPECT_EQ(SavedFile()["Square"]["topScore"], 400);
}

TEST_F(GameManagerTest, SecondChanceFromGameOverGoesBackIntoPlayAndCountsTheContinue) {
  Launch();
  GameData::gameProperties["Hexagon"] = FullRecord();
  Choose();
  Frames(framesBeforeLose);
  ASSERT_EQ(Now(), State::GAME_OVER);

  manager->SecondChance();
  EXPECT_EQ(Now(), State::IN_GAME);
  // The fixture sets the counter to 0 before each test, so this is the first continue.
  EXPECT_EQ(GameData::continueCounter(), 1);
  // The full board of nine is cut down to two cells, which gives room to play on.
  EXPECT_EQ(board->cellsOnField(), 2);
  EXPECT_FALSE(board->nextCells().empty());

  // Outside the game-over screen no trigger goes, but the continue still happens and counts.
  manager->SecondChance();
  EXPECT_EQ(Now(), State::IN_GAME);
  EXPECT_EQ(GameData::continueCounter(), 2);
  EXPECT_FALSE(Logged("No InGame trigger!"));
}

TEST_F(GameManagerTest, LoseArrivingWhilePausedWaitsUntilTheGameResumes) {
  Launch();
  Choose();
  // The first pass resumes with free places, so the loss that arrived during the pause is let go.
  // The second fills the board first and ends in game over, which is why it has to come last.
  for (const bool full : {false, true}) {
    manager->GameOver();
    manager->Pause();
    Frames(framesBeforeLose + framesAfterLose);
    EXPECT_EQ(Now(), State::PAUSED);
    if (full) FillBoard(*board);
    manager->Resume();
    EXPECT_EQ(Now(), full ? State::GAME_OVER : State::IN_GAME);
  }
  EXPECT_FALSE(Logged("No Lose trigger!"));
}

TEST_F(GameManagerTest, GameOverCopiesTheFinalBoardIntoItsRecordAtOnce) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  Choose();
  // Empties the record while the board keeps its two cells, so only a copy from the board can
  // bring them back. No frame runs before the check, so the copy must happen inside the call.
  GameData::gameProperties["Hexagon"].cells.clear();
  manager->GameOver();
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells, (std::vector<CellProperties>{{0, 0, 3}, {1, 1, 5}}));
}

TEST_F(GameManagerTest, LosingFocusInTheMainMenuWritesTheFileWithoutCopyingABoard) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  Choose();
  manager->Pause();
  manager->GoHome();
  ASSERT_EQ(Now(), State::MAIN_MENU);
  // With the old file removed, a file found below can only come from the loss of focus.
  std::filesystem::remove(GameConfig::path());

  engine_->AppFocus(false);
  const nlohmann::json saved = SavedFile();
  ASSERT_TRUE(saved.contains("Hexagon"));
  // The board was emptied on the way home, so copying it now would have saved 0 cells; 2 shows
  // that the record was written as it stood.
  EXPECT_EQ(saved["Hexagon"]["cells"].size(), 2u);
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells.size(), 2u);
}

TEST_F(GameManagerTest, LosingFocusOrPausingDuringPlaySavesTheBoard) {
  Launch();
  Choose();
  // Plants a cell that is not on the board. The new board is empty, so a save that copies it must
  // bring the count from 1 to 0.
  GameData::gameProperties["Hexagon"] = Record({{2, 2, 4}}, {1}, 0, 0);
  engine_->AppFocus(false);
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 0u);
  EXPECT_TRUE(GameData::gameProperties["Hexagon"].cells.empty());

  GameData::gameProperties["Hexagon"] = Record({{2, 2, 4}}, {1}, 0, 0);
  engine_->AppFocus(true);
  engine_->AppPause(false);
  // Gaining focus and resuming must not save: the planted cell is still there.
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells.size(), 1u);
  engine_->AppPause(true);
  EXPECT_TRUE(GameData::gameProperties["Hexagon"].cells.empty());
}

TEST_F(GameManagerTest, GoingHomeFromGameOverWritesTheFinishedBoardBeforeEmptyingItsRecord) {
  Launch();
  GameData::gameProperties["Hexagon"] = FullRecord(40, 90);
  Choose();
  Frames(framesBeforeLose);
  ASSERT_EQ(Now(), State::GAME_OVER);

  manager->GoHome();
  EXPECT_EQ(Now(), State::MAIN_MENU);
  // The file holds nine cells while the record in memory is already empty, which fixes the order:
  // write first, then clear. Clearing first would lose the finished board.
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 9u);
  const SaveProgress& record = GameData::gameProperties["Hexagon"];
  EXPECT_TRUE(record.cells.empty());
  EXPECT_TRUE(record.nextCells.empty());
  EXPECT_EQ(record.score, 0);
  EXPECT_EQ(record.topScore, 90);

  engine_->AppFocus(false);
  // The next write carries the emptied record, so the finished board stays on disk only until
  // then.
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 0u);
}

TEST_F(GameManagerTest, GoingHomeFromPauseKeepsThePositionForTheNextVisit) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2, 1}, 70, 300);
  Choose();
  manager->Pause();
  manager->GoHome();
  EXPECT_EQ(Now(), State::MAIN_MENU);
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 2u);
  // Unlike leaving a finished game, leaving from pause keeps the cells in the record, and the next
  // visit restores from them.
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells, (std::vector<CellProperties>{{0, 0, 3}, {1, 1, 5}}));

  Choose();
  EXPECT_EQ(CellValueAt(0, 0), 3);
  EXPECT_EQ(CellValueAt(1, 1), 5);
  EXPECT_EQ(board->nextCells().size(), 2u);
  EXPECT_EQ(GameData::Score(), 70);
}

TEST_F(GameManagerTest, ASecondGoHomeFromTheMainMenuLeavesTheSavedPositionAlone) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2, 1}, 70, 300);
  Choose();
  manager->Pause();
  manager->GoHome();
  // The board is already empty here, so a second copy into the record would wipe out the saved
  // position.
  manager->GoHome();
  EXPECT_TRUE(Logged("GoHome ignored in MAIN_MENU: already on the main screen"));
  EXPECT_EQ(Now(), State::MAIN_MENU);
  EXPECT_EQ(GameData::gameProperties["Hexagon"].cells.size(), 2u);
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 2u);
}

TEST_F(GameManagerTest, QuittingWritesTheFileWithTheBoardInPlayAndSaysWhere) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  Choose();
  // Makes record and board disagree, so the two cells in the file must have been copied from the
  // board on quitting.
  GameData::gameProperties["Hexagon"].cells.clear();
  engine_->AppQuit();
  EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 2u);
  EXPECT_TRUE(Logged("Progress saved to " + GameConfig::path()));
}

TEST_F(GameManagerTest, NothingIsWrittenBeforeTheSavedGamesAreLoaded) {
  const std::string file = R"({"Hexagon":{"score":120,"topScore":450,"cells":[{"i":0,"j":2,"v":2}],"next":[1]}})";
  ASSERT_TRUE(engine::Files::WriteText(GameConfig::path(), file));
  // The record map is still empty before the first activation, so a save now would replace the
  // player's games with an empty object.
  engine_->AppFocus(false);
  engine_->AppPause(true);
  EXPECT_EQ(engine::Files::ReadText(GameConfig::path()).value_or(""), file);

  Launch();
  // The untouched file still loads normally afterwards.
  EXPECT_EQ(GameData::gameProperties["Hexagon"].score, 120);
}

TEST_F(GameManagerTest, TheTutorialRestoresTheBoardWithoutChangingStateAndItsMoveLeadsIntoPlay) {
  Launch();
  GameData::gameProperties["Hexagon"] = Record({{0, 0, 3}, {1, 1, 5}}, {2}, 70, 300);
  Choose();
  manager->Pause();
  manager->GoHome();

  // The trigger changes the state, and the call below then restores the board without sending
  // another one.
  manager->stateMachine.SetTrigger(Trigger::Tutorial);
  ASSERT_EQ(Now(), State::TUTORIAL);
  manager->Tutorial();
  EXPECT_TRUE(Logged("Tutorial: Hexagon"));
  EXPECT_EQ(Now(), State::TUTORIAL);
  EXPECT_EQ(CellValueAt(1, 1), 5);

  // The tutorial board is not written into its record.
  GameData::gameProperties["Hexagon"].cells.clear();
  // The two restored cells are on the board, so a save that copied it would fill the cleared
  // record again.
  manager->SaveGameProgress();
  EXPECT_TRUE(GameData::gameProperties["Hexagon"].cells.empty());

  manager->Play();
  EXPECT_EQ(Now(), State::IN_GAME);
}

TEST_F(GameManagerTest, SoundsFollowTheGame) {
  SoundManager& sound = Make("Sound").AddComponent<SoundManager>();
  // These clips have a hundred times the samples of the one in the restart test, because they must
  // still be playing when they are checked after several frames.
  const engine::AudioClip track("track", std::vector<std::int16_t>(44100, 0));
  const engine::AudioClip lost("lost", std::vector<std::int16_t>(44100, 0));
  const engine::AudioClip click("click", std::vector<std::int16_t>(44100, 0));
  sound.music = {&track};
  manager->gameOver = &lost;
  manager->buttonSfx = &click;
  Launch();
  ASSERT_TRUE(sound.musicSource->isPlaying());
  Choose();

  // Asks for both the clip and active playback, since a source can hold a clip without playing it.
  const auto playing = [&](const engine::AudioClip& clip) {
    for (const engine::AudioSource* source : sound.Sources())
      if (source->clip() == &clip && source->isPlaying()) return true;
    return false;
  };
  manager->ButtonsSfx();
  EXPECT_TRUE(playing(click));
  // No frames run after this call, so the music has to stop and the losing sound start at once,
  // ahead of the delayed change of state.
  manager->GameOver();
  EXPECT_FALSE(sound.musicSource->isPlaying());
  EXPECT_TRUE(playing(lost));
  EXPECT_EQ(sound.Sources().back()->pitch(), 1.f);
}

}  // namespace
}  // namespace Zellory

/*
 * Plays one random session of the game and tests its rules as it goes. Run prepares an empty data
 * folder, launches the app, then alternates Step and Check until the steps are used up or a rule
 * breaks. Step picks an action and writes it as driver lines, which Do carries out while running
 * engine frames. The choices draw from one seeded generator, so adding, dropping or reordering a
 * draw changes what a seed plays from there on. Several checks compare with what an earlier check
 * remembered, such as the purse or the number of stuck steps.
 */
#include "app/ExplorerSession.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "actions/QueueCellController.h"
#include "actions/TutorialEntry.h"
#include "app/GameCommands.h"
#include "app/ScriptDriver.h"
#include "app/SimulatedGame.h"
#include "app/TreeDump.h"
#include "board/ButtonController.h"
#include "board/GameController.h"
#include "board/model/FieldLayout.h"
#include "data/BoardTable.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/Spend.h"
#include "flow/GameManager.h"
#include "hud/GameOverUI.h"
#include "platform/core/Camera.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/EventSystem.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"

namespace Zellory {

namespace {

// Without a control to tap or a piece to drag for this many steps the session presses the back key;
// some steps later still nothing is the dead end.
constexpr int backAfterStuck = 6;
// Counted from the same start as backAfterStuck: the back key is pressed after stuck checks 6 to
// 14, nine times in all, and the 15th stuck check in a row is the failure.
constexpr int stuckLimit = 14;
// The game is lost 0.6 s after its board fills; a full board left uncovered longer is never lost.
constexpr std::uint64_t fullBoardFrames = 90;

// The advert network's moods: no adverts, failures, quick adverts closed early, videos that fail.
constexpr std::array<std::string_view, 5> advertModes{"empty", "fail", "fill,latency=0.2,seconds=1,close=0.5",
                                                      "fill,video=fail", "fill,interstitial=empty,latency=0.1"};
constexpr std::array<std::string_view, 6> waits{"0", "0.1", "0.2", "0.4", "0.7", "1.2"};
constexpr std::array<int, 4> coinPurses{0, 60, 150, 1000};
// What a player reaches for in the moment a board fills.
constexpr std::array<std::string_view, 6> raceControls{"/ShopButton",   "/SpinButton", "/PauseButton",
                                                       "/HammerButton", "/UndoButton", "/BinButton"};
// Controls that buy, reward, use or give back (a held booster put down by leaving the game) coins or
// stocks, matched in their path; any other tap leaves both as they are.
constexpr std::array<std::string_view, 14> purseControls{"Shop",     "Coins",   "Hammer", "Undo", "Bin",
                                                         "Use",      "Watch",   "Video",  "Spin", "Continue",
                                                         "GameOver", "Restart", "Home",   "Buy"};
// A pending reward or count-up ends within this many quiet checks.
constexpr int settledAfter = 3;

// What a tap hits may be a child of the control, whose path begins with the control's own path;
// such a hit still counts as reaching the control.
bool Covers(const std::string& path, const std::string& hit) { return hit.starts_with(path); }

}  // namespace

ExplorerSession::ExplorerSession(std::uint64_t seed, int steps, std::filesystem::path dataDir)
    : seed_(seed), steps_(steps), dataDir_(std::move(dataDir)), random_(seed) {
  options_.headless = true;
  options_.seed = seed;
  options_.dataDir = dataDir_.string();
  // The first draw of the generator. Each Launch passes these options again, so a relaunch is
  // given this mode even if an ads line changed it in between.
  options_.ads = std::string(advertModes[std::size_t(Pick(0, int(advertModes.size()) - 1))]);
}

ExplorerSession::~ExplorerSession() {
  // The app goes before its folder, so that whatever it still does while closing does not meet a
  // deleted folder or leave a new one behind.
  app_.reset();
  // With an error code remove_all reports a failed delete instead of throwing, which in a
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

ExplorerSession::Outcome ExplorerSession::Run() {
  outcome_ = {};
  outcome_.seed = seed_;
  // Files left by an earlier run in the same folder would give the session progress that its seed
  // did not produce.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::Log::SetEcho(false);
  // Entries that start with # note how the session was set up; the others are what Step did.
  outcome_.steps.push_back("# ads " + options_.ads);
  // Written ahead of Launch, so the boards are in place when the app starts.
  if (Pick(0, 1) == 1) WriteNearlyFullBoards();
  Launch();
  const int coins = coinPurses[std::size_t(Pick(0, int(coinPurses.size()) - 1))];
  GameData::coins(coins);
  outcome_.steps.push_back("# coins " + std::to_string(coins));
  if (Pick(0, 2) == 0) {
    for (const BoosterItem item : boosterItems) GameData::Stock(item, 0);
    outcome_.steps.push_back("# no free boosters");
  }
  // Log lines from the launch and the coins and stocks set above are not faults. The log starts
  // empty, and with a null purse the first CheckPurse has nothing to compare and just remembers
  // what it finds.
  engine::Log::Clear();
  purse_ = nullptr;
  cause_.clear();
  settledChecks_ = 0;
  // Stops at the first fault, so the last entry of steps is the action after which it showed.
  for (int k = 0; k < steps_ && !outcome_.failure; ++k) {
    Step();
    outcome_.failure = Check();
  }
  return outcome_;
}

// Every board of the saved file one or two positions from full, with values that leave a piece
// somewhere to go: the next placement often fills the board. One board keeps a bot's game as its best,
// for the main screen to offer watching it.
void ExplorerSession::WriteNearlyFullBoards() {
  nlohmann::json file = nlohmann::json::object();
  const std::size_t watched = std::size_t(Pick(0, int(BoardTable::count) - 1));
  for (const BoardTable::Row& row : BoardTable::rows) {
    const Grid<int> layout = FieldLayout::Parse(row.layout);
    std::vector<std::array<int, 2>> positions;
    for (std::size_t i = 0; i < layout.size(); ++i)
      for (std::size_t j = 0; j < layout[i].size(); ++j)
        if (layout[i][j] == 1) positions.push_back({int(i), int(j)});
    std::shuffle(positions.begin(), positions.end(), random_);
    const std::size_t free = std::size_t(Pick(1, 2));
    nlohmann::json cells = nlohmann::json::array();
    // The shuffled positions before index free stay empty. The values run from 1 to 6: position
    // (2, 1) gets 1 + 7 % 6 = 2. Positions one apart in i, in j or in both never share a value,
    // because i * 3 + j then differs by 1, 2, 3 or 4 and not by a multiple of 6, so the board does
    // not start with equal neighbours.
    for (std::size_t k = free; k < positions.size(); ++k)
      cells.push_back(
          {{"i", positions[k][0]}, {"j", positions[k][1]}, {"v", 1 + (positions[k][0] * 3 + positions[k][1]) % 6}});
    file[std::string(row.key)] = {{"score", Pick(0, 500)}, {"topScore", 600}, {"undo", 0},
                                  {"hummer", 0},           {"bin", 0},        {"cells", cells},
                                  {"next", {Pick(1, 3)}}};
    if (&row == &BoardTable::rows[watched]) {
      SimulatedGame best(watched, random_(), false);
      best.Play();
      file[std::string(row.key)]["bestRecord"] = best.record().Text();
    }
  }
  // Only the file name of the configured path is used, which puts the file in the session's own
  // folder. The unnamed stream closes at the end of the statement, so the file is complete before
  // the app starts.
  std::ofstream(dataDir_ / std::filesystem::path(GameConfig::path()).filename()) << file.dump();
  outcome_.steps.push_back("# boards one piece from full");
}

void ExplorerSession::Launch() {
  // Without this the assignment below would build the new app while the old one still lives.
  app_.reset();
  // As in a new process: no records in memory, a new run.
  GameData::gameProperties.clear();
  // A static count outlives the app object and would otherwise carry over into the new run.
  GameOverUI::levelCount = 0;
  app_ = std::make_unique<App>(options_, sink_);
  Do({"frames 2"});
}

// Quits the app as a player would, starts it again and compares the progress before and after. It
// returns nothing: a fault waits in relaunchFault_ until the Check that follows the step reports
// it.
void ExplorerSession::Relaunch() {
  // The Quit button has already asked the loop to stop; the headless run then saves as at quitting.
  app_->engine().AppQuit();
  nlohmann::json before = Progress();
  // A spend still held (an armed hammer, a purchase not yet settled by a save) is given up at
  // quitting: the relaunched game has its coins and stocks as before it.
  const bool held = engine::Preferences::Holding();
  // CheckLog also empties the log, so faults logged while quitting are kept apart from those of
  // the new launch, which the next Check finds by itself.
  if (const auto fault = CheckLog()) relaunchFault_ = "quitting: " + *fault;
  Launch();
  nlohmann::json after = Progress();
  if (held)
    for (nlohmann::json* progress : {&before, &after}) progress->erase("coins"), progress->erase("boosters");
  // A fault from quitting came first and is kept; the comparison does not replace it.
  if (!relaunchFault_.empty() || before == after) return;
  std::string what;
  for (const char* part : {"coins", "boosters"})
    if (before.value(part, nlohmann::json()) != after.value(part, nlohmann::json())) what = part;
  // A board missing after the relaunch reads as null and so differs. Each difference overwrites
  // what, so the message names the last one found, and the dumps show the rest.
  for (const auto& [key, board] : before["boards"].items())
    if (after["boards"].value(key, nlohmann::json()) != board) what = "board " + key;
  // The loop above goes through the boards saved before; this one finds boards that exist only
  // after the relaunch.
  for (const auto& [key, board] : after["boards"].items())
    if (!before["boards"].contains(key)) what = "board " + key;
  relaunchFault_ = "the relaunched game does not hold what was saved (" + what + "): before " + before.dump() +
                   ", after " + after.dump();
}

// Builds a snapshot that can be compared with ==, used around a relaunch and during a replay.
nlohmann::json ExplorerSession::Progress() const {
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [key, record] : GameData::gameProperties) {
    // A record with neither cells nor a best score is left out, so a blank board equals one that
    // has no record at all. The tutorial's board is not counted as progress.
    if (key == TutorialEntry::boardKey || (record.cells.empty() && record.topScore == 0)) continue;
    std::vector<std::array<int, 3>> cells;
    for (const CellProperties& c : record.cells) cells.push_back({c.i, c.j, c.value});
    // Sorted because the order in which a record lists its cells carries no meaning and must not
    // show up as a difference.
    std::sort(cells.begin(), cells.end());
    boards[key] = {{"cells", cells},
                   {"next", record.nextCells},
                   {"score", record.score},
                   {"best", record.topScore},
                   {"levels", {record.undoLevel, record.hummerLevel, record.binLevel}}};
  }
  nlohmann::json stocks = nlohmann::json::object();
  for (const BoosterItem item : boosterItems) stocks[std::string(EnumName(item))] = GameData::Stock(item);
  return {{"boards", boards}, {"coins", GameData::coins()}, {"boosters", stocks}};
}

void ExplorerSession::Do(const std::vector<std::string>& lines) {
  ScriptDriver& driver = app_->driver();
  for (const std::string& line : lines) {
    driver.RunLine(line);
    // One line may take many frames. The driver gets its turn before each engine frame, until it
    // has nothing left to do or the game asks to quit.
    while (!driver.idle() && !app_->engine().quitRequested()) {
      driver.BeforeFrame();
      app_->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
    }
    // The remaining lines are dropped after a quit; Step sees the same request and relaunches.
    if (app_->engine().quitRequested()) break;
  }
  // The driver's output is not read here; emptying the stream keeps it from growing through the
  // session.
  sink_.str("");
}

void ExplorerSession::Step() {
  // True only if the step just before was a placed piece; steps still ends with that entry because
  // this step has not added its own yet.
  const bool afterPlace = !outcome_.steps.empty() && outcome_.steps.back().starts_with("place");
  std::vector<std::string> lines;
  // Of 100 rolls, 42 tap, 24 place a piece, 10 press back, 10 only wait, 6 send the app away and
  // back, 3 change the adverts and 5 relaunch. The fixed 70 lies in the back key's range of 66 to
  // 75.
  const int roll = stuckSteps_ >= backAfterStuck ? 70 : Pick(0, 99);
  if (roll < 42) {
    lines.push_back(TapSomething(afterPlace && Pick(0, 1) == 0));
  } else if (roll < 66) {
    const auto place = PlacePiece();
    // With no piece to place the step becomes a tap, so the roll is not wasted.
    lines.push_back(place ? *place : TapSomething(false));
  } else if (roll < 76) {
    lines.push_back("key back");
  } else if (roll < 86) {
    // only the wait
  } else if (roll < 92) {
    if (Pick(0, 1) == 0)
      lines = {"app pause", "wait 0.2", "app resume"};
    else
      lines = {"app focus-lost", "wait 0.2", "app focus-gained"};
  } else if (roll < 95) {
    lines.push_back("ads " + std::string(advertModes[std::size_t(Pick(0, int(advertModes.size()) - 1))]));
  } else {
    outcome_.steps.push_back("relaunch");
    // Giving up a held spend changes coins or stocks, which CheckPurse would report without a
    // cause. Holding is asked before Relaunch, since quitting ends the hold.
    if (engine::Preferences::Holding()) cause_ = "relaunch giving up a held spend";
    Relaunch();
    return;
  }
  // Right after a piece lands the wait is short, so the next step falls in the moment before the end.
  const int longest = lines.size() == 1 && lines[0].starts_with("place") ? 2 : int(waits.size()) - 1;
  lines.push_back("wait " + std::string(waits[std::size_t(Pick(0, longest))]));
  // The whole step becomes one entry, such as "key back; wait 0.4".
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  outcome_.steps.push_back(text);
  // Must come before Do: the raycast has to see the screen as the tap will find it, not as the tap
  // leaves it.
  NoteCause(lines[0]);
  Do(lines);
  // A tap or the back key may have led to quitting. The session goes on in a new app, and the
  // extra entry records the restart.
  if (app_->engine().quitRequested()) {
    outcome_.steps.push_back("relaunch");
    if (engine::Preferences::Holding()) cause_ = "relaunch giving up a held spend";
    Relaunch();
  }
}

void ExplorerSession::NoteCause(const std::string& line) {
  float x = 0, y = 0;
  if (line.starts_with("place") || line.starts_with("key back")) {
    // A placed piece and the back key count as a possible cause whatever they lead to; a tap has
    // to hit a control from purseControls.
    cause_ = line;
  } else if (std::sscanf(line.c_str(), "tap %f %f", &x, &y) == 2) {
    const engine::SceneObject* hit = app_->engine().events().RaycastUI(engine::Camera::CanvasToScreen({x, y}));
    if (!hit) return;
    const std::string path = hit->Path();
    // A tap that matches no name leaves an earlier cause standing, since that one's effect may
    // still be on its way.
    for (std::string_view name : purseControls)
      if (path.find(name) != std::string::npos) cause_ = line + " on " + path;
  }
}

// Sorts the interactable controls into three lists and taps one at random: any holds them all,
// reachable those that a tap at their position really hits, and racing the reachable ones named in
// raceControls.
std::string ExplorerSession::TapSomething(bool race) {
  // Held for the whole method because the three lists point into it.
  const nlohmann::json tree = TreeDump::Json(app_->engine())["tree"];
  std::vector<const nlohmann::json*> reachable;
  std::vector<const nlohmann::json*> any;
  std::vector<const nlohmann::json*> racing;
  for (const nlohmann::json& o : tree) {
    if (!o.value("interactable", false)) continue;
    any.push_back(&o);
    const engine::SceneObject* hit =
        app_->engine().events().RaycastUI(engine::Camera::CanvasToScreen({o["x"].get<float>(), o["y"].get<float>()}));
    const std::string path = o["path"].get<std::string>();
    if (!hit || !Covers(path, hit->Path())) continue;
    reachable.push_back(&o);
    for (std::string_view name : raceControls)
      if (path.ends_with(name)) racing.push_back(&o);
  }
  // Outside a race nine picks in ten take a reachable control. The tenth draws from all of them,
  // so a tap also lands where something covers a control.
  const std::vector<const nlohmann::json*>& from =
      race && !racing.empty() ? racing : (!reachable.empty() && Pick(0, 9) > 0 ? reachable : any);
  // With no control at all it taps a random point, x up to 1080 and y up to 1920.
  if (from.empty()) return "tap " + std::to_string(Pick(0, 1080)) + " " + std::to_string(Pick(0, 1920));
  const nlohmann::json& o = *from[std::size_t(Pick(0, int(from.size()) - 1))];
  char line[64];
  // NoteCause reads this form back with sscanf, so the two must change together.
  std::snprintf(line, sizeof line, "tap %.1f %.1f", o["x"].get<double>(), o["y"].get<double>());
  return line;
}

// Returns nothing unless a game or the tutorial is on, a piece waits in the queue and the board
// shows a position to aim at.
std::optional<std::string> ExplorerSession::PlacePiece() {
  const GameSceneRefs& game = app_->game();
  const State state = game.manager.CurrentState();
  if ((state != State::IN_GAME && state != State::TUTORIAL) || game.board.nextCells().empty()) return std::nullopt;
  std::vector<std::array<int, 2>> tiles;
  std::vector<std::array<int, 2>> free;
  for (int i = 0; i < game.board.width(); ++i)
    for (int j = 0; j < game.board.height(); ++j)
      if (const auto* tile = game.board.TileAt(i, j); tile && tile->gameObject().activeInHierarchy()) {
        // Taken positions stay in the list: three picks in ten draw from all tiles, so pieces are
        // also dropped where a cell already lies.
        tiles.push_back({i, j});
        if (!game.board.CellAt(i, j)) free.push_back({i, j});
      }
  if (tiles.empty()) return std::nullopt;
  // Mostly onto a free position: on a board one piece from full that is the move that fills it.
  const std::vector<std::array<int, 2>>& from = !free.empty() && Pick(0, 9) < 7 ? free : tiles;
  std::array<int, 2> at = from[std::size_t(Pick(0, int(from.size()) - 1))];
  // In the tutorial two picks in three aim at this position, the rest at the random one drawn
  // above.
  if (state == State::TUTORIAL && Pick(0, 2) > 0) at = {1, 4};
  return "place " + std::to_string(at[0]) + " " + std::to_string(at[1]);
}

// Counts what the player could do now: controls that a tap would reach, and one more if a piece
// can be dragged. A covered control does not count, by the same test as in TapSomething.
int ExplorerSession::WaysOn() {
  const nlohmann::json tree = TreeDump::Json(app_->engine())["tree"];
  int ways = 0;
  for (const nlohmann::json& o : tree) {
    if (!o.value("interactable", false)) continue;
    const engine::SceneObject* hit =
        app_->engine().events().RaycastUI(engine::Camera::CanvasToScreen({o["x"].get<float>(), o["y"].get<float>()}));
    if (hit && Covers(o["path"].get<std::string>(), hit->Path())) ++ways;
  }
  const GameSceneRefs& game = app_->game();
  const State state = game.manager.CurrentState();
  // Without a game canvas nothing blocks input, so null counts as open.
  const bool input = !game.ui.gameCanvas || game.ui.gameCanvas->interactable;
  if ((state == State::IN_GAME || state == State::TUTORIAL) && input && !game.board.nextCells().empty()) ++ways;
  return ways;
}

std::optional<std::string> ExplorerSession::CheckLog() {
  std::optional<std::string> fault;
  for (const engine::LogLine& line : engine::Log::Recent(engine::Log::capacity)) {
    // Leaving out the first letter matches both "Exception" and "exception".
    const bool bad = line.level == engine::LogLevel::Error || line.text.find("xception") != std::string::npos ||
                     line.text.find("trigger!") != std::string::npos || line.text.find("dropped") != std::string::npos;
    if (bad && !fault) fault = "logged: " + line.text;
  }
  // Emptied after each look, also after a fault, so a line is judged once and the next call sees
  // only newer ones.
  engine::Log::Clear();
  return fault;
}

std::optional<std::string> ExplorerSession::Check() {
  if (auto fault = CheckLog()) return fault;
  if (!relaunchFault_.empty()) return relaunchFault_;
  const GameSceneRefs& game = app_->game();
  const nlohmann::json s = GameCommands::State(game);
  const std::string state = s["state"].get<std::string>();
  if (s["coins"].get<int>() < 0) return "coins below 0";
  for (const auto& [name, stock] : s["boosters"].items())
    if (stock.get<int>() < 0) return name + " stock below 0";
  // Runs once in a check, because it replaces the remembered purse and counts quiet checks.
  if (auto fault = CheckPurse(s)) return fault;
  // The first check in a replay takes the snapshot and later ones compare with it; any other state
  // drops it, so the next replay starts afresh.
  if (state != "REPLAY")
    watched_ = nullptr;
  else if (watched_.is_null())
    watched_ = Progress();
  else if (Progress() != watched_)
    return "watching a game changed the player's progress: " + watched_.dump() + " became " + Progress().dump();
  if (s["hammerMode"].get<bool>() && (state == "MAIN_MENU" || state == "GAME_OVER" || state == "TUTORIAL"))
    return "a hammer is still armed in " + state;

  // Merging cells, a popup or an advert may rightly hold up the end of the game, so with any of
  // them the board does not count as full.
  const bool full = s["fieldCells"].get<int>() > 0 && s["cellsOnField"] == s["fieldCells"] &&
                    !s["isCombining"].get<bool>() && state == "IN_GAME" && s["popup"].is_null() &&
                    s["ads"]["onScreen"] == "none";
  const std::uint64_t now = engine::GameTime::frameCount();
  // Leaving the full state resets the wait. A board first seen full at frame 1000 may still be so
  // at frame 1090; a check at 1091 or later fails.
  if (!full)
    fullSince_ = -1;
  else if (fullSince_ < 0)
    fullSince_ = long(now);
  else if (now - std::uint64_t(fullSince_) > fullBoardFrames)
    return "a full board stays in play without the game-over screen";

  // A single way on sets the count back to 0, so only an unbroken run of stuck steps leads to the
  // failure.
  stuckSteps_ = WaysOn() == 0 ? stuckSteps_ + 1 : 0;
  if (stuckSteps_ > stuckLimit)
    return "no way on: nothing to tap and no piece to drag for " + std::to_string(stuckSteps_) + " steps in " + state +
           (s["popup"].is_null() ? "" : " under " + s["popup"].get<std::string>());
  return std::nullopt;
}

std::optional<std::string> ExplorerSession::CheckPurse(const nlohmann::json& s) {
  const nlohmann::json purse = {{"coins", s["coins"]}, {"boosters", s["boosters"]}};
  const nlohmann::json& ads = s["ads"];
  // While any of these is open, coins or stocks may still change because of something done
  // earlier.
  const bool pending = !s["popup"].is_null() || ads["onScreen"] != "none" || ads["_isPlayingVideo"].get<bool>() ||
                       ads["_hasReward"].get<bool>() || s["isCombining"].get<bool>() || s["spinTurning"].get<bool>() ||
                       Spend::Open() > 0;
  const bool changed = !purse_.is_null() && purse != purse_;
  // A change is a fault only when no cause is noted. With one it passes, even if it arrives
  // several checks after the tap.
  if (changed && cause_.empty())
    return "coins or stocks changed with nothing bought, rewarded or used since they settled: " + purse_.dump() +
           " became " + purse.dump();
  // Suppose a tap on a shop control is followed by a change at the next check: the count is 0
  // there, then 1, 2 and 3 over three quiet checks. At 3 the cause is forgotten, and a later
  // change needs a new one.
  settledChecks_ = pending || changed ? 0 : settledChecks_ + 1;
  if (settledChecks_ >= settledAfter) cause_.clear();
  // Remembered while something is pending too, so each check compares with the one just before it.
  purse_ = purse;
  return std::nullopt;
}

}  // namespace Zellory

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/GameCommands.h"
#include "app/GreedyPolicy.h"
#include "app/MoveSimulator.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "app/StopSignals.h"
#include "board/BoardRecord.h"
#include "board/GameController.h"
#include "board/HexagonController.h"
#include "board/model/GameReplay.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SaveProgressManager.h"
#include "data/SavedFileCheck.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game is played in a child process, which a kill stops at a random moment. The same seed and the
// same steps play the same game, so a child that is not killed tells which states the killed one went
// through. `make soak` sets ZELLORY_CRASH_ROUNDS to run hundreds of kills.
constexpr int stepsPerRound = 6;
constexpr int defaultRounds = 30;
constexpr std::uint64_t gameSeed = 23;
constexpr unsigned killSeed = 4242;
constexpr int startingCoins = 1'000'000;  // enough for every bin of a soak

long long Micros(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

int Rounds() {
  const char* rounds = std::getenv("ZELLORY_CRASH_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : defaultRounds;
}

std::string SavedGames(const fs::path& folder) { return (folder / "jsonData.txt").string(); }
std::string PreferencesFile(const fs::path& folder) { return (folder / "preferences.sqlite").string(); }

// The Hexagon board in the saved-game file; null when there is none. Its game record is left out:
// whether a board is settled does not depend on it, and a record that does not play to its board is
// dropped at the next launch while the board stays.
json HexagonOnDisk(const fs::path& folder) {
  const std::optional<std::string> text = engine::Files::ReadText(SavedGames(folder));
  if (!text) return nullptr;
  json document = json::parse(*text, nullptr, false);
  if (!document.is_object() || !document.contains("Hexagon")) return nullptr;
  document["Hexagon"].erase("record");
  return document["Hexagon"];
}

// Set in a child by SIGUSR1: the app loses focus at the next frame (the parent then kills it).
volatile std::sig_atomic_t focusLost = 0;

// The game of one child: launch, open the Hexagon board, then steps of a piece placed at a random free
// position or a bin bought, each left to settle. After every step the save is waited for and the
// state on disk is reported as one JSON line on `report` (step -1 is the state after the launch).
class Player {
 public:
  Player(const fs::path& folder, int report) : report_(report) {
    engine::Log::SetEcho(false);
    Zellory::Options options;
    options.headless = true;
    options.seed = gameSeed;
    options.dataDir = folder.string();
    app_ = std::make_unique<Zellory::App>(options, out_);
    // SIGTERM and SIGINT save and end the run as the program does; SIGUSR1 takes the focus away.
    Zellory::StopSignals::Install();
    std::signal(SIGUSR1, [](int) { focusLost = 1; });
  }

  [[noreturn]] void Play(int steps) {
    Run("wait 0.5");
    // A first launch offers the privacy policy, then the tutorial: agree, and skip it. A launch
    // killed before the tutorial was answered offers it again.
    if (TapNamed("AgreeButton")) Run("wait 0.5");
    if (TapNamed("SkipButton")) Run("wait 0.5");
    Run("tap 210 1300");
    Run("wait 3");
    CloseHelp();
    Report(-1);
    std::mt19937 random(gameSeed);
    for (int step = 0; step < steps; ++step) {
      const json state = Zellory::GameCommands::State(app_->game());
      if (state["state"] == "GAME_OVER") {
        TapNamed("RestartButton");
        Run("wait 2");
        CloseHelp();
      } else if (random() % 2 == 0) {
        Run("tap 950 250");  // the bin: the first is free, then it costs coins
      } else {
        Place(state["grid"], random);
      }
      Settle();
      Report(step);
    }
    ::_exit(0);
  }

 private:
  void Run(const std::string& line) {
    app_->driver().RunLine(line);
    while (!app_->driver().idle()) {
      app_->driver().BeforeFrame();
      app_->engine().Frame(engine::HeadlessBackend::frameSeconds, false);
      if (focusLost == 1) {
        focusLost = 2;
        app_->engine().AppFocus(false);
      }
      if (app_->StopOnSignal()) {
        Zellory::GameManager::instance->saveManager->Flush();
        ::_exit(0);
      }
    }
  }

  // The help popup comes up over the first new game only.
  void CloseHelp() {
    const json screens = Zellory::GameCommands::State(app_->game())["screens"];
    if (std::find(screens.begin(), screens.end(), "help") == screens.end()) return;
    Run("key back");
    Run("wait 1");
  }

  // Waits until the step's merges and boosters are over (long chains take seconds), so each step
  // ends in one settled state.
  void Settle() {
    constexpr int mostSlices = 40;
    Run("wait 1.2");
    const Zellory::GameController& board = app_->game().board;
    for (int slice = 0; slice < mostSlices && (board.isCombiningCell() || board.isSpawning()); ++slice)
      Run("wait 0.25");
    Run("wait 0.5");
  }

  // A free position drawn at random among those where the piece, as it is turned now, merges most:
  // moves in flight end in merges often, so stops come in the middle of them.
  void Place(const json& grid, std::mt19937& random) {
    const Zellory::GameController& board = app_->game().board;
    const std::deque<Zellory::HexagonController*>& piece = board.nextCells();
    if (piece.empty()) return;
    int turned = 0;
    if (piece.size() > 1) {
      const engine::Vec3 d = piece[1]->transform().position() - piece[0]->transform().position();
      turned = Zellory::GreedyPolicy::Turns(d.x, d.y);
    }
    Zellory::MoveSimulator now(board.board().values(), board.rules());
    std::vector<std::pair<int, int>> best;
    int most = -1;
    for (std::size_t i = 0; i < grid.size(); ++i)
      for (std::size_t j = 0; j < grid[i].size(); ++j) {
        if (grid[i][j] != 0) continue;
        const Zellory::Coords at{int(i), int(j)};
        std::vector<std::pair<Zellory::Coords, int>> hexes{{at, piece[0]->CellValue()}};
        if (piece.size() > 1) {
          const std::optional<Zellory::Coords> second =
              Zellory::GreedyPolicy::Second(board.board().values(), at, turned);
          if (!second) continue;
          hexes.push_back({*second, piece[1]->CellValue()});
        }
        const int merges = now.Try(hexes).merges;
        if (merges > most) best.clear();
        if (merges >= most) {
          most = merges;
          best.emplace_back(int(i), int(j));
        }
      }
    if (best.empty()) return;
    const auto [i, j] = best[random() % best.size()];
    Run("place " + std::to_string(i) + " " + std::to_string(j));
  }

  bool TapNamed(const std::string& name) {
    out_.str("");
    Run("tree");
    const json tree = json::parse(out_.str())["tree"];
    for (const json& o : tree)
      if (o["path"].get<std::string>().ends_with("/" + name) && o.value("interactable", false)) {
        Run("tap " + std::to_string(o["x"].get<double>()) + " " + std::to_string(o["y"].get<double>()));
        return true;
      }
    return false;
  }

  void Report(int step) {
    Zellory::GameManager::instance->saveManager->Flush();
    const json line = {{"step", step},
                       {"record", HexagonOnDisk(Folder())},
                       {"coins", Zellory::GameData::coins()},
                       {"bin", engine::Preferences::GetInt("Bin", 1)},
                       {"at", Micros(std::chrono::steady_clock::now())}};
    const std::string text = line.dump() + "\n";
    if (::write(report_, text.data(), text.size()) != ssize_t(text.size())) ::_exit(3);
  }

  static fs::path Folder() { return fs::path(Zellory::GameConfig::path()).parent_path(); }

  int report_;
  std::ostringstream out_;
  std::unique_ptr<Zellory::App> app_;
};

struct Child {
  pid_t pid = -1;
  int report = -1;
};

Child StartPlayer(const fs::path& folder, int steps) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    Player(folder, pipe[1]).Play(steps);
  }
  ::close(pipe[1]);
  return {pid, pipe[0]};
}

// Reads the child's reports into `text` until the one of `step` has come (or the child has ended).
void ReadUntilStep(int fd, int step, std::string& text) {
  const std::string mark = "\"step\":" + std::to_string(step) + "}";
  char buffer[4096];
  for (ssize_t n; text.find(mark) == std::string::npos && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, std::size_t(n));
}

std::vector<json> ReadReports(int fd, std::string text = {}) {
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  ::close(fd);
  std::vector<json> reports;
  std::istringstream lines(text);
  // A line cut by the kill is not a report.
  for (std::string line; std::getline(lines, line);)
    if (json report = json::parse(line, nullptr, false); !report.is_discarded()) reports.push_back(report);
  return reports;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    folder = fs::temp_directory_path() / ("zellory_crash_" + std::to_string(::getpid()));
    reference = folder.string() + "_reference";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(engine::Preferences::Open(PreferencesFile(folder)));
    engine::Preferences::SetInt("coins", startingCoins);
    engine::Preferences::Close();
  }
  void TearDown() override {
    engine::Preferences::Close();
    fs::remove_all(folder);
    fs::remove_all(reference);
  }

  // What a copy of the folder goes through when it is not killed.
  std::vector<json> ReferenceRun() {
    fs::remove_all(reference);
    fs::copy(folder, reference, fs::copy_options::recursive);
    const Child child = StartPlayer(reference, stepsPerRound);
    std::vector<json> reports = ReadReports(child.report);
    const int status = Wait(child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return reports;
  }

  // The files load as the game wrote them: no part dropped, no damaged store.
  void ExpectCleanFiles() {
    Zellory::GameData::gameProperties.clear();
    engine::Log::Clear();
    {
      Zellory::SaveProgressManager loader;
      loader.Decode(SavedGames(folder));
      EXPECT_FALSE(Zellory::SavedFileCheck::NeedsBackup(SavedGames(folder)));
    }
    ExpectRecordPlaysToItsBoard();
    EXPECT_TRUE(engine::Preferences::Open(PreferencesFile(folder)));
    EXPECT_FALSE(fs::exists(PreferencesFile(folder) + ".corrupt"));
    for (const auto& line : engine::Log::Recent()) ADD_FAILURE() << line.text;
  }

  // The saved game's record, replayed from its seed, ends on the board and piece saved beside it.
  static void ExpectRecordPlaysToItsBoard() {
    const auto saved = Zellory::GameData::gameProperties.find("Hexagon");
    if (saved == Zellory::GameData::gameProperties.end() || saved->second.record.empty()) return;
    std::string why;
    std::optional<Zellory::GameRecord> record = Zellory::GameRecord::FromText(saved->second.record, why);
    ASSERT_TRUE(record) << why;
    Zellory::GameReplay replay(*record);
    ASSERT_TRUE(replay.Finish()) << replay.error();
    const Zellory::Board::Record board = Zellory::BoardRecord::Of(saved->second);
    const Zellory::Board::Record replayed = replay.board().Snapshot();
    EXPECT_TRUE(replayed.cells == board.cells && replayed.next == board.next)
        << "the record does not play to the saved board: " << saved->second.record;
  }

  fs::path folder;
  fs::path reference;
};

TEST_F(CrashSafetyTest, AKillAtAnyMomentLosesAtMostTheMoveInFlightAndNeverCoinsWithoutTheirBooster) {
  std::mt19937 moments(killSeed);
  const int rounds = Rounds();
  int killedMidPlay = 0;
  int unsettled = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const json before = HexagonOnDisk(folder);
    const long long started = Micros(std::chrono::steady_clock::now());
    const std::vector<json> states = ReferenceRun();
    ASSERT_EQ(states.size(), std::size_t(stepsPerRound + 1));
    ASSERT_TRUE(states.back()["record"].is_object()) << "the game never played a board";
    // Most kills come while the game plays (after its launch, known from the reference run); some
    // during the launch, and some after the run ended, so the game moves on from round to round.
    const long long launched = states.front()["at"].get<long long>() - started;
    const long long ended = states.back()["at"].get<long long>() - started;
    const long long wait = std::uniform_int_distribution<long long>(launched * 4 / 5, ended * 11 / 10)(moments);

    const Child child = StartPlayer(folder, stepsPerRound);
    std::string reported;
    if (round % 3 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
      ::kill(child.pid, SIGKILL);
    } else {
      // A stop asked by SIGTERM or SIGINT, or a focus loss followed by a kill (as phones end apps), early in a
      // step, while its move or booster plays.
      // Steps that merge (their score rises) first: a stop in the middle of a merge is the worst moment.
      const auto score = [&](std::size_t k) {
        const json& record = states[k]["record"];
        return record.is_object() ? record.value("score", 0) : 0;
      };
      std::vector<int> merging;
      for (int k = 0; k < stepsPerRound; ++k)
        if (score(std::size_t(k) + 1) > score(std::size_t(k))) merging.push_back(k);
      const int step = merging.empty() ? std::uniform_int_distribution<int>(0, stepsPerRound - 1)(moments)
                                       : merging[moments() % merging.size()];
      const long long length =
          states[std::size_t(step) + 1]["at"].get<long long>() - states[std::size_t(step)]["at"].get<long long>();
      ReadUntilStep(child.report, step - 1, reported);
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<long long>(0, length / 20)(moments)));
      if (round % 3 == 1) {
        ::kill(child.pid, round % 2 == 0 ? SIGINT : SIGTERM);
      } else {
        ::kill(child.pid, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::microseconds(length / 4));
        ::kill(child.pid, SIGKILL);
      }
    }
    const std::vector<json> landed = ReadReports(child.report, reported);
    const int status = Wait(child.pid);
    if (WIFSIGNALED(status) || (WIFEXITED(status) && landed.size() < states.size())) ++killedMidPlay;

    ExpectCleanFiles();
    const json restored = HexagonOnDisk(folder);
    const int coins = engine::Preferences::GetInt("coins");
    const int bin = engine::Preferences::GetInt("Bin", 1);
    engine::Preferences::Close();

    // The board on disk is where a settled step left it, no earlier than the last step reported saved.
    const std::size_t first = landed.empty() ? 0 : std::size_t(landed.back()["step"].get<int>() + 1);
    std::optional<std::size_t> match;
    // A bin may deal the piece it replaced; then the later of the equal states is the one on disk.
    for (std::size_t k = first; k < states.size(); ++k)
      if (states[k]["record"] == restored) match = k;
    if (!match && landed.empty() && restored == before) continue;  // killed before the launch saved
    if (!match) {
      ++unsettled;
      ADD_FAILURE() << "the board on disk is no settled state at or after step " << int(first) - 1 << ":\n"
                    << restored.dump();
      continue;
    }
    // Coins and bins spent show only together with the board that shows what they bought.
    EXPECT_GE(coins, states[*match]["coins"].get<int>()) << "coins spent for a booster the board lacks";
    EXPECT_GE(bin, states[*match]["bin"].get<int>()) << "a bin used that the board lacks";
  }
  EXPECT_GT(killedMidPlay, 0) << "no kill came while the game was playing";
  // Each kind of stop (a kill, SIGTERM or SIGINT, a focus loss then a kill) takes every third round.
  std::printf("%d rounds, %d stopped while the game played, %d unsettled boards\n", rounds, killedMidPlay, unsettled);

  // The next start removes what killed writes left behind.
  const Child last = StartPlayer(folder, 0);
  ReadReports(last.report);
  Wait(last.pid);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace

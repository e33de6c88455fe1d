/*
 * Checks how board records travel between the shared map GameData::gameProperties and the JSON
 * file at GameConfig::path(), using real files. A test fills the map or writes the file, runs
 * Decode, Save or SaveSettled with Flush, and then compares the map, the file, its .bak copies,
 * the log and the stored coins. What a load noted about a file decides whether the next save
 * copies it aside first, so Decode comes before Save wherever backups are checked. Tests of paid
 * spends read the preferences file separately, because coins in memory and coins on disk differ
 * until a board has landed.
 */
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../support/game/StoredPreferences.h"
#include "DataFixture.h"
#include "data/DataLimits.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SaveProgressManager.h"
#include "data/SavedFileCheck.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace Zellory {
namespace {

using nlohmann::json;

class SaveProgressManagerTest : public DataFixture {
 protected:
  // Joins the recent lines of one level into one string, so an empty result means nothing was
  // logged at that level and a single find searches them all.
  static std::string LogOf(engine::LogLevel level) {
    std::string text;
    for (const engine::LogLine& line : engine::Log::Recent())
      if (line.level == level) text += line.text + "\n";
    return text;
  }
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, so
  // the calling test goes on.
  static void WriteFile(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::WriteText(path, text));
  }
  // The fallback text is not valid JSON and differs from an empty string, so a missing file cannot
  // pass for an empty one or for saved records.
  static std::string ReadFile(const std::string& path) { return engine::Files::ReadText(path).value_or("<missing>"); }
  // Uses EXPECT for each field, so one run reports every field that differs instead of stopping at
  // the first.
  static void ExpectSameRecord(const SaveProgress& a, const SaveProgress& b) {
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.nextCells, b.nextCells);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.topScore, b.topScore);
    EXPECT_EQ(a.undoLevel, b.undoLevel);
    EXPECT_EQ(a.hummerLevel, b.hummerLevel);
    EXPECT_EQ(a.binLevel, b.binLevel);
  }
  // Decodes with the fixture's own manager, so a later Save in the test runs on the object that
  // read the file. That matters where the save must write back entries that never reached the
  // record map.
  void Load(const std::string& text) {
    WriteFile(GameConfig::path(), text);
    manager.Decode(GameConfig::path());
  }

  SaveProgressManager manager;
};

// Leaves the three levels at their start value of 0, and keeps score and topScore different so
// that swapping them would show.
SaveProgress ExampleHexagon() {
  SaveProgress record;
  record.cells = {{0, 3, 2}, {1, 4, 5}};
  record.nextCells = {1, 2};
  record.score = 120;
  record.topScore = 450;
  return record;
}

TEST_F(SaveProgressManagerTest, SaveWritesTheBoardLayout) {
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  manager.Save();
  // Comparing parsed values ignores spacing and member order. The three levels are expected
  // although the record never set them, so start values are written out too.
  const json expected = json::parse(R"({"Hexagon": {"score": 120, "topScore": 450, "undo": 0, "hummer": 0, "bin": 0,
      "cells": [{"i": 0, "j": 3, "v": 2}, {"i": 1, "j": 4, "v": 5}], "next": [1, 2]}})");
  const std::string text = ReadFile(GameConfig::path());
  EXPECT_EQ(json::parse(text), expected) << text;
  // The parsed comparison treats 120 and 120.0 as equal, so only the raw text can show a number
  // written in floating form. Nothing else in this record contains a dot.
  EXPECT_EQ(text.find('.'), std::string::npos) << "whole numbers only";
}

TEST_F(SaveProgressManagerTest, SaveWithNoRecordsWritesAnEmptyObject) {
  manager.Save();
  // An empty map still produces a file holding an empty object, which the loader accepts as clean.
  EXPECT_EQ(ReadFile(GameConfig::path()), "{}");
}

TEST_F(SaveProgressManagerTest, SavedRecordsLoadBackFieldByFieldInOrder) {
  SaveProgress cross;
  // The cells are out of order on purpose: (4, 1) comes before (0, 0), so a save or load that
  // sorted them would fail the vector comparison.
  cross.cells = {{4, 1, 7}, {0, 0, 1}, {2, 9, 3}, {8, 11, 30}};
  cross.nextCells = {3, 1};
  cross.score = 4;
  // The best score here and the bin level below sit exactly on their caps, which shows that both
  // upper limits are inclusive.
  cross.topScore = DataLimits::maxScore;
  cross.undoLevel = 1;
  cross.hummerLevel = 2;
  cross.binLevel = DataLimits::maxLevel;
  // A record with a best score but no cells and no queue, as a finished game leaves behind, must
  // also come back without a warning.
  SaveProgress empty;
  empty.topScore = 33;
  GameData::gameProperties["Cross"] = cross;
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  GameData::gameProperties["CustomField_6"] = empty;
  manager.Save();

  GameData::gameProperties.clear();
  // A new manager has no memory of the save above, and the map was just cleared, so whatever is
  // compared below came from the file.
  SaveProgressManager().Decode(GameConfig::path());

  // Stops the test here if a record is missing, because at() below would throw.
  ASSERT_EQ(GameData::gameProperties.size(), 3u);
  ExpectSameRecord(GameData::gameProperties.at("Cross"), cross);
  ExpectSameRecord(GameData::gameProperties.at("Hexagon"), ExampleHexagon());
  ExpectSameRecord(GameData::gameProperties.at("CustomField_6"), empty);
  EXPECT_FALSE(SavedFileCheck::NeedsBackup(GameConfig::path())) << "a file the game wrote loads cleanly";
  EXPECT_TRUE(LogOf(engine::LogLevel::Warning).empty()) << LogOf(engine::LogLevel::Warning);
}

// A score reads when it is a whole number from 0 to the cap; one that does not is dropped and noted.
TEST_F(SaveProgressManagerTest, NumbersReadOnlyAsWholeNumbersInRange) {
  struct Case {
    const char* value;
    // An empty optional marks text that must be refused.
    std::optional<int> score;
  };
  // What counts is the value, not its spelling: 120.0 and 1e2 are whole and read as 120 and 100,
  // while 12.5 is refused. Quoted text is stricter and takes plain digits only, so "120" reads but
  // "5.0" and " 5" do not. The cap itself passes and 2000000001 does not; the larger cases would
  // not even fit an int.
  const Case cases[] = {
      {"120", 120},
      {"\"120\"", 120},
      {"0", 0},
      {"120.0", 120},
      {"1e2", 100},
      {"3e3", 3000},
      {"2000000000", 2000000000},
      {"-7", {}},
      {"\"-7\"", {}},
      {"2000000001", {}},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"9999999999", {}},
      {"99999999999999999999", {}},
      {"12.5", {}},
      {"4.5", {}},
      {"1e300", {}},
      {"true", {}},
      {"null", {}},
      {"\"12a\"", {}},
      {"\"\"", {}},
      {"\" 5\"", {}},
      {"\"5.0\"", {}},
      {"[1]", {}},
      {"{}", {}},
  };
  for (const Case& c : cases) {
    SaveProgress record;
    // Without this, a warning from an earlier case could satisfy the check for the current one.
    engine::Log::Clear();
    // ParseField is called directly here, without Decode, so the test itself opens the check on
    // this path before asking NeedsBackup about it.
    SavedFileCheck::Loading(GameConfig::path());
    // Every other member is present and valid, because a missing one would also mark the file and
    // hide what the score alone did.
    manager.ParseField(json::parse(std::string(R"({"topScore": 0, "undo": 0, "hummer": 0, "bin": 0, "cells": [],
        "next": [], "score": )") + c.value +
                                   "}"),
                       record);
    // A refused score leaves the start value 0. The accepted "0" gives the same number, so only
    // the NeedsBackup check below tells the two apart.
    EXPECT_EQ(record.score, c.score.value_or(0)) << c.value;
    EXPECT_EQ(SavedFileCheck::NeedsBackup(GameConfig::path()), !c.score) << c.value;
    if (!c.score) {
      EXPECT_NE(LogOf(engine::LogLevel::Warning).find("\"score\""), std::string::npos) << c.value;
    }
  }
}

// A cell is never moved to a guessed place: one with a missing or unreadable position or value is dropped.
TEST_F(SaveProgressManagerTest, CellsAndQueuedValuesThatDoNotReadAreDropped) {
  // Valid places run from 0 to 8 for i and 0 to 11 for j, and values from 1 to 30. The cell with
  // 2.0, "3" and 1e0 reads as {2, 3, 1}; the next one names the same place with value 5 and is
  // dropped, so the first cell at a place wins. {8, 11, 30} passes on all three upper limits.
  const std::vector<CellProperties> cells = manager.ParseCell(json::parse(R"([
      {"i": 3, "v": 4}, {"j": 2, "colour": "red"}, {}, {"i": 4.5, "j": 1, "v": 2}, {"i": 1, "j": 12, "v": 2},
      {"i": 9, "j": 0, "v": 2}, {"i": 1, "j": 1, "v": 0}, {"i": 1, "j": 1, "v": 31}, {"i": -1, "j": 1, "v": 2},
      {"i": 2.0, "j": "3", "v": 1e0}, {"i": 2, "j": 3, "v": 5}, {"i": 8, "j": 11, "v": 30}])"));
  EXPECT_EQ(cells, (std::vector<CellProperties>{{2, 3, 1}, {8, 11, 30}}));
  // Survivors close up in their original order: 1, "2" and 3.0 become 1, 2, 3, with no gaps left
  // for the dropped entries.
  EXPECT_EQ(manager.ParseNextCells(json::parse(R"([1, "2", 2.5, null, true, 0, 31, 3.0])")),
            (std::vector<int>{1, 2, 3}));
}

TEST_F(SaveProgressManagerTest, MissingMembersKeepTheirStartValues) {
  SaveProgress record;
  // The unknown member "extra" does not stop the known ones from being read.
  manager.ParseField(json::parse(R"({"topScore": 9, "extra": [1, 2]})"), record);
  EXPECT_TRUE(record.cells.empty());
  EXPECT_TRUE(record.nextCells.empty());
  EXPECT_EQ(record.topScore, 9);
  EXPECT_EQ(record.score, 0);
}

// A board the game does not know (one of a newer version, say) survives every save as it was read.
TEST_F(SaveProgressManagerTest, OtherBoardNamesLoadAndAreWrittenBackAsTheyWere) {
  Load(R"({"Hexagon": {"score": 5, "topScore": 5, "undo": 0, "hummer": 0, "bin": 0, "cells": [], "next": []},
           "Mystery": {"score": 6, "shape": "star"}, "Odd": [1, 2]})");
  EXPECT_EQ(GameData::gameProperties.size(), 1u) << "no board of the game has those names";

  // Saving twice shows that the first save does not use up the unknown entries; the manager still
  // holds them for the second.
  manager.Save();
  manager.Save();
  const json saved = json::parse(ReadFile(GameConfig::path()));
  EXPECT_EQ(saved["Hexagon"]["score"], 5);
  EXPECT_EQ(saved["Mystery"], json::parse(R"({"score": 6, "shape": "star"})"));
  EXPECT_EQ(saved["Odd"], json::parse("[1, 2]"));
}

TEST_F(SaveProgressManagerTest, NoFileLoadsNothing) {
  // A missing file is the normal first launch: it logs no error, and the save that follows has
  // nothing to copy aside.
  manager.Decode(GameConfig::path());
  EXPECT_TRUE(GameData::gameProperties.empty());
  EXPECT_EQ(engine::Log::ErrorCount(), 0u);
  manager.Save();
  EXPECT_FALSE(std::filesystem::exists(GameConfig::path() + ".bak"));
}

TEST_F(SaveProgressManagerTest, ABadBoardMemberCostsOnlyItself) {
  Load(R"({
    "Cross": 5,
    "Hexagon": {"score": 10, "cells": "x", "next": [1]},
    "Square": {"score": 7, "cells": [{"i": 1, "j": 2, "v": 3}, 4, {"i": 2}], "next": {"a": 1}},
    "Triangle": {"score": 8, "cells": [{"i": 0, "j": 1, "v": 2}], "next": [2, 1]}
  })");

  // An entry that is not an object creates no record at all, rather than an empty one.
  EXPECT_EQ(GameData::gameProperties.count("Cross"), 0u);
  const SaveProgress& hexagon = GameData::gameProperties.at("Hexagon");
  EXPECT_EQ(hexagon.score, 10);
  // An unreadable cell list leaves the list empty, while the score and queue of the same board are
  // still taken.
  EXPECT_TRUE(hexagon.cells.empty());
  EXPECT_EQ(hexagon.nextCells, std::vector<int>{1});
  const SaveProgress& square = GameData::gameProperties.at("Square");
  EXPECT_EQ(square.score, 7);
  // Inside a list the damage is narrower still: the number 4 and the cell without j and v are
  // skipped, and the sound cell before them stays.
  EXPECT_EQ(square.cells, (std::vector<CellProperties>{{1, 2, 3}}));
  EXPECT_TRUE(square.nextCells.empty());
  const SaveProgress& triangle = GameData::gameProperties.at("Triangle");
  EXPECT_EQ(triangle.cells, (std::vector<CellProperties>{{0, 1, 2}}));
  EXPECT_EQ(triangle.nextCells, (std::vector<int>{2, 1}));
  // Five items are dropped above, yet four errors are expected, so a drop is not necessarily
  // logged at error level.
  EXPECT_EQ(engine::Log::ErrorCount(), 4u);
}

// A board as the game writes it, with `member` replaced (or added) by the text after the colon.
std::string Board(const std::string& member = "") {
  // Holds the members without their outer braces, so an extra one can be appended before the text
  // is wrapped at the end.
  std::string text =
      R"("score": 1, "topScore": 2, "undo": 0, "hummer": 0, "bin": 0, "cells": [{"i": 0, "j": 3, "v": 2}], "next": [1])";
  if (!member.empty()) {
    // The name keeps its opening quote and its colon, so searching for "score": cannot match
    // inside "topScore":.
    const std::string name = member.substr(0, member.find(':') + 1);
    const std::size_t at = text.find(name);
    if (at == std::string::npos) {
      text += ", " + member;
    } else {
      // The cell list has commas and braces of its own, so it ends at its first closing bracket;
      // other values end at the next comma. The last member, next, finds neither and is replaced
      // up to the end of the text. For example, "score": -1 takes the place of "score": 1 and
      // leaves the comma after it.
      const std::size_t end = name == R"("cells":)" ? text.find(']', at) + 1 : text.find_first_of(",}", at);
      text.replace(at, (end == std::string::npos ? text.size() : end) - at, member);
    }
  }
  return R"({"Hexagon": {)" + text + "}}";
}

std::string WithoutMember(const std::string& name) {
  std::string text = Board();
  const std::size_t at = text.find("\"" + name + "\":");
  const std::size_t end = name == "cells" ? text.find(']', at) + 3 : text.find(", ", at) + 2;
  return text.erase(at, end - at);
}

// Every file that does not load exactly as the game wrote it is kept aside before it is written over;
// one that does load cleanly is not.
TEST_F(SaveProgressManagerTest, AFileNotLoadedCleanlyIsKeptBeforeTheFirstSave) {
  // Clean means that nothing was lost, not that the text is identical: 5.0, 3e3 and "120" are
  // clean, and so is a score above topScore. A repeated cell, an unknown member or a value outside
  // its range is not. An empty queue is clean on an empty board but not beside a placed cell. The
  // size case is valid JSON padded with spaces, so only its length can be the ground for refusal.
  const struct {
    std::string text;
    bool clean;
  } files[] = {
      {Board(), true},
      {Board(R"("score": 5.0)"), true},
      {Board(R"("score": 3e3)"), true},
      {Board(R"("score": "120")"), true},
      {R"({"Hexagon": {"score": 0, "topScore": 0, "undo": 0, "hummer": 0, "bin": 0, "cells": [], "next": []}})", true},
      {"{}", true},
      {"not json at all", false},
      {"[1, 2]", false},
      {"", false},
      {R"({"Hexagon": 5})", false},
      {Board(R"("cells": 3)"), false},
      {Board(R"("cells": [1])"), false},
      {Board(R"("next": {})"), false},
      {Board(R"("score": 4.5)"), false},
      {Board(R"("score": 9999999999)"), false},
      {Board(R"("score": " 5")"), false},
      {Board(R"("score": -1)"), false},
      {Board(R"("bin": -100)"), false},
      {Board(R"("bin": -2147483648)"), false},
      {Board(R"("topScore": 2147483647)"), false},
      {Board(R"("cells": [{"i": 4.5, "j": 3, "v": 2}])"), false},
      {Board(R"("cells": [{"i": 0, "j": 3, "v": 2}, {"i": 0, "j": 3, "v": 2}])"), false},
      {Board(R"("cells": [{"i": 0, "j": 3, "v": 2, "age": 1}])"), false},
      {Board(R"("cells": [{"i": 0, "v": 2}])"), false},
      {Board(R"("next": [])"), false},
      {Board(R"("next": ["x"])"), false},
      {Board(R"("colour": "red")"), false},
      {WithoutMember("next"), false},
      {WithoutMember("cells"), false},
      {WithoutMember("score"), false},
      {Board() + std::string(1, '\0') + "trailing", false},
      {Board() + std::string(SaveProgressManager::maxFileSize, ' '), false},
      // Written back or copied, a value nested this deep would recurse once per level.
      {R"({"Zzz":)" + std::string(100000, '[') + std::string(100000, ']') + "}", false},
      {Board(R"("score": )" + std::string(100000, '[') + std::string(100000, ']')), false},
      {Board(R"("cells": [{"i": 0, "j": 3, "v": )" + std::string(20000, '[') + std::string(20000, ']') + "}]"), false},
  };
  const std::string path = GameConfig::path();
  const std::string backup = path + ".bak";
  for (const auto& file : files) {
    const std::string& original = file.text;
    // Files, the record map and the log outlive one pass of the loop, so each is reset here, and a
    // new manager starts without anything kept from the previous file.
    std::filesystem::remove(backup);
    GameData::gameProperties.clear();
    engine::Log::Clear();
    SaveProgressManager loader;
    WriteFile(path, original);
    loader.Decode(path);
    // Some inputs are over a hundred thousand characters long, so failure messages show only the
    // start.
    const std::string shown = original.substr(0, 200);
    if (file.clean) {
      EXPECT_EQ(LogOf(engine::LogLevel::Warning) + LogOf(engine::LogLevel::Error), "") << shown;
      loader.Save();
      EXPECT_FALSE(std::filesystem::exists(backup)) << shown;
      continue;
    }
    // Accepts a line of whatever level, since a small drop and a refused file need not be logged
    // alike.
    EXPECT_FALSE(engine::Log::Recent().empty()) << shown;

    // Adds a board the file never had, so finding it afterwards proves that the file was really
    // replaced.
    GameData::gameProperties["Square"] = ExampleHexagon();
    loader.Save();
    // Comparing inside EXPECT_TRUE keeps the huge inputs out of a failure report.
    EXPECT_TRUE(ReadFile(backup) == original) << shown;
    EXPECT_TRUE(json::parse(ReadFile(path)).contains("Square")) << shown;

    // A second save must change the file but leave the backup alone; copying again would replace
    // the original with the output of the first save.
    GameData::gameProperties["Square"].score = 1;
    loader.Save();
    EXPECT_TRUE(ReadFile(backup) == original) << "the backup is made once: " << shown;
    EXPECT_EQ(json::parse(ReadFile(path))["Square"]["score"], 1);
  }
}

TEST_F(SaveProgressManagerTest, TheLastFewBackupsAreKeptNewestFirst) {
  const std::string path = GameConfig::path();
  // Makes two more backups than are kept. With a limit of 3, runs 0 to 4 leave run 4 in .bak, run
  // 3 in .bak.1 and run 2 in .bak.2, while runs 0 and 1 are gone and .bak.3 never exists.
  for (int run = 0; run < SaveProgressManager::backupsKept + 2; ++run) {
    SaveProgressManager loader;
    WriteFile(path, "{broken " + std::to_string(run));
    loader.Decode(path);
    loader.Save();
  }
  const int newest = SaveProgressManager::backupsKept + 1;
  EXPECT_EQ(ReadFile(path + ".bak"), "{broken " + std::to_string(newest));
  for (int k = 1; k < SaveProgressManager::backupsKept; ++k)
    EXPECT_EQ(ReadFile(path + ".bak." + std::to_string(k)), "{broken " + std::to_string(newest - k));
  EXPECT_FALSE(std::filesystem::exists(path + ".bak." + std::to_string(SaveProgressManager::backupsKept)));
}

// A file refused at every launch is kept aside once: the same bytes again push no older copy out.
TEST_F(SaveProgressManagerTest, TheSameRefusedFileIsKeptAsideOnlyOnce) {
  const std::string path = GameConfig::path();
  // Properly closed JSON that is refused for its depth of 1000 arrays.
  const std::string refused = R"({"Hexagon": )" + std::string(1000, '[') + std::string(1000, ']') + "}";
  WriteFile(path, "{older");
  // The first pass moves "{older" to .bak and writes an empty object; the second loads that clean
  // file and so adds no backup.
  for (int run = 0; run < 2; ++run) {
    SaveProgressManager loader;
    loader.Decode(path);
    loader.Save();
  }
  for (int run = 0; run < SaveProgressManager::backupsKept + 2; ++run) {
    SaveProgressManager loader;
    WriteFile(path, refused);
    loader.Decode(path);
    loader.Save();
    EXPECT_EQ(json::parse(ReadFile(path)), json::object()) << "the refused file is replaced";
  }
  EXPECT_EQ(ReadFile(path + ".bak"), refused);
  // The older copy has moved down exactly one place, although the refused file came back
  // backupsKept + 2 times.
  EXPECT_EQ(ReadFile(path + ".bak.1"), "{older");
  EXPECT_FALSE(std::filesystem::exists(path + ".bak.2"));
}

// What the loader would refuse for its size is not written: the file on disk stays, logged once.
TEST_F(SaveProgressManagerTest, AFileOverTheSizeLimitIsNotWritten) {
  const std::string path = GameConfig::path();
  // The text around the filler takes 17 characters, so the file ends 23 bytes under the limit:
  // small enough to load, but with no room for another board. Mystery is not a board of the game,
  // so its text is carried through to the next save.
  const std::string big = R"({"Mystery": [")" + std::string(SaveProgressManager::maxFileSize - 40, 'x') + R"("]})";
  Load(big);
  ASSERT_EQ(engine::Log::ErrorCount(), 0u);
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  EXPECT_FALSE(manager.Save());
  // The settled path meets the same limit, and the count of 1 below shows that repeated attempts
  // do not log again.
  manager.SaveSettled();
  manager.Flush();
  EXPECT_EQ(ReadFile(path), big);
  EXPECT_EQ(engine::Log::ErrorCount(), 1u) << LogOf(engine::LogLevel::Error);
  EXPECT_NE(LogOf(engine::LogLevel::Error).find("is kept as it is"), std::string::npos);
  // Taking the extra board out brings the output back under the limit, so the refusal must not be
  // permanent.
  GameData::gameProperties.erase("Hexagon");
  EXPECT_TRUE(manager.Save()) << "a file that fits is written again";
  EXPECT_EQ(json::parse(ReadFile(path)), json::parse(big));
}

// A cell the board cannot take back (not one of its places) also keeps the file, which still holds it.
TEST_F(SaveProgressManagerTest, ADropNotedAfterTheLoadStillKeepsTheFile) {
  Load(Board());
  manager.Save();
  EXPECT_FALSE(std::filesystem::exists(GameConfig::path() + ".bak"));
  // The backup copies what is on disk at the time of the drop, which is the output of the save
  // above and not the text first loaded.
  const std::string written = ReadFile(GameConfig::path());
  // Reports a loss after a clean load and a save, so the mark for a needed backup must still be
  // accepted at this point.
  SavedFileCheck::Dropped("cell at (0, 3) is not a board position");
  GameData::gameProperties["Hexagon"].cells.clear();
  manager.Save();
  EXPECT_EQ(ReadFile(GameConfig::path() + ".bak"), written);
}

TEST_F(SaveProgressManagerTest, WithoutABackupTheUnreadFileIsNotWrittenOver) {
  const std::string path = GameConfig::path();
  const std::string backup = path + ".bak";
  Load("{broken");
  std::filesystem::create_directories(backup);  // the copy cannot be made
  GameData::gameProperties["Hexagon"] = ExampleHexagon();

  manager.Save();
  // While the copy cannot be made, the broken file is the only copy of the player's data, so the
  // save leaves it in place.
  EXPECT_EQ(ReadFile(path), "{broken");

  std::filesystem::remove(backup);
  // The need for a backup outlasts the failed attempt: once the folder is gone, this save makes
  // the copy and then writes the records.
  manager.Save();
  EXPECT_EQ(ReadFile(backup), "{broken");
  EXPECT_TRUE(json::parse(ReadFile(path)).contains("Hexagon"));
}

TEST_F(SaveProgressManagerTest, AFailedWriteKeepsTheRecordsAndIsLogged) {
  std::filesystem::create_directories(GameConfig::path());  // nothing can replace a folder with a file
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  manager.Save();
  EXPECT_GE(engine::Log::ErrorCount(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(GameConfig::path()));
  // The records stay in memory after the failure, so a later save can still write them.
  ExpectSameRecord(GameData::gameProperties.at("Hexagon"), ExampleHexagon());
}

// Reads the stored amount from the file, while GameData::coins() gives the current one; a gap
// between the two is a spend still being held.
std::optional<int> CoinsInFile(const std::string& path) { return StoredNumber(path, "coins"); }

// What the bin or the continue paid.
std::vector<Spend> Paid(int price) {
  // The result of ForCoins is dereferenced without a check, so callers must set enough coins
  // first.
  std::vector<Spend> spends;
  spends.push_back(*Spend::ForCoins(price));
  return spends;
}

// A spend reaches the preferences file only after the board that shows what it bought has landed;
// a spend made while that save is in flight waits for the next one.
TEST_F(SaveProgressManagerTest, ASettledSaveStoresTheSpendOnlyOnceTheBoardHasLanded) {
  const std::string prefs = (folder / "preferences.sqlite").string();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  GameData::coins(500);
  std::vector<Spend> bin = Paid(100);
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  // Hands the spend over to the save and empties the vector, but the file still shows 500 until
  // the board is written.
  manager.SaveSettled(bin);
  EXPECT_TRUE(bin.empty()) << "settled";
  std::vector<Spend> hammer = Paid(100);  // another booster, still at work
  EXPECT_EQ(CoinsInFile(prefs), 500);

  // Flush brings the pending save to its end, so the file can be checked right after it.
  manager.Flush();
  EXPECT_EQ(json::parse(ReadFile(GameConfig::path()))["Hexagon"]["score"], 120);
  // Only the first 100 is stored. The hammer was paid after that save began, so memory already
  // says 300 while the file says 400.
  EXPECT_EQ(CoinsInFile(prefs), 400);
  EXPECT_EQ(GameData::coins(), 300);

  GameData::gameProperties["Hexagon"].score = 130;
  manager.SaveSettled(hammer);
  manager.Flush();
  EXPECT_EQ(CoinsInFile(prefs), 300);
  GameData::coins(350);
  EXPECT_EQ(CoinsInFile(prefs), 350) << "with nothing held, coins earned are stored at once";
}

// A merge chain may settle while a bin bought meanwhile is still at work: its save leaves the spend
// held, and the bin's own save stores it. A save that carries one spend while another is at work
// keeps both waiting.
TEST_F(SaveProgressManagerTest, AMoveSavedWhileABoosterIsAtWorkLeavesItsSpendHeld) {
  const std::string prefs = (folder / "preferences.sqlite").string();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  GameData::coins(500);
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  std::vector<Spend> bin = Paid(100);  // its new piece not dealt yet
  // This save carries no spend of its own, and the bin's 100 is still open, so the stored amount
  // stays at 500.
  manager.SaveSettled();
  manager.Flush();
  EXPECT_EQ(CoinsInFile(prefs), 500);
  {
    std::vector<Spend> undo = Paid(50);
    manager.SaveSettled(undo);
    manager.Flush();
    EXPECT_EQ(undo.size(), 1u) << "waits for the bin";
    EXPECT_EQ(CoinsInFile(prefs), 500);
    // Moves the undo payment into the outer vector before its own vector is destroyed; an
    // unsettled spend that is destroyed gives its coins back.
    std::move(undo.begin(), undo.end(), std::back_inserter(bin));
  }
  manager.SaveSettled(bin);
  manager.Flush();
  // Both payments land together: 500 - 100 - 50 = 350.
  EXPECT_EQ(CoinsInFile(prefs), 350);
  manager.SaveSettled();
  manager.Flush();
  GameData::coins(410);
  EXPECT_EQ(CoinsInFile(prefs), 410) << "with nothing held, a move's save leaves nothing waiting";
}

TEST_F(SaveProgressManagerTest, ASettledSaveThatCannotLandKeepsTheSpendOutOfTheFile) {
  const std::string prefs = (folder / "preferences.sqlite").string();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  GameData::coins(500);
  std::vector<Spend> bin = Paid(100);
  std::filesystem::create_directories(GameConfig::path());  // nothing can replace a folder with a file
  manager.SaveSettled(bin);
  manager.Flush();
  // A second flush finds the save still impossible and must not log the same failure again.
  manager.Flush();
  EXPECT_EQ(engine::Log::ErrorCount(), 1u) << "logged once";
  EXPECT_EQ(CoinsInFile(prefs), 500);
  // Reopening reads the coins from the file as a new launch would. The deduction that lived only
  // in memory is gone, so the player has neither paid nor received the board.
  engine::Preferences::Close();
  ASSERT_TRUE(engine::Preferences::Open(prefs));
  EXPECT_EQ(GameData::coins(), 500);
}

TEST_F(SaveProgressManagerTest, SaveTutorialReplacesTheCopy) {
  const std::string path = GameConfig::tutorial();
  // The old text is longer than the new one, so a write that did not cut the file would leave a
  // tail behind.
  WriteFile(path, "an older and longer tutorial text");
  manager.SaveTutorial("move 1 1 to 1 4\n", path);
  EXPECT_EQ(ReadFile(path), "move 1 1 to 1 4\n");
}

}  // namespace
}  // namespace Zellory

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SaveProgressManager.h"
#include "platform/storage/Files.h"

namespace Zellory {
namespace {

using nlohmann::json;

class SaveProgressManagerTest : public DataFixture {
 protected:
  static void WriteFile(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::WriteText(path, text));
  }
  static std::string ReadFile(const std::string& path) {
    return engine::Files::ReadText(path).value_or("<missing>");
  }
  static void ExpectSameRecord(const SaveProgress& a, const SaveProgress& b) {
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.nextCells, b.nextCells);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.topScore, b.topScore);
    EXPECT_EQ(a.undoLevel, b.undoLevel);
    EXPECT_EQ(a.hummerLevel, b.hummerLevel);
    EXPECT_EQ(a.binLevel, b.binLevel);
  }
  void Load(const std::string& text) {
    WriteFile(GameConfig::path(), text);
    manager.Decode(GameConfig::path());
  }

  SaveProgressManager manager;
};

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
  const json expected = json::parse(R"({"Hexagon": {"score": 120, "topScore": 450, "undo": 0, "hummer": 0, "bin": 0,
      "cells": [{"i": 0, "j": 3, "v": 2}, {"i": 1, "j": 4, "v": 5}], "next": [1, 2]}})");
  const std::string text = ReadFile(GameConfig::path());
  EXPECT_EQ(json::parse(text), expected) << text;
  EXPECT_EQ(text.find('.'), std::string::npos) << "whole numbers only";
}

TEST_F(SaveProgressManagerTest, SaveWithNoRecordsWritesAnEmptyObject) {
  manager.Save();
  EXPECT_EQ(ReadFile(GameConfig::path()), "{}");
}

TEST_F(SaveProgressManagerTest, SavedRecordsLoadBackFieldByFieldInOrder) {
  SaveProgress cross;
  cross.cells = {{4, 1, 7}, {0, 0, 1}, {2, 9, 3}, {-1, 200, -5}};
  cross.nextCells = {3, 1};
  cross.score = -4;
  cross.topScore = 2147483647;
  cross.undoLevel = 1;
  cross.hummerLevel = 2;
  cross.binLevel = -2147483647 - 1;
  SaveProgress empty;
  empty.topScore = 33;
  GameData::gameProperties["Cross"] = cross;
  GameData::gameProperties["Hexagon"] = ExampleHexagon();
  GameData::gameProperties["CustomField_6"] = empty;
  manager.Save();

  GameData::gameProperties.clear();
  SaveProgressManager().Decode(GameConfig::path());

  ASSERT_EQ(GameData::gameProperties.size(), 3u);
  ExpectSameRecord(GameData::gameProperties.at("Cross"), cross);
  ExpectSameRecord(GameData::gameProperties.at("Hexagon"), ExampleHexagon());
  ExpectSameRecord(GameData::gameProperties.at("CustomField_6"), empty);
}

TEST_F(SaveProgressManagerTest, NumbersReadOnlyAsWhole32BitDecimals) {
  struct Case {
    const char* value;
    int score;
  };
  const Case cases[] = {
      {"120", 120},         {"\"120\"", 120},     {"-7", -7},         {"\"-7\"", -7},
      {"2147483647", 2147483647},                 {"-2147483648", -2147483647 - 1},
      {"12.5", 0},          {"120.0", 0},         {"1e2", 0},         {"2147483648", 0},
      {"-2147483649", 0},   {"99999999999999999999", 0},              {"true", 0},
      {"null", 0},          {"\"12a\"", 0},       {"\"\"", 0},        {"\" 12\"", 0},
      {"[1]", 0},           {"{}", 0},
  };
  for (const Case& c : cases) {
    SaveProgress record;
    manager.ParseField(json::parse(std::string(R"({"score": )") + c.value + "}"), record);
    EXPECT_EQ(record.score, c.score) << c.value;
  }
}

TEST_F(SaveProgressManagerTest, MissingCellMembersAreZeroAndUnreadableNextValuesAreSkipped) {
  const std::vector<CellProperties> cells =
      manager.ParseCell(json::parse(R"([{"i": 3, "v": 4}, {"j": 2, "colour": "red"}, {}])"));
  EXPECT_EQ(cells, (std::vector<CellProperties>{{3, 0, 4}, {0, 2, 0}, {0, 0, 0}}));
  EXPECT_EQ(manager.ParseNextCells(json::parse(R"([1, "2", 2.5, null, true, 3])")), (std::vector<int>{1, 2, 3}));
}

TEST_F(SaveProgressManagerTest, MissingMembersKeepTheirStartValues) {
  SaveProgress record;
  manager.ParseField(json::parse(R"({"topScore": 9, "extra": [1, 2]})"), record);
  EXPECT_TRUE(record.cells.empty());
  EXPECT_TRUE(record.nextCells.empty());
  EXPECT_EQ(record.topScore, 9);
  EXPECT_EQ(record.score, 0);
}

TEST_F(SaveProgressManagerTest, OtherBoardNamesLoadButAreNotSavedAgain) {
  Load(R"({"Hexagon": {"score": 5}, "Mystery": {"score": 6}})");
  ASSERT_EQ(GameData::gameProperties.size(), 2u);
  EXPECT_EQ(GameData::gameProperties.at("Mystery").score, 6);

  manager.Save();
  const json saved = json::parse(ReadFile(GameConfig::path()));
  EXPECT_TRUE(saved.contains("Hexagon"));
  EXPECT_FALSE(saved.contains("Mystery"));
  EXPECT_FALSE(std::filesystem::exists(GameConfig::path() + ".bak")) << "the file was read in full";
}

TEST_F(SaveProgressManagerTest, NoFileLoadsNothing) {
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

  EXPECT_EQ(GameData::gameProperties.count("Cross"), 0u);
  const SaveProgress& hexagon = GameData::gameProperties.at("Hexagon");
  EXPECT_EQ(hexagon.score, 10);
  EXPECT_TRUE(hexagon.cells.empty());
  EXPECT_EQ(hexagon.nextCells, std::vector<int>{1});
  const SaveProgress& square = GameData::gameProperties.at("Square");
  EXPECT_EQ(square.score, 7);
  EXPECT_EQ(square.cells, (std::vector<CellProperties>{{1, 2, 3}, {2, 0, 0}}));
  EXPECT_TRUE(square.nextCells.empty());
  const SaveProgress& triangle = GameData::gameProperties.at("Triangle");
  EXPECT_EQ(triangle.cells, (std::vector<CellProperties>{{0, 1, 2}}));
  EXPECT_EQ(triangle.nextCells, (std::vector<int>{2, 1}));
  EXPECT_EQ(engine::Log::ErrorCount(), 4u);
}

// A file that did not load in full is kept beside the new one, once, before it is first written over.
TEST_F(SaveProgressManagerTest, AFileNotReadInFullIsKeptBeforeTheFirstSave) {
  const char* files[] = {
      "not json at all",
      "[1, 2]",
      R"({"Hexagon": 5})",
      R"({"Hexagon": {"cells": 3}})",
      R"({"Hexagon": {"cells": [1]}})",
      R"({"Hexagon": {"next": {}}})",
  };
  const std::string path = GameConfig::path();
  const std::string backup = path + ".bak";
  for (const char* original : files) {
    std::filesystem::remove(backup);
    GameData::gameProperties.clear();
    engine::Log::Clear();
    SaveProgressManager loader;
    WriteFile(path, original);
    loader.Decode(path);
    EXPECT_GE(engine::Log::ErrorCount(), 1u) << original;

    GameData::gameProperties["Square"] = ExampleHexagon();
    loader.Save();
    EXPECT_EQ(ReadFile(backup), original);
    EXPECT_TRUE(json::parse(ReadFile(path)).contains("Square")) << original;

    GameData::gameProperties["Square"].score = 1;
    loader.Save();
    EXPECT_EQ(ReadFile(backup), original) << "the backup is made once";
    EXPECT_EQ(json::parse(ReadFile(path))["Square"]["score"], 1);
  }
}

TEST_F(SaveProgressManagerTest, WithoutABackupTheUnreadFileIsNotWrittenOver) {
  const std::string path = GameConfig::path();
  const std::string backup = path + ".bak";
  Load("{broken");
  std::filesystem::create_directories(backup);  // the copy cannot be made
  GameData::gameProperties["Hexagon"] = ExampleHexagon();

  manager.Save();
  EXPECT_EQ(ReadFile(path), "{broken");

  std::filesystem::remove(backup);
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
  ExpectSameRecord(GameData::gameProperties.at("Hexagon"), ExampleHexagon());
}

TEST_F(SaveProgressManagerTest, SaveTutorialReplacesTheCopy) {
  const std::string path = GameConfig::tutorial();
  WriteFile(path, "an older and longer tutorial text");
  manager.SaveTutorial("move 1 1 to 1 4\n", path);
  EXPECT_EQ(ReadFile(path), "move 1 1 to 1 4\n");
}

}  // namespace
}  // namespace Zellory

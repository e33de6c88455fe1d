#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CellProperties.h"
#include "data/SaveProgress.h"
#include "data/Spend.h"
#include "platform/storage/FileWriter.h"

namespace Zellory {

// Writes the per-board records of GameData to the saved-game file and reads them back. The loader
// refuses to guess: whatever it cannot read as written by the game is dropped, logged and noted
// (SavedFileCheck), and such a file is copied to "<file>.bak" (older copies "<file>.bak.1" ...) before
// it is first written over. Boards of names the game does not know are not loaded but written back as
// they were read.
class SaveProgressManager {
 public:
  static constexpr std::size_t maxFileSize = 4 << 20;  // far above 11 full boards
  static constexpr int backupsKept = 5;

  SaveProgressManager();

  SaveProgressManager(const SaveProgressManager&) = delete;
  SaveProgressManager& operator=(const SaveProgressManager&) = delete;
  ~SaveProgressManager();

  // Writes at once (after the writes in flight); false when the file could not be written. The
  // spends it carries are stored with it (see SaveSettled).
  bool Save(std::vector<Spend>& spends);
  bool Save();
  bool Write(const nlohmann::json& data);
  // Saves without making the frame wait for the disk. The spends it carries (boosters or a continue
  // whose work the board shows) are settled: they and every change held until now are stored once the
  // file has landed, so a crash never leaves a spend on disk without the board that shows what it
  // bought. While another spend is still at work nothing held is stored and the spends stay in
  // `spends`, for a later save.
  void SaveSettled(std::vector<Spend>& spends);
  void SaveSettled();
  // Once a frame: stores the preference changes of saves that have landed; logs a failed write once.
  void Poll();
  // Waits for the writes in flight and stores what they allow.
  void Flush();
  void Decode(const std::string& pathToDecode);
  // Reads the text of the saved-game file at `path` (for the log and the backup) into gameProperties.
  void DecodeText(std::string_view text, const std::string& path);
  // The file's content as the next save writes it.
  nlohmann::json Document() const;
  void ParseField(const nlohmann::json& field, SaveProgress& thisGame);
  std::vector<CellProperties> ParseCell(const nlohmann::json& cells);
  std::vector<int> ParseNextCells(const nlohmann::json& next);
  void SaveTutorial(std::string_view tutorial, const std::string& path);

 private:
  // The file's new text, after the original was kept aside if it did not load cleanly; nullopt when
  // it could not be kept, so it must not be written over.
  std::optional<std::string> Text(const nlohmann::json& data);
  void CommitUpTo(std::uint64_t write);
  // Seals what the preferences hold for this save when no other spend is at work; 0 when it may not.
  static std::uint64_t Settle(std::vector<Spend>& spends);

  std::string board;  // the board being read, for the log
  std::map<std::string, nlohmann::json> otherBoards;
  std::unique_ptr<engine::FileWriter> writer;
  std::deque<std::pair<std::uint64_t, std::uint64_t>> commits;  // (write number, preference batch)
  bool writeFailing = false;
  bool tooLarge = false;  // the last save was refused for its size (logged once)
};

}  // namespace Zellory

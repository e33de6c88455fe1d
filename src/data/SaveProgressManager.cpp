/*
 * Turns the board records of GameData into one JSON document and back, and holds preference
 * changes until the file that belongs to them is written. Loading goes from Decode through
 * DecodeText to ParseField, which hands the cells and the queue to their own parsers; `board`
 * names the board in their messages. Saving builds Document, passes it through Text for the size
 * check and the backup, then writes it at once (Write) or through the background writer
 * (SaveSettled). The `commits` queue links each background write to its preference batch, and
 * Poll, Flush and Write empty it.
 */
#include "data/SaveProgressManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "data/BoosterTable.h"
#include "data/DataLimits.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/SavedFileCheck.h"
#include "data/SeedTicket.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

namespace {

using nlohmann::json;

// Both ends belong to the range.
struct Range {
  int low;
  int high;
};

// The number members of a board, in the order the file lists them.
struct NumberMember {
  std::string_view name;
  int SaveProgress::*field;
  Range range;
};
constexpr auto numberMembers = [] {
  std::array<NumberMember, 2 + BoosterTable::count> members{{
      {"score", &SaveProgress::score, {0, DataLimits::maxScore}},
      {"topScore", &SaveProgress::topScore, {0, DataLimits::maxScore}},
  }};
  // The boosters follow the two score members, hence the offset 2, which must match the 2 in the
  // array's size. A booster added to the table is saved and read without a change here.
  for (std::size_t k = 0; k < BoosterTable::count; ++k)
    members[2 + k] = {BoosterTable::rows[k].saveMember, BoosterTable::rows[k].savedLevel, {0, DataLimits::maxLevel}};
  return members;
}();
constexpr std::string_view cellsMember = "cells";
constexpr std::string_view nextMember = "next";
// The text members, optional: a game's record and its seed's ticket, for the game in play and for the
// board's best game. Read in full only when a game goes on, is watched or posted, so a bad one costs
// its board nothing.
struct TextMember {
  std::string_view name;
  std::string SaveProgress::*field;
  std::size_t longest;
};
constexpr TextMember textMembers[] = {
    {"record", &SaveProgress::record, DataLimits::maxRecordText},
    {"ticket", &SaveProgress::ticket, SeedTicket::maxText},
    {"bestRecord", &SaveProgress::bestRecord, DataLimits::maxRecordText},
    {"bestTicket", &SaveProgress::bestTicket, SeedTicket::maxText},
};

constexpr Range valueRange{1, DataLimits::maxCellValue};
// Indices start at 0, so a width of 9 allows columns 0 to 8.
constexpr Range columnRange{0, GameConfig::maxWidth - 1};
constexpr Range rowRange{0, GameConfig::maxHeight - 1};

// A whole number in range reads: a JSON number without a fraction (5.0 and 5e0 read as 5) or a text of
// decimal digits. Anything else does not.
std::optional<int> ReadInt(const json& value, Range range) {
  std::int64_t n = 0;
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    // Compared while still unsigned: a number above the signed 64-bit limit would turn negative in
    // the conversion below.
    if (u > std::uint64_t(range.high)) return std::nullopt;
    n = std::int64_t(u);
  } else if (value.is_number_integer()) {
    // The library also answers true here for unsigned numbers, so the unsigned test has to come
    // first.
    n = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // The range is checked before the cast, because converting a double that does not fit the
    // integer type is undefined. 5.0 passes and 5.5 fails.
    if (!std::isfinite(d) || d != std::floor(d) || d < range.low || d > range.high) return std::nullopt;
    n = std::int64_t(d);
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    // The whole text must be used up: "12" reads as 12, while "12x" stops at the x and is refused.
    // Too many digits set the error.
    if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (n < range.low || n > range.high) return std::nullopt;
  return int(n);
}

std::string Show(const json& value) {
  constexpr std::size_t longest = 40;
  // With the replace handler, bytes that are not valid UTF-8 are substituted; the default handler
  // would throw.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > longest) text = text.substr(0, longest) + "...";
  return text;
}

std::string NotInRange(const json& value, Range range) {
  return Show(value) + " is not a whole number from " + std::to_string(range.low) + " to " + std::to_string(range.high);
}

bool IsBoardKey(std::string_view key) {
  return std::find(GameConfig::boardKeys.begin(), GameConfig::boardKeys.end(), key) != GameConfig::boardKeys.end();
}

json CellsJson(const std::vector<CellProperties>& cells) {
  // Made an array explicitly, so that an empty board is written as [] and not as null, which
  // ParseCell reports as damage.
  json list = json::array();
  for (const CellProperties& cell : cells) list.push_back({{"i", cell.i}, {"j", cell.j}, {"v", cell.value}});
  return list;
}

json RecordJson(const SaveProgress& record) {
  json object = json::object();
  for (const NumberMember& member : numberMembers) object[std::string(member.name)] = record.*member.field;
  object[std::string(cellsMember)] = CellsJson(record.cells);
  object[std::string(nextMember)] = record.nextCells;
  // Empty texts are left out. ParseField therefore does not count a missing text as a loss, unlike
  // the members written above.
  for (const TextMember& member : textMembers)
    if (!(record.*member.field).empty()) object[std::string(member.name)] = record.*member.field;
  return object;
}

}  // namespace

// The load notes are static, so those left by an earlier manager are cleared here.
SaveProgressManager::SaveProgressManager() { SavedFileCheck::Clear(); }

// Waits for the background writes, so that the preference changes tied to them are still stored.
SaveProgressManager::~SaveProgressManager() { Flush(); }

json SaveProgressManager::Document() const {
  json data = json::object();
  for (const std::string_view key : GameConfig::boardKeys) {
    const auto found = GameData::gameProperties.find(std::string(key));
    if (found != GameData::gameProperties.end()) data[std::string(key)] = RecordJson(found->second);
  }
  // These names cannot clash with the boards above: DecodeText puts a board here only when its key
  // is not in boardKeys.
  for (const auto& [key, value] : otherBoards) data[key] = value;
  return data;
}

bool SaveProgressManager::Save() {
  // With an empty list, one open spend is enough to make Settle seal nothing; the file is written
  // all the same.
  std::vector<Spend> none;
  return Save(none);
}

bool SaveProgressManager::Save(std::vector<Spend>& spends) {
  Flush();
  const std::uint64_t batch = Settle(spends);
  if (!Write(Document())) return false;
  // Comes after the write, so a failed write leaves the sealed batch uncommitted.
  if (batch > 0) engine::Preferences::Commit(batch);
  return true;
}

std::uint64_t SaveProgressManager::Settle(std::vector<Spend>& spends) {
  // With two spends open and one in the list, 2 > 1 returns 0 and the list stays as it is. With
  // both in the list, both are settled, the list is emptied and the number of the sealed batch
  // comes back.
  if (Spend::Open() > static_cast<int>(spends.size())) return 0;
  for (Spend& spend : spends) spend.Settled();
  spends.clear();
  return engine::Preferences::Seal();
}

bool SaveProgressManager::Write(const json& data) {
  // Earlier background writes must finish first, or an older text could land on top of this one.
  Flush();
  const std::optional<std::string> text = Text(data);
  if (!text) return false;
  const std::string path = GameConfig::path();
  if (!engine::Files::WriteText(path, *text)) {
    engine::Log::Error("Could not write saved games to " + path);
    return false;
  }
  // This file is newer than every background write, so batches still waiting because their own
  // write failed can be stored now.
  if (writer) CommitUpTo(writer->latest().number);
  return true;
}

std::optional<std::string> SaveProgressManager::Text(const json& data) {
  const std::string path = GameConfig::path();
  std::string text = data.dump(-1, ' ', false, json::error_handler_t::replace);
  // The loader would refuse such a file whole; the one on disk is better kept than replaced by it.
  if (text.size() > maxFileSize) {
    if (!tooLarge)
      engine::Log::Error("Saved games not written: they would take " + std::to_string(text.size()) +
                         " bytes, more than the " + std::to_string(maxFileSize) + " the game reads; " + path +
                         " is kept as it is");
    tooLarge = true;
    return std::nullopt;
  }
  // Cleared once a text fits, so that a later refusal is logged again.
  tooLarge = false;
  if (SavedFileCheck::NeedsBackup(path) && engine::Files::Exists(path)) {
    if (writer) writer->Wait();  // the copy is of the file as it is on disk
    const std::string backup = path + ".bak";
    const engine::Files::Kept kept = engine::Files::Backup(path, backup, backupsKept);
    if (kept == engine::Files::Kept::failed) {
      engine::Log::Error("Saved games not written: could not keep the unread file " + path + " at " + backup);
      return std::nullopt;
    }
    engine::Log::Warning("The saved-game file did not load cleanly; its old content is kept at " + backup +
                         (kept == engine::Files::Kept::already ? " (it was already)" : ""));
  }
  // Reached only when the old file loaded cleanly, does not exist or has been copied, so the next
  // save makes no further copy.
  SavedFileCheck::BackedUp();
  return text;
}

void SaveProgressManager::SaveSettled() {
  std::vector<Spend> none;
  SaveSettled(none);
}

void SaveProgressManager::SaveSettled(std::vector<Spend>& spends) {
  std::optional<std::string> text = Text(Document());
  // Leaves before Settle, so a refused save keeps its spends in the caller's list for a later one.
  if (!text) return;
  // Created at the first background save; until then the other methods find no writer and have
  // nothing to wait for.
  if (!writer) writer = std::make_unique<engine::FileWriter>();
  const std::uint64_t write = writer->Submit(GameConfig::path(), std::move(*text));
  // If this is write 4 and it seals batch 7, the queue gets (4, 7), and batch 7 is stored once
  // write 4 or a later one lands. With batch 0 nothing is queued, and the held changes go with a
  // later save.
  if (const std::uint64_t batch = Settle(spends); batch > 0) commits.emplace_back(write, batch);
  Poll();  // a write done at once (no writer thread) stores its preferences in the same frame
}

void SaveProgressManager::Poll() {
  if (!writer || commits.empty()) return;
  const engine::FileWriter::Landed landed = writer->latest();
  // Writes are queued in rising order, so when the front one has not landed, none of the others
  // has either.
  if (landed.number < commits.front().first) return;
  if (!landed.ok) {
    // The changes wait for a later write that lands; a newer board holds all they stand for.
    if (!writeFailing) engine::Log::Error(landed.failure + "; saved games are tried again at the next save");
    // Keeps the error from being logged on every frame until a write succeeds.
    writeFailing = true;
    return;
  }
  if (writeFailing) engine::Log::Info("Saved games are written to " + GameConfig::path() + " again");
  writeFailing = false;
  CommitUpTo(landed.number);
}

// Waiting does not force the changes through: after a failed write Poll leaves the queue as it is.
void SaveProgressManager::Flush() {
  if (!writer) return;
  writer->Wait();
  Poll();
}

// With (4, 7) and (5, 8) queued, CommitUpTo(5) removes both and commits only 8. It relies on a
// commit of the newest batch covering the older ones.
void SaveProgressManager::CommitUpTo(std::uint64_t write) {
  std::uint64_t batch = 0;
  while (!commits.empty() && commits.front().first <= write) {
    batch = commits.front().second;
    commits.pop_front();
  }
  if (batch > 0) engine::Preferences::Commit(batch);
}

void SaveProgressManager::Decode(const std::string& pathToDecode) {
  // A file that does not exist is normal before the first save, so nothing is noted as damaged.
  if (!engine::Files::Exists(pathToDecode)) return;
  // Set here as well as in DecodeText, because a failed read is noted before DecodeText is
  // reached.
  SavedFileCheck::Loading(pathToDecode);
  const std::optional<std::string> text = engine::Files::ReadText(pathToDecode, maxFileSize);
  if (!text) {
    SavedFileCheck::Damaged("could not read " + pathToDecode + " (at most " + std::to_string(maxFileSize) +
                            " bytes are read); nothing loaded");
    return;
  }
  DecodeText(*text, pathToDecode);
}

void SaveProgressManager::DecodeText(std::string_view text, const std::string& path) {
  SavedFileCheck::Loading(path);
  std::string_view readable = text;
  if (const std::size_t nul = readable.find('\0'); nul != std::string_view::npos) {
    SavedFileCheck::Damaged("the file holds a NUL byte at offset " + std::to_string(nul) +
                            "; only what comes before it is read");
    readable = readable.substr(0, nul);
  }
  const engine::JsonReader::Result read = engine::JsonReader::Read(readable);
  // Returns before any record is touched, so the boards already in gameProperties stay.
  if (!read.read() || !read.value.is_object()) {
    SavedFileCheck::Damaged(path + (read.read() ? " is not a JSON object" : " is not read: " + read.failure) +
                            "; nothing loaded");
    return;
  }
  const json& document = read.value;
  for (const auto& [key, field] : document.items()) {
    if (!IsBoardKey(key)) {
      engine::Log::Warning("Saved games: board \"" + key + "\" is not one of the game's; it is kept as it is");
      // The raw JSON is kept, and Document puts it back into the next save.
      otherBoards[key] = field;
      continue;
    }
    if (!field.is_object()) {
      SavedFileCheck::Damaged("board \"" + key + "\" is not an object");
      continue;
    }
    // Must be set before ParseField, whose messages and those of its helpers name the board from
    // it.
    board = key;
    // Starts from a fresh record, so a member that is absent or refused has its default value and
    // not one from an earlier load.
    SaveProgress& record = GameData::gameProperties[key] = SaveProgress{};
    ParseField(field, record);
  }
  board.clear();
}

void SaveProgressManager::ParseField(const json& field, SaveProgress& thisGame) {
  const std::string where = "board \"" + board + "\"";
  std::set<std::string_view> missing{cellsMember, nextMember};
  for (const NumberMember& member : numberMembers) missing.insert(member.name);
  for (const auto& item : field.items()) {
    const std::string& key = item.key();
    const json& value = item.value();
    // Struck off even when the value turns out bad, so that one fault is not reported a second
    // time as a missing member.
    missing.erase(key);
    const std::string& name = key;
    const auto number = std::find_if(std::begin(numberMembers), std::end(numberMembers),
                                     [&name](const NumberMember& member) { return member.name == name; });
    if (number != std::end(numberMembers)) {
      if (const std::optional<int> n = ReadInt(value, number->range))
        thisGame.*number->field = *n;
      else
        SavedFileCheck::Dropped(where + " \"" + key + "\" " + NotInRange(value, number->range));
    } else if (key == cellsMember) {
      thisGame.cells = ParseCell(value);
    } else if (key == nextMember) {
      thisGame.nextCells = ParseNextCells(value);
    } else if (const auto text = std::find_if(std::begin(textMembers), std::end(textMembers),
                                              [&name](const TextMember& member) { return member.name == name; });
               text != std::end(textMembers)) {
      // The length is checked on a reference, so an overlong text is never copied.
      if (value.is_string() && value.get_ref<const std::string&>().size() <= text->longest)
        thisGame.*text->field = value.get<std::string>();
      else
        SavedFileCheck::Dropped(where + " \"" + key + "\" is not a text of at most " + std::to_string(text->longest) +
                                " characters");
    } else {
      SavedFileCheck::Dropped(where + " holds an unknown member \"" + key + "\"");
    }
  }
  for (const std::string_view name : missing) SavedFileCheck::Dropped(where + " has no \"" + std::string(name) + "\"");
  // Only noted; the cells stay in the record. No cells together with an empty queue is a normal
  // state, the one ResetDataPropertes leaves behind.
  if (!thisGame.cells.empty() && thisGame.nextCells.empty())
    SavedFileCheck::Dropped(where + " has cells but no queued piece, so it starts a new game");
}

std::vector<CellProperties> SaveProgressManager::ParseCell(const json& cells) {
  std::vector<CellProperties> list;
  if (!cells.is_array()) {
    SavedFileCheck::Damaged("\"cells\" of board \"" + board + "\" is not an array");
    return list;
  }
  // The order fixes the slots of `read` below: column, row, value.
  constexpr std::pair<std::string_view, Range> members[] = {{"i", columnRange}, {"j", rowRange}, {"v", valueRange}};
  std::set<std::pair<int, int>> taken;
  for (const json& element : cells) {
    if (!element.is_object()) {
      SavedFileCheck::Damaged("a \"cells\" element of board \"" + board + "\" is not an object");
      continue;
    }
    const std::string where = "cell " + Show(element) + " of board \"" + board + "\"";
    int read[3] = {0, 0, 0};
    // The loop goes on after a bad member, so that every fault of the cell is logged before the
    // cell is dropped.
    bool whole = true;
    for (std::size_t k = 0; k < std::size(members); ++k) {
      const auto& [name, range] = members[k];
      const auto found = element.find(name);
      const std::optional<int> n = found == element.end() ? std::nullopt : ReadInt(*found, range);
      if (!n) {
        SavedFileCheck::Dropped(where + ": \"" + std::string(name) + "\" " +
                                (found == element.end() ? std::string("is missing") : NotInRange(*found, range)));
        whole = false;
      } else {
        read[k] = *n;
      }
    }
    // An unknown member is noted but does not cost the cell its place.
    for (const auto& [key, value] : element.items())
      if (key != "i" && key != "j" && key != "v")
        SavedFileCheck::Dropped(where + " holds an unknown member \"" + key + "\"");
    if (!whole) continue;
    // The first cell at a position wins; a second one at column 3, row 0 is dropped whatever its
    // value.
    if (!taken.emplace(read[0], read[1]).second) {
      SavedFileCheck::Dropped(where + " repeats a position");
      continue;
    }
    list.emplace_back(read[0], read[1], read[2]);
  }
  return list;
}

std::vector<int> SaveProgressManager::ParseNextCells(const json& next) {
  std::vector<int> list;
  if (!next.is_array()) {
    SavedFileCheck::Damaged("\"next\" of board \"" + board + "\" is not an array");
    return list;
  }
  for (const json& element : next) {
    // A refused value leaves no gap: 3, 0, 5 is read as 3, 5, because values start at 1, and the
    // order of the rest is kept.
    if (const std::optional<int> n = ReadInt(element, valueRange))
      list.push_back(*n);
    else
      SavedFileCheck::Dropped("a queued value of board \"" + board + "\": " + NotInRange(element, valueRange));
  }
  return list;
}

// A failure is only logged, and the state of the saved games is not touched.
void SaveProgressManager::SaveTutorial(std::string_view tutorial, const std::string& path) {
  if (!engine::Files::WriteText(path, tutorial)) engine::Log::Error("Could not write the tutorial copy to " + path);
}

}  // namespace Zellory

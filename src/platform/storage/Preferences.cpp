/*
 * Keeps integer and text settings in one SQLite table and answers reads from a cache filled when
 * the file is opened. A change updates the cache first, then goes straight to the file when
 * nothing waits, or joins the waiting changes that Flush writes in one transaction. Opening tries
 * a writable connection, moves a damaged file aside and tries once more, then falls back to
 * reading only. The static functions at the end share one Store, which starts on an in-memory
 * database; Close flushes before it resets, because Reset drops whatever still waits.
 */
#include "platform/storage/Preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/storage/HeldChanges.h"

namespace engine {
namespace {

// The numbers are stored in the kind column and repeated as literals in the two INSERT statements,
// so changing them would make existing rows unreadable.
enum class Kind : int { Int = 0, Text = 1 };

struct Value {
  Kind kind = Kind::Int;
  int number = 0;
  std::string text;
};

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct DbClose {
  // The _v2 close waits for statements that are still open. Move-assigning a Connection needs
  // that, as it replaces the database member before the old statements are finalized.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

constexpr const char* memoryPath = ":memory:";
constexpr int busyWaitMilliseconds = 100;
constexpr int quitWaitMilliseconds = 1000;

struct Connection {
  std::string path;
  // Statements are declared after the database so that they are finalized first.
  Db db;
  Statement upsertInt;
  Statement upsertText;
  Statement remove;
};

enum class Outcome { Ok, Corrupt, Failed };

struct Attempt {
  Outcome outcome = Outcome::Ok;
  std::string message;
};

bool IsCorruption(int code) {
  // Extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
  // gives 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt Failure(sqlite3* db, int code) {
  return {IsCorruption(code) ? Outcome::Corrupt : Outcome::Failed, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

// Runs a statement that returns at most one text row; `answer` receives that text.
int RunSingle(sqlite3* db, const char* sql, std::string* answer = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Owning the handle before rc is checked finalizes it on each return path.
  const Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    if (answer) {
      const unsigned char* text = sqlite3_column_text(raw, 0);
      *answer = text ? reinterpret_cast<const char*>(text) : "";
    }
    // Only the first row is wanted, so having one counts as finished.
    rc = SQLITE_DONE;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

Attempt LoadAll(sqlite3* db, Cache& cache) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, number, text FROM preferences", -1, &raw, nullptr);
  const Statement statement(raw);
  if (rc != SQLITE_OK) return Failure(db, rc);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    // A null pointer cannot build a string, so a row without key text is skipped.
    if (!keyText) continue;
    // The byte count is asked for after the text, so it measures the UTF-8 form just fetched, and
    // a key with an embedded zero byte keeps its full length.
    const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    const int kind = sqlite3_column_int(raw, 1);
    Value value;
    if (kind == int(Kind::Int)) {
      const sqlite3_int64 number = sqlite3_column_int64(raw, 2);
      // SQLite integers have 64 bits. With a 32-bit int, a stored 3000000000 is above 2147483647
      // and the row is skipped rather than cut down to a wrong number.
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        Log::Warning("Preferences: ignoring out-of-range value of key " + key);
        continue;
      }
      value.number = static_cast<int>(number);
    } else if (kind == int(Kind::Text)) {
      value.kind = Kind::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 3));
      if (text) value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 3)));
    } else {
      Log::Warning("Preferences: ignoring key of unknown type " + key);
      continue;
    }
    cache.insert_or_assign(key, std::move(value));
  }
  if (rc != SQLITE_DONE) return Failure(db, rc);
  return {};
}

// A read-only store is read through a URI; characters that mean something there are escaped.
std::string ReadOnlyUri(const std::string& path, const char* mode) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char hex[] = "0123456789ABCDEF";
      uri += '%';
      // The high half of the byte comes first, then the low half: '?' is 0x3F, so "a?b" becomes
      // "file:a%3Fb?mode=ro" and only the last '?' starts the parameters.
      uri += hex[static_cast<unsigned char>(c) >> 4];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?" + mode;
}

// Opens a store the game may not write: only its values are read.
Attempt ConnectReadOnly(const std::string& path, Connection& connection, Cache& cache) {
  // A write-ahead journal needs a shared-memory file beside the store; where none can be made, the
  // store is read as it is (immutable), without what an unfinished journal holds.
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = ReadOnlyUri(path, mode);
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before rc is looked
    // at.
    Db db(raw);
    if (rc != SQLITE_OK) continue;
    Cache loaded;
    // A successful open does not yet prove that the rows can be read, so a failed load also moves
    // on to the next mode. Each mode fills its own cache, which keeps rows of a broken-off load
    // out of the result.
    if (LoadAll(raw, loaded).outcome != Outcome::Ok) continue;
    connection = {};
    connection.path = path;
    connection.db = std::move(db);
    cache = std::move(loaded);
    return {};
  }
  return {Outcome::Failed, "the read-only store could not be read"};
}

// Both outputs are assigned only after the last step has succeeded, so a failed call leaves the
// caller's connection and cache as they were and Open can pass the same ones again.
Attempt Connect(const std::string& path, Connection& connection, Cache& cache) {
  const bool inMemory = path == memoryPath;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return {Outcome::Failed, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  // SQLite may quietly open a write-protected file read-only although writing was asked for.
  // Reporting Failed, not Corrupt, keeps Open from moving such a file aside.
  if (sqlite3_db_readonly(raw, "main") == 1) return {Outcome::Failed, "the file is read-only"};
  sqlite3_busy_timeout(raw, busyWaitMilliseconds);

  // Nothing is written to the file before it is known to be a sound store of ours, so a damaged
  // file is moved aside exactly as it was found.
  std::string answer;
  if ((rc = RunSingle(raw, "PRAGMA quick_check", &answer)) != SQLITE_OK) return Failure(raw, rc);
  if (answer != "ok") return {Outcome::Corrupt, "integrity check: " + answer};
  rc = RunSingle(raw,
                 "CREATE TABLE IF NOT EXISTS preferences("
                 "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, number INTEGER, text TEXT) WITHOUT ROWID");
  if (rc != SQLITE_OK) return Failure(raw, rc);
  // Declared after db, so on an early return its statements are finalized before the database
  // closes.
  Connection fresh;
  // CREATE TABLE IF NOT EXISTS leaves an existing table of the same name alone, whatever its
  // columns; preparing against it is what brings a mismatch to light.
  if ((rc = Prepare(raw, "INSERT OR REPLACE INTO preferences VALUES(?1, 0, ?2, NULL)", fresh.upsertInt)) ||
      (rc = Prepare(raw, "INSERT OR REPLACE INTO preferences VALUES(?1, 1, NULL, ?2)", fresh.upsertText)) ||
      (rc = Prepare(raw, "DELETE FROM preferences WHERE key = ?1", fresh.remove))) {
    // A plain SQL error here means the file holds a database of some other layout.
    if ((rc & 0xff) == SQLITE_ERROR) return {Outcome::Corrupt, sqlite3_errmsg(raw)};
    return Failure(raw, rc);
  }
  if ((rc = RunSingle(raw, "PRAGMA journal_mode=WAL", &answer)) != SQLITE_OK) return Failure(raw, rc);
  // An in-memory database cannot use a write-ahead journal and answers "memory", so only a real
  // file is held to "wal".
  if (!inMemory && answer != "wal") return {Outcome::Failed, "write-ahead journal refused (" + answer + ")"};
  if ((rc = RunSingle(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Failure(raw, rc);

  Cache loaded;
  if (Attempt attempt = LoadAll(raw, loaded); attempt.outcome != Outcome::Ok) return attempt;

  fresh.path = path;
  fresh.db = std::move(db);
  connection = std::move(fresh);
  cache = std::move(loaded);
  return {};
}

// Must run after the failed Connect has closed its handle and before the next one. If the rename
// fails, the second Connect meets the same file again and Open goes on with that result; there is
// no third try.
void MoveAside(const std::string& path) {
  const std::string aside = path + ".corrupt";
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) Log::Error("Preferences: could not move " + path + " aside: " + ec.message());
  // A journal left beside the bad file belongs to it, not to the fresh store.
  std::filesystem::rename(path + "-wal", aside + "-wal", ec);
  // The shared-memory file is only an index that SQLite rebuilds from the journal, so it is
  // deleted rather than kept.
  std::filesystem::remove(path + "-shm", ec);
}

// Where the folder or the file forbids writing, the store can still be read.
bool IsReadOnlyPlace(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (std::filesystem::exists(path, ec))
    return ::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0;
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0;
}

// Values not yet in the file: nullopt stands for a deleted key.
using Waiting = HeldChanges<Value>;

class Store {
 public:
  // Starts on the in-memory database, so reads and writes work before Open.
  Store() { Reset(); }

  bool Open(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is not checked, since a folder that is still missing makes Connect fail and
    // report it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    Connection next;
    Cache loaded;
    Attempt attempt = Connect(path, next, loaded);
    if (attempt.outcome == Outcome::Corrupt) {
      Log::Error("Preferences: " + path + " is damaged (" + attempt.message + "); starting a fresh store");
      MoveAside(path);
      attempt = Connect(path, next, loaded);
    }
    if (attempt.outcome != Outcome::Ok && IsReadOnlyPlace(path) &&
        ConnectReadOnly(path, next, loaded).outcome == Outcome::Ok) {
      Log::Error("Preferences: " + path + " cannot be written (" + attempt.message +
                 "); progress cannot be saved, the stored values are shown");
      // The stored values replace the cache, yet the result is false because nothing can be
      // written.
      Adopt(std::move(next), std::move(loaded), true);
      return false;
    }
    if (attempt.outcome != Outcome::Ok) {
      Log::Error("Preferences: could not open " + path + " (" + attempt.message + "); keeping them in memory");
      // Nothing is adopted here, so the connection, cache and waiting changes from before the call
      // stay in use.
      return false;
    }
    Adopt(std::move(next), std::move(loaded), false);
    return true;
  }

  void Reset() {
    Connection memory;
    Cache empty;
    if (const Attempt attempt = Connect(memoryPath, memory, empty); attempt.outcome != Outcome::Ok) {
      // Adopted even so: without statements each write fails quietly and its change waits, while
      // the cache still answers reads.
      Log::Error("Preferences: could not create the in-memory store (" + attempt.message + ")");
    }
    Adopt(std::move(memory), std::move(empty), false);
  }

  // Looks only in the cache, which is why held and unstored changes are read back at once. The
  // pointer is good until the key is deleted or the cache replaced.
  const Value* Find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
  }

  void SetInt(std::string_view key, int number) {
    Value& value = Slot(key);
    value.kind = Kind::Int;
    value.number = number;
    value.text.clear();
    Write(key, value);
  }

  void SetText(std::string_view key, std::string_view text) {
    Value& value = Slot(key);
    value.kind = Kind::Text;
    value.number = 0;
    value.text.assign(text);
    Write(key, value);
  }

  void Delete(std::string_view key) {
    // The row is deleted from the file even when the cache lacks the key, as LoadAll may have
    // skipped it.
    if (const auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
    if (Direct() && Run(Bound(connection_.remove.get(), key))) return;
    // The deletion waits as an entry of its own; merely forgetting the key would bring the old row
    // back at the next start.
    Keep(key, std::nullopt);
  }

  void Hold() { waiting_.Hold(); }
  bool held() const { return waiting_.held(); }
  bool readOnly() const { return readOnly_; }
  std::size_t pending() const { return waiting_.size(); }
  std::uint64_t Seal() { return waiting_.Seal(); }

  bool Commit() {
    // Released first, because Take leaves out the unsealed changes while they are held.
    waiting_.Release();
    return Flush(waiting_.last());
  }

  bool Commit(std::uint64_t upTo) {
    waiting_.Allow(upTo);
    // allowed() never goes down: Commit(1) after Commit(2) still flushes up to batch 2.
    return Flush(waiting_.allowed());
  }

  // At quit: what may be stored is tried once more, waiting a while for another process to let the
  // file go; the rest (changes held for a save that never landed) is given up.
  void Quit() {
    if (connection_.db) sqlite3_busy_timeout(connection_.db.get(), quitWaitMilliseconds);
    Flush(waiting_.allowed());
    Discard();
  }

  // What waits is given up; the file keeps what it had.
  void Discard() {
    if (const std::size_t count = pending(); count > 0)
      Log::Warning("Preferences: " + std::to_string(count) + " changes were not stored in " + connection_.path);
    waiting_.Discard();
  }

 private:
  void Adopt(Connection connection, Cache cache, bool readOnly) {
    connection_ = std::move(connection);
    cache_ = std::move(cache);
    // Changes that waited for the previous connection are dropped, so they must be flushed before
    // this call.
    waiting_.Discard();
    failing_ = false;
    readOnly_ = readOnly;
  }

  Value& Slot(std::string_view key) {
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
    return cache_.emplace(std::string(key), Value{}).first->second;
  }

  // Straight to the file when nothing waits before this write; otherwise the write queues behind.
  bool Direct() const { return !readOnly_ && waiting_.clear(); }

  void Write(std::string_view key, const Value& value) {
    // Going straight to the file past a waiting change would undo the order: with 5 waiting for a
    // key, a direct 7 would be overwritten by the 5 at the next flush.
    if (Direct() && Run(Bound(key, value))) return;
    Keep(key, value);
  }

  void Keep(std::string_view key, std::optional<Value> value) {
    // With nothing held back, a direct write that just failed is tried again here at once,
    // together with all else that may be stored.
    if (waiting_.Keep(key, std::move(value))) Flush(waiting_.allowed());
  }

  sqlite3_stmt* Bound(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = value.kind == Kind::Int ? connection_.upsertInt.get() : connection_.upsertText.get();
    if (!Bound(statement, key)) return nullptr;
    if (value.kind == Kind::Int) {
      sqlite3_bind_int(statement, 2, value.number);
    } else {
      const std::string& text = value.text;
      // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must outlive
      // the step. Run and Flush both step at once and then clear the bindings.
      sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return statement;
  }

  static sqlite3_stmt* Bound(sqlite3_stmt* statement, std::string_view key) {
    if (!statement) return nullptr;
    // Binding a null pointer would store SQL NULL, which the key column rejects, so a view without
    // data is bound as an empty text.
    sqlite3_bind_text(statement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
    return statement;
  }

  // One statement; the outcome is logged once per run of failures.
  bool Run(sqlite3_stmt* statement) {
    if (!statement) return false;
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return Report(rc == SQLITE_DONE);
  }

  // The sealed batches up to `upTo`, and what waits unsealed behind them unless it is held, in one
  // transaction: all of it reaches the file, or none and it stays waiting.
  bool Flush(std::uint64_t upTo) {
    // Take merges by key with later changes winning: 5 in batch 1 and 7 unsealed behind it become
    // a single write of 7.
    const Waiting::Flush flush = waiting_.Take(upTo);
    const Waiting::Changes& changes = flush.changes;
    if (changes.empty()) {
      // Batches without changes must be removed too. Sealing with nothing pending still queues a
      // batch, and while it stays there no write may go direct.
      waiting_.Stored(flush);
      return true;
    }
    if (readOnly_ || !connection_.db) return false;
    sqlite3* db = connection_.db.get();
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not halfway through the changes.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
      sqlite3_stmt* statement = it->second ? Bound(it->first, *it->second) : Bound(connection_.remove.get(), it->first);
      ok = statement && sqlite3_step(statement) == SQLITE_DONE;
      if (statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
      }
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Autocommit is off only while a transaction is open. It is still on when BEGIN failed or
    // SQLite has already rolled back by itself, and then there is nothing to undo.
    if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok) waiting_.Stored(flush);
    return Report(ok);
  }

  // Logs only when the state changes: two failures followed by a success give one error and one
  // info line.
  bool Report(bool ok) {
    if (ok && failing_) {
      failing_ = false;
      Log::Info("Preferences: the changes kept in memory are stored in " + connection_.path + " now");
    } else if (!ok && !failing_) {
      failing_ = true;
      Log::Error("Preferences: could not store in " + connection_.path + " (" + sqlite3_errmsg(connection_.db.get()) +
                 "); the changes are kept in memory and tried again");
    }
    return ok;
  }

  Connection connection_;
  Cache cache_;
  Waiting waiting_;
  bool readOnly_ = false;
  bool failing_ = false;
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

bool Preferences::Open(const std::string& filePath) { return store().Open(filePath); }

void Preferences::Close() {
  Store& s = store();
  s.Quit();
  s.Reset();
}

void Preferences::Hold() { store().Hold(); }

bool Preferences::Commit() { return store().Commit(); }

std::uint64_t Preferences::Seal() { return store().Seal(); }

bool Preferences::Commit(std::uint64_t upTo) { return store().Commit(upTo); }

// Sealed batches do not count here, so this can be false while Waiting() is above zero.
bool Preferences::Holding() { return store().held(); }

bool Preferences::ReadOnly() { return store().readOnly(); }

std::size_t Preferences::Waiting() { return store().pending(); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Value* value = store().Find(key);
  // A key that holds a text gives the default, although HasKey is true for it; GetString does the
  // same for integers.
  return value && value->kind == Kind::Int ? value->number : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { store().SetInt(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* value = store().Find(key);
  return value && value->kind == Kind::Text ? value->text : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) { store().SetText(key, value); }

bool Preferences::HasKey(std::string_view key) { return store().Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) { store().Delete(key); }

}  // namespace engine

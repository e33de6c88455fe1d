/*
 * Runs transactions on one SQLite file through one writing connection and a pool of readers.
 * Transaction holds writing_ for its whole length, while ReadTransaction borrows a reader from
 * idleReaders_ under reading_ and returns it when done. Both go through Run, which begins, calls
 * the work and commits or rolls back. Each connection prepares a statement once and keeps it for
 * later calls, so a connection must never serve two threads at the same time.
 */
#include "server/SqliteDatabase.h"

#include <algorithm>

namespace server {
namespace {

// SQLite numbers its values ?1, ?2 …; the shared statements use PostgreSQL's $1, $2 ….
std::string SqliteText(std::string_view sql) {
  std::string text(sql);
  // Each '$' is replaced, even inside a quoted literal, so text holding one has to be passed as a
  // parameter.
  for (char& c : text) {
    if (c == '$') c = '?';
  }
  return text;
}

}  // namespace

// One connection with its prepared statements; used by one thread at a time.
class SqliteDatabase::Connection final : public SqlSession {
 public:
  Connection(const std::string& path, bool readOnly) {
    // NOMUTEX turns off SQLite's own locking per connection; the writer's mutex and the reader
    // pool take its place.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails; it holds the message and still
      // has to be closed.
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("sqlite: cannot open " + path + ": " + message);
    }
    // Other connections and server processes share the file: wait for their locks instead of failing.
    sqlite3_busy_timeout(db_, 5000);
    if (!readOnly) {
      // WAL mode is stored in the file, so the read-only connections find it already set.
      Execute("PRAGMA journal_mode=WAL");
      // In WAL mode this syncs less often: a power cut may lose the latest commits but does not
      // corrupt the file.
      Execute("PRAGMA synchronous=NORMAL");
    }
    // SQLite keeps this setting per connection.
    Execute("PRAGMA foreign_keys=ON");
  }
  ~Connection() override {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw DatabaseError(std::string("sqlite: ") + message);
    }
  }
  // The result is ignored, because SQLite may already have rolled back by itself after an error.
  void Rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

  SqlRows Query(std::string_view sql, std::initializer_list<SqlValue> params) override {
    sqlite3_stmt* statement = Prepared(sql);
    // A cached statement must be reset before new values can be bound.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const SqlValue& value : params) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *number);
      } else {
        const std::string& text = std::get<std::string>(value);
        // TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      ++index;
    }
    SqlRows rows;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw DatabaseError("sqlite: " + message);
      }
      SqlRow& row = rows.emplace_back();
      const int columns = sqlite3_column_count(statement);
      for (int column = 0; column < columns; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The length is read after the text, since it refers to the text form of the value; NULL
        // becomes an empty string.
        row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                              : std::string());
      }
    }
    // An unreset statement could keep its read lock, so it is reset now and not at the next use.
    sqlite3_reset(statement);
    return rows;
  }

 private:
  sqlite3_stmt* Prepared(std::string_view sql) {
    std::string key(sql);
    // The cache is keyed by the statement as the caller wrote it, before the placeholders change.
    if (auto found = statements_.find(key); found != statements_.end()) return found->second;
    const std::string text = SqliteText(sql);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
      throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    statements_.emplace(std::move(key), statement);
    return statement;
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteDatabase::SqliteDatabase(const std::string& path, std::size_t readers)
    : writer_(std::make_unique<Connection>(path, false)) {
  // The writer has created the file and switched it to WAL before any reader opens it.
  for (std::size_t k = 0; k < std::max<std::size_t>(readers, 1); ++k) {
    readers_.push_back(std::make_unique<Connection>(path, true));
    // readers_ owns the connections; this list only points to the free ones.
    idleReaders_.push_back(readers_.back().get());
  }
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Run(Connection& connection, const char* begin, const std::function<void(SqlSession&)>& work) {
  // Outside the try: when BEGIN fails there is no transaction to roll back.
  connection.Execute(begin);
  try {
    work(connection);
    connection.Execute("COMMIT");
  } catch (...) {
    connection.Rollback();
    throw;
  }
}

void SqliteDatabase::Transaction(const std::function<void(SqlSession&)>& work) {
  // The work must not call Transaction again, as this mutex is not recursive and the thread would
  // wait for itself.
  std::lock_guard lock(writing_);
  // Immediate: take the write lock at the start, so a transaction never has to upgrade and fail.
  Run(*writer_, "BEGIN IMMEDIATE", work);
}

// BEGIN IMMEDIATE already keeps out other writers, in other processes too.
void SqliteDatabase::ExclusiveTransaction(const std::function<void(SqlSession&)>& work) { Transaction(work); }

void SqliteDatabase::ReadTransaction(const std::function<void(SqlSession&)>& work) {
  Connection* reader = nullptr;
  {
    std::unique_lock lock(reading_);
    readerFree_.wait(lock, [this] { return !idleReaders_.empty(); });
    reader = idleReaders_.back();
    idleReaders_.pop_back();
  }
  // A destructor returns the reader, so this also happens when the work throws.
  struct GiveBack {
    SqliteDatabase& owner;
    Connection* reader;
    ~GiveBack() {
      {
        std::lock_guard lock(owner.reading_);
        owner.idleReaders_.push_back(reader);
      }
      owner.readerFree_.notify_one();
    }
  } giveBack{*this, reader};
  // A plain BEGIN takes no lock yet; the snapshot is fixed by the first read.
  Run(*reader, "BEGIN", work);
}

}  // namespace server

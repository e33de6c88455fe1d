#include "server/SqliteDatabase.h"

namespace server {
namespace {

// SQLite numbers its values ?1, ?2 …; the shared statements use PostgreSQL's $1, $2 ….
std::string SqliteText(std::string_view sql) {
  std::string text(sql);
  for (char& c : text) {
    if (c == '$') c = '?';
  }
  return text;
}

}  // namespace

class SqliteDatabase::Session final : public SqlSession {
 public:
  explicit Session(SqliteDatabase& owner) : owner_(owner) {}

  SqlRows Query(std::string_view sql, std::initializer_list<SqlValue> params) override {
    sqlite3_stmt* statement = owner_.Prepared(sql);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const SqlValue& value : params) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *number);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      ++index;
    }
    SqlRows rows;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(owner_.db_);
        sqlite3_reset(statement);
        throw DatabaseError("sqlite: " + message);
      }
      SqlRow& row = rows.emplace_back();
      const int columns = sqlite3_column_count(statement);
      for (int column = 0; column < columns; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                              : std::string());
      }
    }
    sqlite3_reset(statement);
    return rows;
  }

 private:
  SqliteDatabase& owner_;
};

SqliteDatabase::SqliteDatabase(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DatabaseError("sqlite: cannot open " + path + ": " + message);
  }
  // Other server processes may share the file: wait for their write locks instead of failing.
  sqlite3_busy_timeout(db_, 5000);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=NORMAL");
  Execute("PRAGMA foreign_keys=ON");
}

SqliteDatabase::~SqliteDatabase() {
  for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(std::string("sqlite: ") + message);
  }
}

sqlite3_stmt* SqliteDatabase::Prepared(std::string_view sql) {
  std::string key(sql);
  if (auto found = statements_.find(key); found != statements_.end()) return found->second;
  const std::string text = SqliteText(sql);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK) {
    throw DatabaseError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  statements_.emplace(std::move(key), statement);
  return statement;
}

void SqliteDatabase::Transaction(const std::function<void(SqlSession&)>& work) {
  std::lock_guard lock(mutex_);
  // Immediate: take the write lock at the start, so a reader never has to upgrade and fail.
  Execute("BEGIN IMMEDIATE");
  try {
    Session session(*this);
    work(session);
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteDatabase::ExclusiveTransaction(const std::function<void(SqlSession&)>& work) { Transaction(work); }

}  // namespace server

/*
 * Runs each unit of work as one PostgreSQL transaction on a pooled libpq connection. Run borrows a
 * connection from Acquire, wraps it in a Session, puts BEGIN and COMMIT or ROLLBACK around the
 * work and hands the connection to Release. mutex_ guards idle_ and unopened_, and available_
 * wakes threads waiting for either. Idle, unopened and borrowed connections add up to the pool
 * size, so each way out of Run must give its share back.
 */
#include "server/PostgresDatabase.h"

namespace server {
namespace {

// Any number that other programs on the same database are unlikely to take for their own locks.
constexpr const char* schemaLock = "SELECT pg_advisory_xact_lock(7283519)";

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The message belongs to the connection, so it is copied here, before the connection is used again
// or closed.
std::string ErrorText(PGconn* connection) {
  std::string text = PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return "postgresql: " + text;
}

}  // namespace

// Borrows the connection for one transaction; Run keeps ownership.
class PostgresDatabase::Session final : public SqlSession {
 public:
  explicit Session(PGconn* connection) : connection_(connection) {}

  SqlRows Query(std::string_view sql, std::initializer_list<SqlValue> params) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        texts.push_back(std::to_string(*number));
      } else {
        texts.push_back(std::get<std::string>(value));
      }
    }
    std::vector<const char*> values;
    values.reserve(texts.size());
    // Pointers are taken only once texts is complete, and texts must outlive the call below.
    for (const std::string& text : texts) values.push_back(text.c_str());
    const std::string statement(sql);
    // Without parameter types the server infers them from the statement; the last 0 asks for
    // results as text.
    Result result(PQexecParams(connection_, statement.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    // libpq returns no result at all when it runs out of memory or cannot send; that counts as a
    // failure too.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw DatabaseError(ErrorText(connection_));
    SqlRows rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
      SqlRow& out = rows.emplace_back();
      for (int column = 0; column < columns; ++column) {
        // A NULL column comes out as an empty string, the same as in the SQLite engine.
        out.emplace_back(PQgetvalue(result.get(), row, column),
                         static_cast<std::size_t>(PQgetlength(result.get(), row, column)));
      }
    }
    return rows;
  }

 private:
  PGconn* connection_;
};

// A size of 0 becomes 1, otherwise the first Acquire would wait forever.
PostgresDatabase::PostgresDatabase(std::string url, std::size_t connections)
    : url_(std::move(url)), unopened_(connections == 0 ? 1 : connections) {
  // Fail at start, not at the first request, when the database cannot be reached.
  Release(Acquire());
}

PostgresDatabase::Connection PostgresDatabase::Connect() const {
  Connection connection(PQconnectdb(url_.c_str()));
  if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
    throw DatabaseError(connection ? ErrorText(connection.get()) : "postgresql: out of memory");
  }
  // Notices such as "already exists, skipping" are not worth a line of their own.
  PQsetNoticeProcessor(
      connection.get(), [](void*, const char*) {}, nullptr);
  return connection;
}

PostgresDatabase::Connection PostgresDatabase::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty() || unopened_ > 0; });
  if (!idle_.empty()) {
    Connection connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The slot is claimed before unlocking, so the pool cannot outgrow its size while other threads
  // go on during the slow connect.
  --unopened_;
  lock.unlock();
  try {
    return Connect();
  } catch (...) {
    lock.lock();
    // A failed connect returns its slot and wakes a waiter, which may try in turn.
    ++unopened_;
    available_.notify_one();
    throw;
  }
}

void PostgresDatabase::Release(Connection connection) {
  {
    std::lock_guard lock(mutex_);
    // A broken connection is dropped; the next request opens a fresh one.
    if (connection && PQstatus(connection.get()) == CONNECTION_OK) {
      idle_.push_back(std::move(connection));
    } else {
      ++unopened_;
    }
  }
  available_.notify_one();
}

void PostgresDatabase::Run(const std::function<void(SqlSession&)>& work, bool exclusive) {
  Connection connection = Acquire();
  Session session(connection.get());
  SqlSession& sql = session;
  try {
    sql.Query("BEGIN");
    // The advisory lock lasts until the transaction ends, so a second exclusive transaction waits
    // here for the first to finish.
    if (exclusive) sql.Query(schemaLock);
    work(sql);
    sql.Query("COMMIT");
  } catch (...) {
    // Sent without Query, which would throw on a broken connection and hide the first error.
    PQclear(PQexec(connection.get(), "ROLLBACK"));
    Release(std::move(connection));
    throw;
  }
  Release(std::move(connection));
}

void PostgresDatabase::Transaction(const std::function<void(SqlSession&)>& work) { Run(work, false); }

void PostgresDatabase::ExclusiveTransaction(const std::function<void(SqlSession&)>& work) { Run(work, true); }

}  // namespace server

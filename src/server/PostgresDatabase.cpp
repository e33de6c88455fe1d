/*
 * Runs units of work as PostgreSQL transactions on pooled connections. Run takes a connection,
 * wraps the work in BEGIN and COMMIT, and gives the connection back whether the work returns or
 * throws. Idle connections are reused before new ones are opened, and a caller waits when neither
 * is possible. The mutex guards only the pool's bookkeeping; a connection in use belongs to one
 * caller, so its statement cache needs no lock.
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

std::string ErrorText(PGconn* connection) {
  std::string text = PQerrorMessage(connection);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return "postgresql: " + text;
}

}  // namespace

class PostgresDatabase::Session final : public SqlSession {
 public:
  explicit Session(Link& link) : link_(link), connection_(link.connection) {}

  // Values travel as text and results come back as text. A NULL column arrives as an empty string,
  // so callers cannot tell the two apart.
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
    // These pointers look into `texts`, which must stay unchanged until the statement has run.
    for (const std::string& text : texts) values.push_back(text.c_str());
    const int count = static_cast<int>(values.size());
    // Statements without values (transaction control, schema changes) are run as they are.
    Result result(
        count == 0
            ? PQexecParams(connection_, std::string(sql).c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)
            : PQexecPrepared(connection_, Prepared(sql, count).c_str(), count, values.data(), nullptr, nullptr, 0));
    // libpq may return no result at all, for example when out of memory; that counts as a failure
    // too.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw DatabaseError(ErrorText(connection_));
    SqlRows rows;
    const int found = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(static_cast<std::size_t>(found));
    for (int row = 0; row < found; ++row) {
      SqlRow& out = rows.emplace_back();
      for (int column = 0; column < columns; ++column) {
        out.emplace_back(PQgetvalue(result.get(), row, column),
                         static_cast<std::size_t>(PQgetlength(result.get(), row, column)));
      }
    }
    return rows;
  }

 private:
  // Names follow the size of the map: the first statement is "s0", the next "s1". An entry is
  // added only after the server accepted the statement, so a failed one leaves its name free.
  // Entries must never be removed singly, or a later name would collide with one in use.
  const std::string& Prepared(std::string_view sql, int count) {
    const std::string text(sql);
    const auto known = link_.prepared.find(text);
    if (known != link_.prepared.end()) return known->second;
    std::string name = "s" + std::to_string(link_.prepared.size());
    Result made(PQprepare(connection_, name.c_str(), text.c_str(), count, nullptr));
    if (!made || PQresultStatus(made.get()) != PGRES_COMMAND_OK) throw DatabaseError(ErrorText(connection_));
    return link_.prepared.emplace(text, std::move(name)).first->second;
  }

  Link& link_;
  PGconn* connection_;
};

PostgresDatabase::PostgresDatabase(std::string url, std::size_t connections)
    : url_(std::move(url)), unopened_(connections == 0 ? 1 : connections) {
  // Fail at start, not at the first request, when the database cannot be reached.
  Release(Acquire());
}

PostgresDatabase::Connection PostgresDatabase::Connect() const {
  // The link owns the connection from here on, so the throw below closes it, after the error text
  // has been copied out.
  auto link = std::make_unique<Link>(PQconnectdb(url_.c_str()));
  if (!link->connection || PQstatus(link->connection) != CONNECTION_OK) {
    throw DatabaseError(link->connection ? ErrorText(link->connection) : "postgresql: out of memory");
  }
  // Notices such as "already exists, skipping" are not worth a line of their own.
  PQsetNoticeProcessor(
      link->connection, [](void*, const char*) {}, nullptr);
  return link;
}

PostgresDatabase::Connection PostgresDatabase::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty() || unopened_ > 0; });
  if (!idle_.empty()) {
    Connection connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  // The slot is claimed under the lock, but connecting happens outside it, so a slow connect does
  // not keep others from taking or returning connections. A failed connect gives the slot back and
  // wakes one waiter, who may try in turn.
  --unopened_;
  lock.unlock();
  try {
    return Connect();
  } catch (...) {
    lock.lock();
    ++unopened_;
    available_.notify_one();
    throw;
  }
}

void PostgresDatabase::Release(Connection connection) {
  {
    std::lock_guard lock(mutex_);
    // A broken connection is dropped; the next request opens a fresh one.
    if (connection && PQstatus(connection->connection) == CONNECTION_OK) {
      idle_.push_back(std::move(connection));
    } else {
      // Idle, borrowed and unopened connections always add up to the pool's size: losing one of 4
      // lets one more be opened.
      ++unopened_;
    }
  }
  available_.notify_one();
}

void PostgresDatabase::Run(const std::function<void(SqlSession&)>& work, bool exclusive) {
  Connection connection = Acquire();
  Session session(*connection);
  SqlSession& sql = session;
  try {
    sql.Query("BEGIN");
    // The lock belongs to the transaction, so COMMIT or ROLLBACK releases it. Other exclusive
    // transactions wait here; ordinary ones do not take it.
    if (exclusive) sql.Query(schemaLock);
    work(sql);
    sql.Query("COMMIT");
  } catch (...) {
    // Sent directly rather than through Query, which would throw on a broken connection, skip the
    // Release and hide the original error.
    PQclear(PQexec(connection->connection, "ROLLBACK"));
    Release(std::move(connection));
    throw;
  }
  Release(std::move(connection));
}

void PostgresDatabase::Transaction(const std::function<void(SqlSession&)>& work) { Run(work, false); }

void PostgresDatabase::ExclusiveTransaction(const std::function<void(SqlSession&)>& work) { Run(work, true); }

}  // namespace server

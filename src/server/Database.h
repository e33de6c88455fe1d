#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::int64_t, std::string>;
// Every column as text; SQL NULL reads as empty text.
using SqlRow = std::vector<std::string>;
using SqlRows = std::vector<SqlRow>;

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One connection inside one transaction. Statements name their values $1, $2 … and the values are
// always bound, never written into the statement text.
class SqlSession {
 public:
  virtual ~SqlSession() = default;
  virtual SqlRows Query(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
};

// The storage engine behind the leaderboard: the same statements run on SQLite and PostgreSQL.
class Database {
 public:
  virtual ~Database() = default;
  // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
  virtual void Transaction(const std::function<void(SqlSession&)>& work) = 0;
  // A transaction that only reads; it may run beside other transactions.
  virtual void ReadTransaction(const std::function<void(SqlSession&)>& work) = 0;
  // A transaction that no other server process runs at the same time (schema changes at start).
  virtual void ExclusiveTransaction(const std::function<void(SqlSession&)>& work) = 0;
  virtual const char* EngineName() const = 0;
};

}  // namespace server

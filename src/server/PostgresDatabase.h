#pragma once
#include <libpq-fe.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Database.h"

namespace server {

// PostgreSQL through libpq: a small pool of connections, one per request thread at most. The server
// keeps nothing of its own, so several instances can share one database.
class PostgresDatabase final : public Database {
 public:
  PostgresDatabase(std::string url, std::size_t connections);

  void Transaction(const std::function<void(SqlSession&)>& work) override;
  void ExclusiveTransaction(const std::function<void(SqlSession&)>& work) override;
  void ReadTransaction(const std::function<void(SqlSession&)>& work) override { Transaction(work); }
  const char* EngineName() const override { return "postgresql"; }

 private:
  // One connection and the statements prepared on it, by text: a statement is parsed and planned
  // once per connection rather than at every request.
  struct Link {
    PGconn* connection = nullptr;
    std::unordered_map<std::string, std::string> prepared;
    explicit Link(PGconn* c) : connection(c) {}
    ~Link() { PQfinish(connection); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
  };
  using Connection = std::unique_ptr<Link>;
  class Session;

  Connection Connect() const;
  Connection Acquire();
  void Release(Connection connection);
  void Run(const std::function<void(SqlSession&)>& work, bool exclusive);

  std::string url_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<Connection> idle_;
  std::size_t unopened_;
};

}  // namespace server

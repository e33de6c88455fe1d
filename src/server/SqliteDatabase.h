#pragma once
#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/Database.h"

namespace server {

// The embedded engine: one file in WAL mode. Writes take turns on one connection; reads run side by
// side on a few read-only connections, which WAL lets see the last commit while a write goes on.
class SqliteDatabase final : public Database {
 public:
  SqliteDatabase(const std::string& path, std::size_t readers);
  ~SqliteDatabase() override;

  void Transaction(const std::function<void(SqlSession&)>& work) override;
  void ExclusiveTransaction(const std::function<void(SqlSession&)>& work) override;
  void ReadTransaction(const std::function<void(SqlSession&)>& work) override;
  const char* EngineName() const override { return "sqlite"; }

 private:
  class Connection;
  void Run(Connection& connection, const char* begin, const std::function<void(SqlSession&)>& work);

  std::unique_ptr<Connection> writer_;
  std::mutex writing_;
  std::vector<std::unique_ptr<Connection>> readers_;
  std::vector<Connection*> idleReaders_;
  std::mutex reading_;
  std::condition_variable readerFree_;
};

}  // namespace server

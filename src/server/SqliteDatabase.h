#pragma once
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Database.h"

namespace server {

// The embedded engine: one file in WAL mode, one connection shared by the request threads in turn.
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void Transaction(const std::function<void(SqlSession&)>& work) override;
  void ExclusiveTransaction(const std::function<void(SqlSession&)>& work) override;
  const char* EngineName() const override { return "sqlite"; }

 private:
  class Session;
  void Execute(const char* sql);
  sqlite3_stmt* Prepared(std::string_view sql);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace server

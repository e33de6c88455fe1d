#pragma once
#include <iosfwd>
#include <memory>

#include "server/Database.h"
#include "server/OutageLog.h"

namespace server {

// A database whose failures are logged once per outage (and once when it answers again), whoever runs
// the transaction.
class WatchedDatabase final : public Database {
 public:
  WatchedDatabase(std::unique_ptr<Database> database, std::ostream& log);

  void Transaction(const std::function<void(SqlSession&)>& work) override;
  void ReadTransaction(const std::function<void(SqlSession&)>& work) override;
  void ExclusiveTransaction(const std::function<void(SqlSession&)>& work) override;
  const char* EngineName() const override { return database_->EngineName(); }

 private:
  template <typename Run>
  void Watch(Run run);

  std::unique_ptr<Database> database_;
  OutageLog outage_;
};

}  // namespace server

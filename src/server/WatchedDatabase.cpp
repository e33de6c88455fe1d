/*
 * Hands transactions on to the wrapped database and tells the outage log how they ended. The three
 * kinds share Watch, so they count towards the same outage.
 */
#include "server/WatchedDatabase.h"

namespace server {

WatchedDatabase::WatchedDatabase(std::unique_ptr<Database> database, std::ostream& log)
    : database_(std::move(database)), outage_("storage", "failed requests", log) {}

template <typename Run>
void WatchedDatabase::Watch(Run run) {
  const auto started = std::chrono::steady_clock::now();
  try {
    run();
  } catch (const DatabaseError& error) {
    outage_.Failed(error.what());
    // The caller still gets the error. Exceptions of other types pass by unreported, neither as a
    // failure nor as a success.
    throw;
  }
  outage_.Worked(started);
}

void WatchedDatabase::Transaction(const std::function<void(SqlSession&)>& work) {
  Watch([&] { database_->Transaction(work); });
}

void WatchedDatabase::ReadTransaction(const std::function<void(SqlSession&)>& work) {
  Watch([&] { database_->ReadTransaction(work); });
}

void WatchedDatabase::ExclusiveTransaction(const std::function<void(SqlSession&)>& work) {
  Watch([&] { database_->ExclusiveTransaction(work); });
}

}  // namespace server

/*
 * Drives WatchedDatabase over a fake storage that one atomic flag switches off and on, and checks
 * the log it writes. Transactions pass through the wrapper into the fake, which runs the work or
 * throws. The caller sees each failure, while the log gains one line per change of state. Flag and
 * log are declared before the wrapper because it refers to both.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "../support/TextLines.h"
#include "server/WatchedDatabase.h"

namespace {

// Storage that fails while `down` is set, with a driver message over two lines as PostgreSQL writes them.
class SwitchedDatabase final : public server::Database {
 public:
  explicit SwitchedDatabase(std::atomic<bool>& down) : down_(down) {}
  void Transaction(const std::function<void(server::SqlSession&)>& work) override { Run(work); }
  void ReadTransaction(const std::function<void(server::SqlSession&)>& work) override { Run(work); }
  void ExclusiveTransaction(const std::function<void(server::SqlSession&)>& work) override { Run(work); }
  const char* EngineName() const override { return "switched"; }

 private:
  struct NoSession final : server::SqlSession {
    server::SqlRows Query(std::string_view, std::initializer_list<server::SqlValue>) override { return {}; }
  };
  void Run(const std::function<void(server::SqlSession&)>& work) const {
    // The flag is read once, before the work runs, so a transaction already under way goes on when
    // the flag turns.
    if (down_) throw server::DatabaseError("postgresql: connection refused\n\tIs the server running?");
    NoSession session;
    work(session);
  }
  std::atomic<bool>& down_;
};

}  // namespace

TEST(WatchedDatabase, LogsAnOutageOnceWhenItStartsAndOnceWhenItEndsWithTheCount) {
  std::atomic<bool> down{false};
  std::ostringstream log;
  server::WatchedDatabase database(std::make_unique<SwitchedDatabase>(down), log);
  const auto run = [&](int times) {
    int failed = 0;
    for (int i = 0; i < times; ++i) {
      try {
        database.ReadTransaction([](server::SqlSession&) {});
      } catch (const server::DatabaseError&) {
        ++failed;
      }
    }
    return failed;
  };
  EXPECT_EQ(run(10), 0);
  EXPECT_EQ(log.str(), "");
  // A transaction that began before the outage and ends well is no sign of recovery.
  database.ReadTransaction([&](server::SqlSession&) {
    // The outer transaction passed its check while storage was up. The nested one fails and opens
    // the outage, then the outer one ends well without closing it.
    down = true;
    EXPECT_EQ(run(1), 1);
  });
  std::vector<std::thread> callers;
  std::atomic<int> failed{0};
  // Four callers of 250 make 1000 failures; with the nested one above, the recovery line counts
  // 1001.
  for (int t = 0; t < 4; ++t) callers.emplace_back([&] { failed += run(250); });
  for (std::thread& caller : callers) caller.join();
  // Failures still reach the caller, which answers 503.
  EXPECT_EQ(failed, 1000);
  down = false;
  EXPECT_EQ(run(10), 0);
  down = true;
  EXPECT_THROW(database.Transaction([](server::SqlSession&) {}), server::DatabaseError);
  const auto lines = Lines(log.str());
  ASSERT_EQ(lines.size(), 3u) << log.str();
  // The driver's newline becomes a space and its tab stays, which keeps the message on one log
  // line.
  EXPECT_EQ(lines[0], "zellory-server: storage unavailable: postgresql: connection refused \tIs the server running?");
  // rfind at position 0 tests for a prefix, as the duration that follows varies.
  EXPECT_EQ(lines[1].rfind("zellory-server: storage available again after 1001 failed requests in ", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind("zellory-server: storage unavailable: ", 0), 0u) << lines[2];
}

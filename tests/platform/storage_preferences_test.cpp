/*
 * Checks the preferences store both in memory and on an SQLite file, including locks, read-only
 * folders, damaged files and a killed writer. The store is one static object: Open attaches it to
 * a file, setters write through at once unless Hold is in force, Commit ends the hold, and Close
 * returns to an empty memory store. Separate SQLite connections play the outside world, either
 * reading what really reached the file or holding its lock. Values read back through the store
 * alone would not prove that, since it also answers from changes that are still waiting.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "storage_test_support.h"

using engine::Files;
using engine::Log;
using engine::Preferences;

namespace {

// The store outlives a single test, so it is closed before each one to start empty. Closing it
// again in TearDown comes before the folder member is destroyed, so the database is no longer open
// when its files are removed.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Preferences::Close();
  }
  void TearDown() override { Preferences::Close(); }

  std::string File() const { return folder / "prefs.db"; }
  TempFolder folder;
};

// Asks through a connection of its own. Write-ahead mode is recorded in the database file, so a
// second connection sees it too; an empty string means that the file could not be opened or
// queried.
std::string JournalModeOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string mode;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement and has to be copied before the statement is finalized.
      mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return mode;
}

void WriteMixedValues() {
  Preferences::SetInt("coins", 250);
  Preferences::SetInt("min", INT_MIN);
  Preferences::SetInt("max", INT_MAX);
  Preferences::SetString("username", "Zoë \xF0\x9F\x90\x9D");
  // The explicit lengths 9 and 3 carry the embedded zeros; built from the bare literals, the key
  // would shrink to "with" and the value to "a".
  Preferences::SetString(std::string_view("with\0zero", 9), std::string_view("a\0b", 3));
  Preferences::SetString("empty", "");
}

void ExpectMixedValues() {
  EXPECT_EQ(Preferences::GetInt("coins"), 250);
  EXPECT_EQ(Preferences::GetInt("min"), INT_MIN);
  EXPECT_EQ(Preferences::GetInt("max"), INT_MAX);
  EXPECT_EQ(Preferences::GetString("username"), "Zoë \xF0\x9F\x90\x9D");
  EXPECT_EQ(Preferences::GetString(std::string_view("with\0zero", 9)), std::string("a\0b", 3));
  // An empty text counts as stored: the key exists and the default is not used.
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::GetString("empty", "default"), "");
}

TEST_F(PreferencesTest, RoundTripsValuesAndFallsBackToDefaults) {
  EXPECT_EQ(Preferences::GetInt("missing"), 0);
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
  EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
  EXPECT_FALSE(Preferences::HasKey("missing"));

  WriteMixedValues();
  ExpectMixedValues();

  Preferences::SetInt("coins", -5);
  EXPECT_EQ(Preferences::GetInt("coins", 1), -5);
  Preferences::DeleteKey("coins");
  EXPECT_FALSE(Preferences::HasKey("coins"));
  EXPECT_EQ(Preferences::GetInt("coins", 1), 1);
  Preferences::DeleteKey("never-there");
}

TEST_F(PreferencesTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
  Preferences::SetString("CurrentLanguage", "5");
  Preferences::SetInt("Hammer", 3);
  // The text "5" is not converted to a number, so the default 9 comes back.
  EXPECT_EQ(Preferences::GetInt("CurrentLanguage", 9), 9);
  EXPECT_EQ(Preferences::GetString("Hammer", "x"), "x");

  // A key holds one type at a time: setting a number replaces the text, which then reads as
  // missing.
  Preferences::SetInt("CurrentLanguage", 4);
  EXPECT_EQ(Preferences::GetInt("CurrentLanguage", 9), 4);
  EXPECT_EQ(Preferences::GetString("CurrentLanguage", "x"), "x");
}

TEST_F(PreferencesTest, CloseStartsAFreshMemoryStore) {
  Preferences::SetInt("coins", 3);
  Preferences::Close();
  EXPECT_FALSE(Preferences::HasKey("coins"));
}

TEST_F(PreferencesTest, ValuesSurviveClosingAndReopeningTheFile) {
  ASSERT_TRUE(Preferences::Open(File()));
  WriteMixedValues();
  Preferences::SetInt("retyped", 1);
  Preferences::SetString("retyped", "now text");
  Preferences::SetInt("deleted", 1);
  Preferences::DeleteKey("deleted");
  Preferences::Close();
  // The memory store is empty now, so the values checked after reopening can only come from the
  // file.
  EXPECT_FALSE(Preferences::HasKey("coins"));

  ASSERT_TRUE(Preferences::Open(File()));
  ExpectMixedValues();
  EXPECT_EQ(Preferences::GetString("retyped"), "now text");
  EXPECT_EQ(Preferences::GetInt("retyped", -1), -1);
  EXPECT_FALSE(Preferences::HasKey("deleted"));
}

TEST_F(PreferencesTest, TheFileUsesTheWriteAheadJournal) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 1);
  // Looked for while the store is open, because SQLite normally deletes this file when the last
  // connection closes.
  EXPECT_TRUE(std::filesystem::exists(File() + "-wal"));
  EXPECT_EQ(JournalModeOf(File()), "wal");
}

TEST_F(PreferencesTest, OpenFailureKeepsAWorkingMemoryStore) {
  ASSERT_TRUE(Files::WriteText(folder / "plain", "not a folder"));
  Preferences::SetInt("before", 1);
  const std::size_t errors = Log::ErrorCount();

  EXPECT_FALSE(Preferences::Open(folder / "plain/prefs.db"));
  EXPECT_GT(Log::ErrorCount(), errors);
  // A failed Open does not throw away what was already set in memory.
  EXPECT_EQ(Preferences::GetInt("before"), 1);
  Preferences::SetInt("after", 2);
  EXPECT_EQ(Preferences::GetInt("after"), 2);
}

// What another connection reads from the file: the value of an integer key, or nullopt.
std::optional<int> IntInFile(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT number FROM preferences WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      // SQLITE_STATIC makes SQLite use the caller's text without a copy; the key stays valid until
      // the statement is finalized below.
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      // No row leaves nullopt, and so does a failed open or prepare, which keeps a missing key
      // apart from a stored 0.
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

std::size_t ErrorsLogged() { return Log::ErrorCount(); }

TEST_F(PreferencesTest, HeldChangesReadBackAtOnceAndReachTheFileTogetherAtCommit) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 500);
  Preferences::Hold();
  Preferences::SetInt("coins", 400);
  Preferences::SetInt("Bin", 0);
  // While held, the store answers 400 but the file still has 500 and no Bin at all. Commit then
  // brings both changes over together.
  EXPECT_EQ(Preferences::GetInt("coins"), 400);
  EXPECT_EQ(IntInFile(File(), "coins"), 500);
  EXPECT_EQ(IntInFile(File(), "Bin"), std::nullopt);
  EXPECT_EQ(Preferences::Waiting(), 2u);

  EXPECT_TRUE(Preferences::Commit());
  EXPECT_EQ(IntInFile(File(), "coins"), 400);
  EXPECT_EQ(IntInFile(File(), "Bin"), 0);
  EXPECT_FALSE(Preferences::Holding());
  Preferences::SetInt("coins", 300);
  EXPECT_EQ(IntInFile(File(), "coins"), 300) << "after the commit writes go through at once again";
}

TEST_F(PreferencesTest, ClosingWhileHoldingGivesTheHeldChangesUp) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 500);
  Preferences::Hold();
  Preferences::SetInt("coins", 400);
  // Unlike a write that failed and is still waiting, a change that is held and never committed is
  // dropped by Close, so the file keeps 500.
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(File()));
  EXPECT_EQ(Preferences::GetInt("coins"), 500);
}

// Another connection holds the file's write lock: writes fail, stay in memory, are logged once and
// reach the file with the first write after the lock is gone.
TEST_F(PreferencesTest, AFailedWriteIsKeptLoggedOnceAndStoredWithTheNextWrite) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const std::size_t errors = ErrorsLogged();
  Preferences::SetInt("coins", 2);
  Preferences::SetString("username", "Zoë");
  Preferences::DeleteKey("gone");
  EXPECT_EQ(ErrorsLogged(), errors + 1);
  EXPECT_EQ(Preferences::GetInt("coins"), 2);
  // The three are coins, username and the deletion of "gone": removing a key that was never stored
  // still has to wait its turn.
  EXPECT_EQ(Preferences::Waiting(), 3u);
  EXPECT_FALSE(Preferences::Commit());

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // This write takes the three waiting changes along, so nothing waits afterwards and the error
  // count stays where it was.
  Preferences::SetInt("Bin", 4);
  EXPECT_EQ(Preferences::Waiting(), 0u);
  EXPECT_EQ(IntInFile(File(), "coins"), 2);
  EXPECT_EQ(IntInFile(File(), "Bin"), 4);
  EXPECT_EQ(ErrorsLogged(), errors + 1);
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(File()));
  EXPECT_EQ(Preferences::GetString("username"), "Zoë");
}

TEST_F(PreferencesTest, AWriteStillWaitingIsStoredAtClose) {
  ASSERT_TRUE(Preferences::Open(File()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Preferences::SetInt("coins", 9);
  EXPECT_EQ(Preferences::Waiting(), 1u);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // No setter runs after the lock is gone, so Close itself has to store the waiting 9.
  Preferences::Close();
  EXPECT_EQ(IntInFile(File(), "coins"), 9);
}

// A save landed but its spend could not be stored under another connection's lock: the spend is
// stored at quit, while one sealed for a save that never landed is given up.
TEST_F(PreferencesTest, ASpendWhoseSaveLandedIsStoredAtCloseAfterAFailedCommit) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 500);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Preferences::Hold();
  Preferences::SetInt("coins", 400);
  // Seal returns the number by which Commit later names the changes held up to this point, here
  // coins = 400.
  const std::uint64_t landed = Preferences::Seal();
  // The commit fails under the lock, but it has told the store that the save landed. That is what
  // entitles Close to store 400 later.
  EXPECT_FALSE(Preferences::Commit(landed));
  Preferences::SetInt("SfxOn", 0);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  Preferences::Close();
  EXPECT_EQ(IntInFile(File(), "coins"), 400);
  EXPECT_EQ(IntInFile(File(), "SfxOn"), 0);

  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::Hold();
  Preferences::SetInt("coins", 300);
  Preferences::Seal();  // its save never lands
  // Sealed but never committed, so 300 is dropped and the file keeps the 400 from the first half.
  Preferences::Close();
  EXPECT_EQ(IntInFile(File(), "coins"), 400);
}

// At quit the store waits a while for another connection to let the file go.
TEST_F(PreferencesTest, CloseWaitsForABriefLockElsewhere) {
  ASSERT_TRUE(Preferences::Open(File()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Preferences::SetInt("coins", 9);
  Preferences::SetInt("Bin", 2);
  ASSERT_EQ(Preferences::Waiting(), 2u);
  // The lock goes after 300 ms, while Close is already trying, so Close has to keep at it for
  // longer than that to store both values.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  Preferences::Close();
  // The thread still uses the other connection until it has rolled back, so it is joined before
  // that connection is closed.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(IntInFile(File(), "coins"), 9);
  EXPECT_EQ(IntInFile(File(), "Bin"), 2);
}

// Run in a child that cannot write the folder (root ignores folder permissions, so a root child
// drops to an ordinary user first): the stored values show, changes stay in memory.
TEST_F(PreferencesTest, AReadOnlyFolderOpensTheStoreReadOnly) {
  ASSERT_TRUE(Preferences::Open(File()));
  Preferences::SetInt("coins", 777);
  // An open SQLite connection must not be carried across a fork, so the store is closed before the
  // child starts.
  Preferences::Close();
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  ::chmod(File().c_str(), 0644);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    const std::size_t before = Log::ErrorCount();
    if (Preferences::Open(File())) ::_exit(11);
    if (!Preferences::ReadOnly()) ::_exit(12);
    if (Preferences::GetInt("coins") != 777) ::_exit(13);
    // Opening read-only logs one error; the change made below must not add a second.
    if (Log::ErrorCount() != before + 1) ::_exit(14);
    Preferences::SetInt("coins", 600);
    if (Preferences::GetInt("coins") != 600 || Log::ErrorCount() != before + 1) ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no drop of privileges, 11: opened for writing, 12: not read-only, "
                                       "13: wrong coins, 14: not logged once, 15: the change was not kept";
  EXPECT_EQ(IntInFile(File(), "coins"), 777);
}

// One way to damage a database. The name becomes the suffix of the test's name, and make is a
// plain function pointer, so the lambdas given for it cannot capture anything.
struct DamagedFile {
  const char* name;
  void (*make)(const std::string& path);
};

class DamagedPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPreferencesTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(File());
  const std::optional<std::string> damaged = Files::ReadText(File());
  // A fatal assertion inside make leaves only that function, so the test checks for itself that
  // there is a file to work on.
  ASSERT_TRUE(damaged);
  const std::size_t errors = Log::ErrorCount();

  ASSERT_TRUE(Preferences::Open(File()));
  EXPECT_GT(Log::ErrorCount(), errors);
  // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
  EXPECT_TRUE(Files::ReadText(File() + ".corrupt") == damaged) << "the damaged file was not kept as it was";
  EXPECT_FALSE(Preferences::HasKey("coins"));

  Preferences::SetInt("coins", 8);
  Preferences::Close();
  ASSERT_TRUE(Preferences::Open(File()));
  EXPECT_EQ(Preferences::GetInt("coins"), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, DamagedPreferencesTest,
    ::testing::Values(DamagedFile{"Garbage",
                                  [](const std::string& path) {
                                    ASSERT_TRUE(Files::WriteText(path, std::string(4096, '\x5a') + "not a database"));
                                  }},
                      DamagedFile{"ForeignLayout",
                                  [](const std::string& path) {
                                    sqlite3* db = nullptr;
                                    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                                    // A valid database whose preferences table has one column x
                                    // and none of the columns the store works with.
                                    EXPECT_EQ(sqlite3_exec(
                                                  db, "CREATE TABLE preferences(x); INSERT INTO preferences VALUES(1)",
                                                  nullptr, nullptr, nullptr),
                                              SQLITE_OK);
                                    sqlite3_close(db);
                                  }},
                      DamagedFile{"TruncatedDatabase",
                                  [](const std::string& path) {
                                    sqlite3* db = nullptr;
                                    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                                    EXPECT_EQ(
                                        sqlite3_exec(db,
                                                     "CREATE TABLE t(v); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                                     "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO t SELECT "
                                                     "randomblob(200) FROM n",
                                                     nullptr, nullptr, nullptr),
                                        SQLITE_OK);
                                    sqlite3_close(db);
                                    // Keeps 12,388 bytes of a file that held 2000 rows of 200
                                    // random bytes, at least 400,000 in all. The header survives,
                                    // but most pages are gone and the last one is cut in the
                                    // middle.
                                    std::filesystem::resize_file(path, 3 * 4096 + 100);
                                  }}),
    [](const ::testing::TestParamInfo<DamagedFile>& p) { return std::string(p.param.name); });

// A child writes keys as fast as it can and reports each one after SetX returns; it is killed
// without warning. Every reported key must be in the file afterwards.
TEST_F(PreferencesTest, KilledWriterLosesNoReportedWrite) {
  for (const int killAfter : {1, 150, 600}) {
    SCOPED_TRACE(killAfter);
    // The rounds share one file, so a prefix such as "r150." keeps their keys apart.
    const std::string prefix = "r" + std::to_string(killAfter) + ".";
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      if (!Preferences::Open(File())) ::_exit(2);
      for (int i = 0;; ++i) {
        Preferences::SetInt(prefix + "int." + std::to_string(i), i);
        Preferences::SetString(prefix + "text." + std::to_string(i), "value " + std::to_string(i));
        Preferences::SetInt(prefix + "counter", i);
        // The number is sent after all three setters have returned, so a number in the pipe
        // vouches for that whole round.
        if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
    }
    ::close(report[1]);
    // With the parent's write end closed, reads reach the end of the pipe once the child is dead.
    int last = -1;
    int reported = 0;
    while (reported < killAfter && ::read(report[0], &last, sizeof last) == sizeof last) ++reported;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Numbers still in the pipe when the child died were reported as well, so they are drained and
    // raise last.
    for (int next; ::read(report[0], &next, sizeof next) == sizeof next;) last = next;
    ::close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    // Numbers start at 0, so 150 reports mean that last is at least 149.
    ASSERT_GE(last, killAfter - 1);

    const std::size_t errors = Log::ErrorCount();
    ASSERT_TRUE(Preferences::Open(File()));
    EXPECT_EQ(Log::ErrorCount(), errors);
    EXPECT_FALSE(std::filesystem::exists(File() + ".corrupt"));
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(Preferences::GetInt(prefix + "int." + std::to_string(i), -1), i);
      ASSERT_EQ(Preferences::GetString(prefix + "text." + std::to_string(i)), "value " + std::to_string(i));
    }
    // The child may have stored the next counter and died before reporting it, so last + 1 is
    // allowed too.
    EXPECT_GE(Preferences::GetInt(prefix + "counter", -1), last);
    // Round last + 2 starts only after last + 1 has been reported, so none of its keys can exist.
    EXPECT_FALSE(Preferences::HasKey(prefix + "int." + std::to_string(last + 2)));
    // The next round forks again and must not hand an open connection to its child.
    Preferences::Close();
  }
}

}  // namespace

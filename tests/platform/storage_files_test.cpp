/*
 * Drives file reading, writing, copying, backup rotation, clean-up of temporaries and folder locks
 * against a real file system. The fixture gives a test its own temporary folder, so a listing can
 * be compared with an exact list of names to show that nothing was left behind. The log is shared
 * by the whole process, which is why some tests clear it or note its error count before they
 * provoke a failure. Two tests fork a child, one to write without permission and one to be killed
 * while it holds a lock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/FolderLock.h"
#include "storage_test_support.h"

using engine::Files;
using engine::Log;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }

  // Directory order is unspecified, so the names are sorted before they are compared with a
  // literal list.
  std::vector<std::string> Names(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
};

TEST_F(FilesTest, WritesReplaceTheWholeFileAndCreateMissingFolders) {
  const std::string path = folder / "deep/er/jsonData.txt";
  ASSERT_TRUE(Files::WriteText(path, "{\"Hexagon\":{\"score\":120}}"));
  EXPECT_TRUE(Files::Exists(path));
  EXPECT_EQ(Files::ReadText(path), "{\"Hexagon\":{\"score\":120}}");

  // Two bytes over 25: a write that did not cut the old content off would leave its tail behind.
  ASSERT_TRUE(Files::WriteText(path, "{}"));
  EXPECT_EQ(Files::ReadText(path), "{}");

  // The zero in the middle shows that content is handled by length; the expected string needs its
  // explicit 4, or it would end at that zero.
  const std::array<std::byte, 4> bytes{std::byte{0x89}, std::byte{0}, std::byte{'P'}, std::byte{0xff}};
  ASSERT_TRUE(Files::WriteBytes(path, bytes));
  EXPECT_EQ(Files::ReadText(path), std::string("\x89\0P\xff", 4));

  // An empty file reads as an empty string, not as nullopt, which stands for a failed read.
  ASSERT_TRUE(Files::WriteText(path, ""));
  EXPECT_EQ(Files::ReadText(path), "");
  EXPECT_EQ(Names(folder.path() / "deep/er"), std::vector<std::string>{"jsonData.txt"});
}

TEST_F(FilesTest, ExistsOnlyForFiles) {
  ASSERT_TRUE(Files::WriteText(folder / "a.txt", "x"));
  EXPECT_TRUE(Files::Exists(folder / "a.txt"));
  EXPECT_FALSE(Files::Exists(folder / "missing.txt"));
  EXPECT_FALSE(Files::Exists(folder.path().string()));
}

TEST_F(FilesTest, ReadingAMissingFileIsQuietButOtherFailuresWarn) {
  Log::Clear();
  EXPECT_EQ(Files::ReadText(folder / "missing.txt"), std::nullopt);
  EXPECT_TRUE(Log::Recent().empty());

  EXPECT_EQ(Files::ReadText(folder.path().string()), std::nullopt);
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_EQ(Log::Recent()[0].level, engine::LogLevel::Warning);
}

TEST_F(FilesTest, AWriteThatCannotLandLeavesTheOldStateAndNoLeftovers) {
  const std::string target = folder / "target";
  // A folder with a file in it occupies the target path, so no file can take its place.
  fs::create_directory(target);
  ASSERT_TRUE(Files::WriteText(target + "/inside.txt", "kept"));
  const std::size_t errors = Log::ErrorCount();

  EXPECT_FALSE(Files::WriteText(target, "new"));
  EXPECT_FALSE(Files::Copy(target + "/inside.txt", target));
  EXPECT_EQ(Log::ErrorCount(), errors + 2);
  EXPECT_EQ(Files::ReadText(target + "/inside.txt"), "kept");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"target"});

  ASSERT_TRUE(Files::WriteText(folder / "plain", "a file"));
  EXPECT_FALSE(Files::WriteText(folder / "plain/below.txt", "x"));
  EXPECT_EQ(Files::ReadText(folder / "plain"), "a file");
}

// The write runs in a child without the right to change the folder (root ignores folder
// permissions, so a root child drops to an ordinary user first).
TEST_F(FilesTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldContent) {
  const fs::path dir = folder.path() / "locked";
  fs::create_directory(dir);
  const std::string path = (dir / "jsonData.txt").string();
  ASSERT_TRUE(Files::WriteText(path, "old"));
  // mkdtemp makes the folder with access for its owner alone; the execute bits let a child under
  // another user id pass through to the inner folder.
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  // Without write permission here no entry can be added or renamed. The file itself stays writable
  // for its owner, so under an ordinary user a write straight into it would succeed and give exit
  // code 11.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec |
                           fs::perms::group_read | fs::perms::group_exec);
  ::chmod(path.c_str(), 0644);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: once the user id is no longer 0, the process may not change its group.
    // _exit skips destructors, so the child does not remove the parent's folder.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    const bool wrote = Files::WriteText(path, "new");
    const bool logged = Log::ErrorCount() > 0;
    ::_exit(wrote ? 11 : (logged ? 0 : 12));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: the write succeeded, 12: not logged";
  EXPECT_EQ(Files::ReadText(path), "old");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"jsonData.txt"});
}

TEST_F(FilesTest, CopyReplacesTheTargetAndFailsOnAMissingSource) {
  ASSERT_TRUE(Files::WriteText(folder / "from.txt", "board"));
  ASSERT_TRUE(Files::WriteText(folder / "to.txt", "old"));
  ASSERT_TRUE(Files::Copy(folder / "from.txt", folder / "to.txt"));
  EXPECT_EQ(Files::ReadText(folder / "to.txt"), "board");

  const std::size_t errors = Log::ErrorCount();
  EXPECT_FALSE(Files::Copy(folder / "missing.txt", folder / "to.txt"));
  EXPECT_GT(Log::ErrorCount(), errors);
  EXPECT_EQ(Files::ReadText(folder / "to.txt"), "board");
}

}  // namespace

namespace {

TEST_F(FilesTest, ReadingStopsAtTheLimitAndAtFilesThatAreNotRegular) {
  const std::string path = folder / "jsonData.txt";
  ASSERT_TRUE(Files::WriteText(path, std::string(100, 'x')));
  EXPECT_EQ(Files::ReadText(path, 100), std::string(100, 'x'));
  Log::Clear();
  // The limit is inclusive: 100 bytes pass a limit of 100, while 99 refuses the whole file instead
  // of returning its first 99 bytes.
  EXPECT_EQ(Files::ReadText(path, 99), std::nullopt);
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Log::Recent()[0].text.find("larger than 99 bytes"), std::string::npos);

  const std::string pipe = folder / "pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(Files::ReadText(pipe), std::nullopt) << "a named pipe with no writer would block a plain read";
}

TEST_F(FilesTest, BackupsMoveUpOneNumberAndTheOldestGoes) {
  const std::string from = folder / "jsonData.txt";
  const std::string to = folder / "jsonData.txt.bak";
  // With 3 copies kept, k = 2 leaves "2", "1", "0" in .bak, .bak.1 and .bak.2; k = 3 pushes "0"
  // out, and k = 4 ends with "4", "3", "2".
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(Files::WriteText(from, std::to_string(k)));
    ASSERT_EQ(Files::Backup(from, to, 3), Files::Kept::copied);
  }
  // The same bytes again push no older copy out.
  EXPECT_EQ(Files::Backup(from, to, 3), Files::Kept::already);
  EXPECT_EQ(Files::ReadText(to + ".2"), "2");
  EXPECT_EQ(Files::ReadText(to), "4");
  EXPECT_EQ(Files::ReadText(to + ".1"), "3");
  EXPECT_EQ(Files::ReadText(to + ".2"), "2");
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"jsonData.txt", "jsonData.txt.bak", "jsonData.txt.bak.1", "jsonData.txt.bak.2"}));
}

TEST_F(FilesTest, TemporariesOfUnfinishedWritesAreRemovedAndNothingElse) {
  const char* left[] = {"jsonData.txt.tmpA1b2C3", "tutorial.txt.tmpzzzzzz", "Screenshot.png.tmp000000"};
  // A temporary ends in .tmp and exactly six letters or digits. The near misses here have nothing
  // after .tmp, five characters, seven, or a hyphen among the six.
  const char* kept[] = {"jsonData.txt", "jsonData.txt.bak", "notes.tmp", "a.tmpABCDE", "a.tmpABCDEFG", "x.tmpAB-DEF"};
  for (const char* name : left) ASSERT_TRUE(Files::WriteText(folder / name, "half"));
  for (const char* name : kept) ASSERT_TRUE(Files::WriteText(folder / name, "whole"));
  // The name fits the pattern, but it is a folder and has to stay.
  fs::create_directory(folder / "saves.tmpQWERTY");

  EXPECT_EQ(Files::RemoveTemporaries(folder.path().string()), 3);
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("saves.tmpQWERTY");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder.path()), expected);
}

}  // namespace

namespace {

using engine::FolderLock;

TEST_F(FilesTest, OneLockPerFolderUntilItsHolderGoes) {
  const std::string path = folder / "data";
  fs::create_directory(path);
  {
    const FolderLock first(path);
    EXPECT_EQ(first.outcome(), FolderLock::Outcome::Taken);
    // Whatever is removed or put in the folder, it stays locked.
    ASSERT_TRUE(Files::WriteText(path + "/zellory.lock", ""));
    fs::remove(path + "/zellory.lock");
    // The holder is in this same process and the second lock is still refused, so the lock belongs
    // to the object and not to the process.
    const FolderLock second(path);
    EXPECT_EQ(second.outcome(), FolderLock::Outcome::HeldElsewhere);
    const FolderLock other(folder.path().string());
    EXPECT_EQ(other.outcome(), FolderLock::Outcome::Taken) << "another folder has a lock of its own";
  }
  // The block above ended, so the destructor of the first lock has let the folder go.
  const FolderLock again(path);
  EXPECT_EQ(again.outcome(), FolderLock::Outcome::Taken);
  EXPECT_EQ(FolderLock(folder / "missing").outcome(), FolderLock::Outcome::Unavailable);
}

// A holder killed without warning leaves no stale lock: the kernel releases it.
TEST_F(FilesTest, AKilledHolderLeavesNoLock) {
  const std::string path = folder.path().string();
  // The child sends one byte after it has tried the lock, so the parent's read also waits until
  // the lock is in place.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock lock(path);
    const char taken = lock.outcome() == FolderLock::Outcome::Taken ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  EXPECT_EQ(taken, 'y');
  EXPECT_EQ(FolderLock(path).outcome(), FolderLock::Outcome::HeldElsewhere);
  ::kill(child, SIGKILL);
  // kill only sends the signal; waiting for the child makes sure it is gone before the lock is
  // tried again.
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(FolderLock(path).outcome(), FolderLock::Outcome::Taken);
}

}  // namespace

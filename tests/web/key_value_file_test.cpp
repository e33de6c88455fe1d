/*
 * Checks a store of whole numbers and texts that lives in memory and, once opened on a path, in a
 * JSON file. Most tests write through one store and open a second one on the same path, so what
 * they compare has really been through the file. The last test covers changes that are held back
 * until a commit. The fixture gives every test its own folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "../platform/storage_test_support.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/web/KeyValueFile.h"

using engine::Files;
using engine::KeyValueFile;
using engine::Log;

namespace {

class KeyValueFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }

  std::string File() const { return folder / "preferences.json"; }
  TempFolder folder;
};

TEST_F(KeyValueFileTest, ValuesWrittenAreReadBackByTheNextVisit) {
  {
    KeyValueFile store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("coins", 120);
    store.SetText("language", "Deutsch");
    store.SetInt("Hammer", 3);
    store.SetInt("Hammer", -2);
    store.SetText("gone", "x");
    store.Delete("gone");
  }
  KeyValueFile next;
  ASSERT_TRUE(next.Open(File()));
  ASSERT_NE(next.Find("coins"), nullptr);
  EXPECT_EQ(next.Find("coins")->number, 120);
  EXPECT_FALSE(next.Find("coins")->isText);
  ASSERT_NE(next.Find("language"), nullptr);
  EXPECT_TRUE(next.Find("language")->isText);
  EXPECT_EQ(next.Find("language")->text, "Deutsch");
  EXPECT_EQ(next.Find("Hammer")->number, -2);
  EXPECT_EQ(next.Find("gone"), nullptr);
}

TEST_F(KeyValueFileTest, AKeyChangesKindWhenWrittenAsTheOther) {
  KeyValueFile store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("k", 5);
  store.SetText("k", "five");
  // The first store is still open here, so both writes must have reached the file without a Close
  // or a destructor.
  KeyValueFile next;
  ASSERT_TRUE(next.Open(File()));
  ASSERT_NE(next.Find("k"), nullptr);
  EXPECT_TRUE(next.Find("k")->isText);
  EXPECT_EQ(next.Find("k")->text, "five");
}

TEST_F(KeyValueFileTest, ADamagedFileIsSetAsideAndAFreshStoreBegins) {
  // Broken JSON, a top level that is not an object, and an object without "texts" all count as
  // damaged. Open then returns false, yet the store works: the old text moves to the .corrupt file
  // and the next write makes a readable file.
  const std::string damaged[] = {"{\"ints\": {\"coins\": 1", "[1, 2]", "{\"ints\": {}}", "not json"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Files::WriteText(File(), text));
    KeyValueFile store;
    EXPECT_FALSE(store.Open(File()));
    EXPECT_EQ(store.Find("coins"), nullptr);
    EXPECT_EQ(Files::ReadText(File() + ".corrupt"), text);
    store.SetInt("coins", 7);
    KeyValueFile next;
    EXPECT_TRUE(next.Open(File()));
    EXPECT_EQ(next.Find("coins")->number, 7);
    std::filesystem::remove(File());
  }
}

TEST_F(KeyValueFileTest, UnusableValuesAreSkippedAndTheRestKept) {
  ASSERT_TRUE(Files::WriteText(
      File(), R"({"ints": {"big": 9999999999, "half": 1.5, "ok": 4}, "texts": {"n": 3, "name": "Ann"}})"));
  KeyValueFile store;
  // Bad entries do not fail the Open. Too large for a 32-bit int, a fraction, and a number among
  // the texts are dropped one by one.
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.Find("big"), nullptr);
  EXPECT_EQ(store.Find("half"), nullptr);
  EXPECT_EQ(store.Find("n"), nullptr);
  EXPECT_EQ(store.Find("ok")->number, 4);
  EXPECT_EQ(store.Find("name")->text, "Ann");
}

TEST_F(KeyValueFileTest, WithoutAFileItOnlyRemembers) {
  KeyValueFile store;
  store.SetInt("coins", 3);
  EXPECT_EQ(store.Find("coins")->number, 3);
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.Find("coins"), nullptr);  // opening starts from what the file holds
  // Opening a path without a file succeeds and creates nothing; the first write does.
  EXPECT_FALSE(Files::Exists(File()));
  store.SetInt("coins", 4);
  store.Close();
  EXPECT_EQ(store.Find("coins"), nullptr);
  EXPECT_TRUE(Files::Exists(File()));
}

}  // namespace

namespace {

// Reads through a separate store, so it sees the file and not the writer's memory. A missing key
// gives -1. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value.
int StoredCoins(const std::string& file) {
  KeyValueFile reader;
  EXPECT_TRUE(reader.Open(file));
  const KeyValueFile::Value* value = reader.Find("coins");
  return value ? value->number : -1;
}

}  // namespace

// A spend is stored only once the save that shows what it bought has landed; what comes after the
// seal waits behind it.
TEST_F(KeyValueFileTest, HeldAndSealedChangesReachTheFileInOrder) {
  KeyValueFile store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("coins", 500);
  store.Hold();
  store.SetInt("coins", 400);
  EXPECT_EQ(store.Find("coins")->number, 400);
  EXPECT_EQ(StoredCoins(File()), 500);
  const std::uint64_t save = store.Seal();
  // Find sees 400 at once, but the file stays at 500 through both the hold and the seal. This 300
  // was set after the seal, and as nothing else is held, the one Commit lets it through too, so
  // the file goes straight to 300.
  store.SetInt("coins", 300);
  EXPECT_EQ(StoredCoins(File()), 500);
  EXPECT_TRUE(store.holding());
  ASSERT_TRUE(store.Commit(save));
  EXPECT_EQ(StoredCoins(File()), 300);
  EXPECT_FALSE(store.holding());
  EXPECT_EQ(store.pending(), 0u);
}

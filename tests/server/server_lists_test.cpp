/*
 * Checks the cache of top lists by itself first, then through the running server. The cache tests
 * use Kept(), which tells a list served from memory from a fresh build, and cover which score
 * changes drop which lists, builds that overlap a change, ageing and the size limit. The server
 * tests then look at the same rules from outside, through scores, ETag answers and posts made by a
 * second store on the same database. The last test covers the removal of old weeks.
 */
#include <future>

#include "ServerFixture.h"
#include "server/ListCache.h"

using nlohmann::json;
using server::ListCache;
using server::ScoreChange;
using server::TimeRange;
using server::TopList;

namespace {

TopList ListOf(std::vector<std::int64_t> scores, std::chrono::system_clock::time_point at = {}) {
  std::vector<server::TopRow> rows;
  // The rows are taken in the order given, so callers list scores from high to low. The id comes
  // from the score: 100 gives "m100".
  for (const std::int64_t score : scores) rows.push_back({"m" + std::to_string(score), "n", "English", 0, score});
  return TopList::Make(rows, at);
}

// Asks for a list; true when it came from memory rather than from `list`.
bool Kept(ListCache& cache, const ListCache::Key& key, const TopList& list = ListOf({100, 50}),
          ListCache::Moment now = {}) {
  // The builder runs only on a miss, so the flag tells the two cases apart. Asking is not neutral:
  // a miss normally leaves the list in the cache, and the next call for that key then finds it.
  bool built = false;
  cache.Get(key, now, [&] {
    built = true;
    return list;
  });
  return !built;
}

}  // namespace

TEST(ListCache, DropsExactlyTheListsAScoreCouldEnter) {
  // The last number is the limit. Every key is filled with the scores 100 and 50, so the lists
  // with limit 2 are full and end at 50, while the one with limit 5 still has room for any score.
  const ListCache::Key worldAll{"Zellory", TimeRange::all, "", "", 2};
  const ListCache::Key englishAll{"Zellory", TimeRange::all, "", "English", 2};
  const ListCache::Key germanAll{"Zellory", TimeRange::all, "", "German", 2};
  const ListCache::Key worldWeek{"Zellory", TimeRange::week, "2026-W52", "", 2};
  const ListCache::Key shortList{"Zellory", TimeRange::all, "", "", 5};
  const ListCache::Key otherApp{"OtherGame", TimeRange::all, "", "", 2};
  // In a change, the flag says whether the all-time score rose, and the text after it names the
  // week whose score rose, empty for none. A German 70 that raises both beats the 50 in the world,
  // German and week lists, but leaves the English list and the other app alone.
  const struct {
    const char* what;
    ScoreChange change;
    std::vector<ListCache::Key> dropped;
  } cases[] = {
      {"nothing raised", {"Zellory", "English", 999, false, ""}, {}},
      {"below the last of full lists", {"Zellory", "English", 40, true, "2026-W52"}, {shortList}},
      {"ties the last", {"Zellory", "English", 50, true, ""}, {worldAll, englishAll, shortList}},
      {"only the week", {"Zellory", "German", 70, false, "2026-W52"}, {worldWeek}},
      {"another week", {"Zellory", "German", 70, false, "2026-W53"}, {}},
      {"both, German", {"Zellory", "German", 70, true, "2026-W52"}, {worldAll, germanAll, worldWeek, shortList}},
  };
  for (const auto& c : cases) {
    // A maximum age of 0 means that lists do not age out, so only the change can drop them. Each
    // case starts with an empty cache.
    ListCache cache(std::chrono::milliseconds(0));
    const std::vector<ListCache::Key> keys{worldAll, englishAll, germanAll, worldWeek, shortList, otherApp};
    // The first round must miss for every key, which also shows that no two of these keys share an
    // entry.
    for (const auto& key : keys) EXPECT_FALSE(Kept(cache, key));
    cache.Changed(c.change);
    for (const auto& key : keys) {
      const bool dropped = std::find(c.dropped.begin(), c.dropped.end(), key) != c.dropped.end();
      EXPECT_EQ(Kept(cache, key), !dropped) << c.what << ": " << key.country << " limit " << key.limit
                                            << (key.range == TimeRange::week ? " week" : " all");
    }
  }
}

TEST(ListCache, AListBuiltAcrossAChangeIsHandedOutButNotKept) {
  ListCache cache(std::chrono::milliseconds(0));
  const ListCache::Key key{"Zellory", TimeRange::all, "", "", 100};
  const auto list = cache.Get(key, {}, [&] {
    // The change arrives in the middle of the build, so the list may already be out of date. The
    // caller still gets it, the next request builds again, and only that second list is kept.
    // Since the builder calls back into the cache, the cache must not hold a lock that Changed()
    // needs while it builds.
    cache.Changed({"Zellory", "German", 1, true, ""});
    return ListOf({7});
  });
  EXPECT_EQ(list->lowestScore, 7);
  EXPECT_FALSE(Kept(cache, key));
  EXPECT_TRUE(Kept(cache, key));
}

TEST(ListCache, RequestsForAListBeingBuiltWaitForThatBuildUnlessAChangeOvertookIt) {
  for (const bool change : {false, true}) {
    ListCache cache(std::chrono::milliseconds(0));
    const ListCache::Key key{"Zellory", TimeRange::all, "", "", 100};
    // The two promises hold the first build open: one reports that it has begun, the other lets it
    // finish. The change and the second request can so be placed in between.
    std::promise<void> started;
    std::promise<void> release;
    std::thread first([&] {
      cache.Get(key, {}, [&] {
        started.set_value();
        release.get_future().wait();
        return ListOf({1});
      });
    });
    started.get_future().wait();
    if (change) cache.Changed({"Zellory", "German", 5, true, ""});
    std::atomic<bool> builtAgain{false};
    std::thread second([&] {
      cache.Get(key, {}, [&] {
        builtAgain = true;
        return ListOf({2});
      });
    });
    // The second request either waits on the first build or builds at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();
    first.join();
    second.join();
    EXPECT_EQ(builtAgain.load(), change);
  }
}

TEST(ListCache, ListsAgeOutWhenAMaximumIsSetAndTheTableStaysBounded) {
  using std::chrono::milliseconds;
  const ListCache::Moment start{milliseconds(1'000'000)};
  // Lists may be 1000 ms old and the table holds three of them.
  ListCache aging(milliseconds(1000), 3);
  const ListCache::Key key{"Zellory", TimeRange::all, "", "", 100};
  const TopList list = ListOf({}, start);
  EXPECT_FALSE(Kept(aging, key, list, start));
  EXPECT_TRUE(Kept(aging, key, list, start + milliseconds(999)));
  // The limit itself is already too old: at 999 ms the list is served, at 1000 ms it is built
  // again. The rebuilt list carries the same start time, so the next line asks for a moment before
  // the list was made, which also counts as out of date.
  EXPECT_FALSE(Kept(aging, key, list, start + milliseconds(1000)));
  EXPECT_FALSE(Kept(aging, key, list, start - milliseconds(1))) << "a clock set back";
  for (int limit = 1; limit <= 4; ++limit) Kept(aging, {"Zellory", TimeRange::all, "", "", limit}, list, start);
  int kept = 0;
  // Asks for the newest list first, because each miss stores a list and may push out another.
  // Which ones survive is left open; only the bounds of one to three are checked.
  for (int limit = 4; limit >= 1; --limit) {
    kept += Kept(aging, {"Zellory", TimeRange::all, "", "", limit}, list, start) ? 1 : 0;
  }
  EXPECT_GE(kept, 1);
  EXPECT_LE(kept, 3);
}

TEST(TopList, IfNoneMatchFormsAreRecognised) {
  const auto list = std::make_shared<const TopList>(ListOf({3}));
  const std::string tag = list->etag;
  // Sixteen characters between two quotes. The cases below include the tag without its quotes,
  // which must not match, while the weak form, a tag within a list and the star must.
  ASSERT_EQ(tag.size(), 18u);
  const struct {
    std::string header;
    bool matches;
  } cases[] = {{tag, true}, {"W/" + tag, true}, {"\"x\", " + tag, true},    {" *", true},
               {"", false}, {"\"x\"", false},   {tag.substr(1, 16), false}, {"\"\"", false}};
  for (const auto& c : cases) EXPECT_EQ(list->Matches(c.header), c.matches) << c.header;
  EXPECT_NE(ListOf({4}).etag, tag);
}

// A post through another store on the same database stands for another instance.
TEST_P(ServerTest, AListIsServedFromMemoryUntilAPostHereCouldChangeIt) {
  const std::string ann = CreateUser("Ann");
  const std::string bob = CreateUser("Bob", "German");
  PostScore(ann, 100);
  PostScore(bob, 50);
  ASSERT_EQ(Top("all", "", 2).size(), 2u);
  // This store has a cache of its own, so its post changes the database without dropping the list
  // the server holds.
  server::LeaderboardStore elsewhere(db->database(), clock.Get());
  elsewhere.PostScore("Zellory", bob, 60);
  EXPECT_EQ(Top("all", "", 2)[1]["score"], 50) << "kept: the other instance's post is not seen";
  // 90 is below Ann's 100 and raises nothing, so the list stays, still with Bob's old 50. Her 120
  // drops it, and the rebuilt list picks up Bob's 60 as well.
  PostScore(ann, 90);
  EXPECT_EQ(Top("all", "", 2)[1]["score"], 50) << "a post that changes nothing keeps the list";
  PostScore(ann, 120);
  const json rows = Top("all", "", 2);
  EXPECT_EQ(rows[0]["score"], 120);
  EXPECT_EQ(rows[1]["score"], 60);
}

TEST_P(ServerTest, WithAMaximumAgeOtherInstancesPostsShowAfterIt) {
  // The running server was built on the current store, so it has to be gone before the store is
  // replaced.
  Stop();
  store = std::make_unique<server::LeaderboardStore>(db->database(), clock.Get(), std::chrono::milliseconds(1000));
  Start(DefaultSettings());
  const std::string ann = CreateUser("Ann");
  PostScore(ann, 100);
  ASSERT_EQ(Top("week")[0]["score"], 100);
  server::LeaderboardStore elsewhere(db->database(), clock.Get());
  elsewhere.PostScore("Zellory", ann, 300);
  // The old score is still served at 999 ms; one more millisecond reaches the maximum of 1000 and
  // the list is read again.
  clock.Advance(999);
  EXPECT_EQ(Top("week")[0]["score"], 100);
  clock.Advance(1);
  EXPECT_EQ(Top("week")[0]["score"], 300);
}

TEST_P(ServerTest, AnUnchangedListAnswers304ToItsTag) {
  const std::string ann = CreateUser("Ann");
  PostScore(ann, 100);
  const std::string path = "/top-users?app_name=Zellory&limit=100&type=all&country=";
  const auto first = Get(path);
  ASSERT_TRUE(first);
  const std::string tag = first->get_header_value("ETag");
  ASSERT_FALSE(tag.empty());
  EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
  // Get() cannot send If-None-Match, so these requests use a client of their own.
  httplib::Client client("127.0.0.1", port);
  const auto again = client.Get(path.c_str(), {{"x-access-token", testToken}, {"If-None-Match", tag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  EXPECT_EQ(again->get_header_value("ETag"), tag);
  const auto stranger = client.Get(path.c_str(), {{"x-access-token", otherToken}, {"If-None-Match", tag}});
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->status, 401) << "the token is checked before the tag";
  PostScore(ann, 200);
  // The tag from before the post no longer fits, so the full list comes back under a new tag.
  const auto changed = client.Get(path.c_str(), {{"x-access-token", testToken}, {"If-None-Match", tag}});
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->status, 200);
  EXPECT_NE(changed->get_header_value("ETag"), tag);
  EXPECT_EQ(Body(changed)["data"][0]["score"], 200);
}

TEST_P(ServerTest, OldWeeksArePrunedAndTheKeptOnesStay) {
  constexpr std::int64_t week = 7 * 24 * 3'600'000LL;
  const std::string ann = CreateUser("Ann");
  // Four rounds fall in the weeks 2026-W52, 2026-W53, 2027-W01 and 2027-W02. Each stores two rows:
  // Ann with 10 to 13, and a new player with 1.
  for (int i = 0; i < 4; ++i) {
    PostScore(ann, 10 + i);
    PostScore(CreateUser("P" + std::to_string(i)), 1);
    clock.Advance(week);
  }
  // The loop ends one week after the last post; stepping back makes 2027-W02 the current week
  // again.
  clock.Advance(-week);
  const auto weeks = [&] {
    server::SqlRows rows;
    db->database().ReadTransaction([&](server::SqlSession& sql) {
      rows = sql.Query("SELECT week, count(*) FROM weekly_scores GROUP BY week ORDER BY week");
    });
    return rows;
  };
  // Keeping 0 weeks means no pruning at all, not the removal of everything.
  EXPECT_EQ(store->PruneWeeks(0), 0u);
  EXPECT_EQ(weeks().size(), 4u);
  EXPECT_EQ(store->PruneWeeks(2, 1), 4u) << "two weeks of two players, one row per batch";
  const auto kept = weeks();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], (server::SqlRow{"2027-W01", "2"}));
  EXPECT_EQ(kept[1], (server::SqlRow{"2027-W02", "2"}));
  EXPECT_EQ(Top("week")[0]["score"], 13);
  // Ann's best score is 10 + 3 = 13 in both lists: it was posted in the newest week, and the
  // all-time list remains after the pruning.
  EXPECT_EQ(Top("all")[0]["score"], 13);
}

/*
 * Tests the leaderboard client and the curl transport over real loopback sockets, so timeouts,
 * closed ports and oversized bodies take their true path. Small servers play the far side: one
 * stays silent, one gives a fixed answer, one builds rows or streams blanks, and LocalService
 * keeps real players and scores. The fixture installs a CurlHttpClient for CommonLib, and Run
 * steps frames until no request is in flight; after that a test may read the list, the log and the
 * preferences. The later tests leave the fixture out and use CurlHttpClient or CurlLibrary
 * directly.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "../support/game/GameTest.h"
#include "LocalService.h"
#include "online/CommonLib.h"
#include "platform/core/Log.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/curl/CurlLibrary.h"
#include "platform/storage/Preferences.h"

namespace Zellory {
namespace {

constexpr const char* token = serviceToken;

// A port that takes connections and never answers.
class SilentPort {
 public:
  // The kernel completes connections into the listen backlog although accept is not called, so a
  // client connects, sends its request and waits until its own time limit. The zeroed address asks
  // for port 0, which lets the kernel pick a free port.
  SilentPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 8);
    // Must hold the buffer size going in; getsockname writes the real size back and fills in the
    // chosen port.
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A service that answers every request with one fixed status and body.
class FixedAnswer {
 public:
  FixedAnswer(int status, std::string body) {
    // The handlers run on the server's threads after the constructor has returned, so [=] gives
    // them their own copies of status and body.
    http_.Get(".*", [=](const httplib::Request&, httplib::Response& r) { r.status = status, r.body = body; });
    http_.Post(".*", [=](const httplib::Request&, httplib::Response& r) { r.status = status, r.body = body; });
    http_.set_keep_alive_timeout(0);
    // Binding before the thread starts makes the port known to address() at once. The wait for
    // is_running then makes sure that a stop() in the destructor meets a running server, since an
    // earlier one could leave join() waiting.
    port_ = http_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::yield();
  }
  ~FixedAnswer() {
    // stop() makes listen_after_bind return, and that lets join() finish. A std::thread destroyed
    // while still joinable would end the whole process.
    http_.stop();
    serving_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server http_;
  std::thread serving_;
  int port_ = 0;
};

class LeaderboardClientTest : public GameTest {
 protected:
  LeaderboardClientTest() : GameTest("online_client") {}

  void SetUp() override {
    GameTest::SetUp();
    // The client is set through a static call and outlives this object, so TearDown has to take it
    // out again before the next test.
    engine::HttpClient::Use(std::make_unique<engine::CurlHttpClient>());
    lib = &Make("CommonLib").AddComponent<CommonLib>();
    lib->settings.accessToken = token;
    // A request to the silent port lasts this long, so the short limit keeps those cases quick.
    lib->requestTimeLimit = 0.5f;
  }
  void TearDown() override {
    engine::HttpClient::Use(nullptr);
    GameTest::TearDown();
  }

  // Frames until every request has ended (real time passes between them, as in play).
  void Run(engine::Routine routine) {
    // The loop below relies on StartRoutine having counted the request before it returns; with a
    // count still at zero it would end before the first frame.
    lib->StartRoutine(std::move(routine));
    // A wall-clock bound: a request that never ends fails the assertion below and does not hang
    // the run. That assertion leaves Run alone, so the calling test carries on after it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lib->requestsInFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(lib->requestsInFlight(), 0);
  }
  // Empty until CreateUser has stored an id.
  std::string Member() { return engine::Preferences::GetString("member_id"); }

  CommonLib* lib = nullptr;
};

TEST_F(LeaderboardClientTest, CreatesAPlayerPostsScoresAndReadsTheLists) {
  LocalService service(folder, true);
  lib->settings.baseAddress = service.address();
  // Outer blanks, a letter of two bytes and an ampersand: the name must come back from the service
  // byte for byte, neither trimmed nor cut at the "&".
  Run(lib->CreateUser(" Zoë & co "));
  const std::string me = Member();
  EXPECT_EQ(me.size(), 24u);
  EXPECT_EQ(engine::Preferences::GetString("username"), " Zoë & co ");
  Run(lib->UpdateHighscore(1200));
  EXPECT_TRUE(Logged("XXX Highscore updated successfully"));
  // Another player from another device, better and in another country.
  const std::string other = service.store().CreateUser({"Zellory", "Linux", "d2", "pc", "Bo", "UTC", "German"});
  // Goes straight into the service's store, past the client. 5000 beats 1200, so Bo takes index 0
  // and the player index 1.
  service.store().PostScore("Zellory", other, 5000);

  Run(lib->GetTopUser("", "all"));
  ASSERT_EQ(lib->userInfoList.size(), 2u);
  EXPECT_EQ(lib->userInfoList[0].username, "Bo");
  EXPECT_EQ(lib->userInfoList[1].userid, me);
  EXPECT_EQ(lib->userInfoList[1].username, " Zoë & co ");
  EXPECT_EQ(lib->userInfoList[1].highscore, 1200);
  Run(lib->GetTopUser("German", "week"));
  ASSERT_EQ(lib->userInfoList.size(), 1u);
  EXPECT_EQ(lib->userInfoList[0].userid, other);
  // No match is still a success: it empties the list and leaves offline() false, where a failure
  // would keep the old row.
  Run(lib->GetTopUser("Klingon", "all"));
  EXPECT_TRUE(lib->userInfoList.empty());
  EXPECT_TRUE(Logged("No user available"));
  EXPECT_FALSE(lib->offline());
}

TEST_F(LeaderboardClientTest, FailuresAreLoggedAndChangeNothing) {
  // Outlives the block below. Once the service there is destroyed, its address points to a closed
  // port and serves as the first failing case.
  std::string address;
  {
    LocalService service(folder, true);
    address = service.address();
    lib->settings.baseAddress = address;
    Run(lib->CreateUser("Ann"));
    Run(lib->UpdateHighscore(10));
    Run(lib->GetTopUser());
  }
  const std::string me = Member();
  ASSERT_EQ(lib->userInfoList.size(), 1u);
  FixedAnswer broken(500, R"({"message":"boom"})");
  FixedAnswer garbage(200, "<html>not json</html>");
  SilentPort silent;
  // The two cases without an HTTP answer check just the prefix, because the rest is the
  // transport's own wording; a status is checked in full.
  const struct {
    std::string address;
    const char* why;
  } cases[] = {
      {address, "Top list failed: "},  // the server is down
      {broken.address(), "Top list failed: HTTP 500"},
      {silent.address(), "Top list failed: "},
  };
  for (const auto& c : cases) {
    // Without this, a message from the case before could satisfy the check for this one.
    engine::Log::Clear();
    lib->settings.baseAddress = c.address;
    Run(lib->GetTopUser());
    EXPECT_TRUE(Logged(c.why)) << c.address;
    ASSERT_EQ(lib->userInfoList.size(), 1u) << c.address;  // the previous list stays
    // A failed creation must leave the stored id alone, or the player would lose the account made
    // as Ann.
    Run(lib->CreateUser("Mallory"));
    EXPECT_EQ(Member(), me);
  }
  EXPECT_TRUE(lib->offline());  // the last request got no answer
  // Status 200 passes the status check, so here the body alone has to be refused, both as a new
  // account and as a list.
  lib->settings.baseAddress = garbage.address();
  Run(lib->CreateUser("Mallory"));
  EXPECT_TRUE(Logged("User id is null"));
  EXPECT_EQ(Member(), me);
  EXPECT_EQ(engine::Preferences::GetString("username"), "Ann");
  Run(lib->GetTopUser());
  EXPECT_EQ(lib->userInfoList.size(), 1u);
  EXPECT_TRUE(lib->offline());
}

// A service that answers every request with `rows` rows, or a body that never ends.
class AnswerRows {
 public:
  // With rows = 2 the data array holds ids m0 and m1; the comma is written before each row but the
  // first, so any count gives valid JSON.
  explicit AnswerRows(int rows) {
    http_.Get(".*", [rows](const httplib::Request&, httplib::Response& r) {
      std::string body = R"({"data":[)";
      for (int k = 0; k < rows; ++k)
        body += std::string(k ? "," : "") + R"({"member_id":"m)" + std::to_string(k) +
                R"(","user_name":"N","country":"","created_at":"","score":1})";
      r.set_content(body + "]}", "application/json");
    });
    Start();
  }
  AnswerRows() {
    // The provider is called again for each next chunk until it returns false: when the client has
    // gone and write fails, or when the count reaches 1 GiB, which is 16384 chunks of 64 KiB.
    // Blanks are legal JSON whitespace, so the body never becomes a complete document.
    http_.Get(".*", [this](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, ' ');
        // Counted before the write, so sent() includes a chunk the client did not take.
        sent_ += chunk.size();
        return sent_ < (std::size_t(1) << 30) && sink.write(chunk.data(), chunk.size());
      });
    });
    Start();
  }
  ~AnswerRows() {
    http_.stop();
    serving_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::size_t sent() const { return sent_; }

 private:
  // Called last in both constructors, since the handlers must be registered before the server
  // thread begins to serve.
  void Start() {
    port_ = http_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::yield();
  }
  httplib::Server http_;
  std::thread serving_;
  int port_ = 0;
  // Atomic because the server's threads add to it while the test thread reads it.
  std::atomic<std::size_t> sent_ = 0;
};

// No answer but a well-formed success changes the list; every other one keeps the last list, is
// logged once and shows the screen offline.
TEST_F(LeaderboardClientTest, HostileAnswersShowOfflineOverTheLastList) {
  AnswerRows good(2);
  lib->settings.baseAddress = good.address();
  Run(lib->GetTopUser());
  ASSERT_EQ(lib->userInfoList.size(), 2u);
  ASSERT_FALSE(lib->offline());
  // Well-formed JSON, 50,000 levels deep. Its 100,000 bytes stay below the 262144-byte limit, so
  // the case must fail on its shape and not on its length.
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const std::string row = R"({"member_id":"x","user_name":"N","country":"","created_at":"","score":1})";
  FixedAnswer wrong(200, R"({"rows":[]})");
  FixedAnswer notJson(200, "<html>hello</html>");
  FixedAnswer empty(204, "");
  FixedAnswer deepRow(
      200, R"({"data":[{"member_id":)" + deep + R"(,"user_name":"N","country":"","created_at":"","score":1}]})");
  FixedAnswer unknownToken(401, R"({"message":"bad token"})");
  // This body and the next would parse as an empty list, so a client that skipped the status check
  // would wipe the two rows.
  FixedAnswer broken(500, R"({"data":[]})");
  FixedAnswer moved(302, R"({"data":[]})");
  // The row is valid and blanks are allowed there, but 300 * 1024 = 307200 blanks pass the limit
  // of 262144, so size alone is the reason to refuse it.
  FixedAnswer large(200, R"({"data":[)" + row + std::string(300 * 1024, ' ') + "]}");
  AnswerRows endless;
  const struct {
    std::string address;
    const char* why;
  } cases[] = {
      {wrong.address(), "Top list failed: the answer is not a top list"},
      {notJson.address(), "Top list failed: the answer is not a top list"},
      {empty.address(), "Top list failed: the answer is not a top list"},
      {deepRow.address(), "Top list failed: the answer is not a top list"},
      {unknownToken.address(), "Top list failed: HTTP 401"},
      {broken.address(), "Top list failed: HTTP 500"},
      {moved.address(), "Top list failed: HTTP 302"},
      {large.address(), "Top list failed: the answer is longer than 262144 bytes"},
      {endless.address(), "Top list failed: the answer is longer than 262144 bytes"},
  };
  for (const auto& c : cases) {
    lib->settings.baseAddress = good.address();
    Run(lib->GetTopUser());  // a success ends the failure before
    // Comes after the good fetch, so the count of one below covers just what the failing fetch
    // logs.
    engine::Log::Clear();
    lib->settings.baseAddress = c.address;
    Run(lib->GetTopUser());
    EXPECT_EQ(engine::Log::Recent().size(), 1u) << c.address;
    EXPECT_TRUE(Logged(c.why)) << c.why << ": " << engine::Log::Recent().back().text;
    EXPECT_EQ(lib->userInfoList.size(), 2u) << c.address;
    EXPECT_TRUE(lib->offline()) << c.address;
    Run(lib->GetTopUser());
    EXPECT_EQ(engine::Log::Recent().size(), 1u) << "the same failure again is not logged again: " << c.address;
  }
  // The count covers both fetches of the loop. 16 MiB leaves ample room for data already in socket
  // buffers above the 256 KiB limit, yet lies far below the 1 GiB at which the server itself would
  // stop.
  EXPECT_LT(endless.sent(), std::size_t(16) << 20) << "the endless answer was cut off early";
  // A list longer than asked for is cut.
  AnswerRows many(3000);
  // 3000 rows make about 230,000 bytes, under the length limit, so the answer is accepted and the
  // row count is what gets cut.
  lib->settings.baseAddress = many.address();
  Run(lib->GetTopUser());
  EXPECT_EQ(lib->userInfoList.size(), std::size_t(lib->limit));
  EXPECT_FALSE(lib->offline());
}

TEST_F(LeaderboardClientTest, ARequestPastItsTimeLimitFailsWithoutHoldingAFrame) {
  SilentPort silent;
  lib->settings.baseAddress = silent.address();
  lib->requestTimeLimit = 0.3f;
  lib->StartRoutine(lib->GetTopUser());
  Frame();
  EXPECT_EQ(lib->requestsInFlight(), 1) << "a frame that waited for the answer would have seen it time out";
  // The count includes the request started above, so Run waits for both to time out.
  Run(lib->GetTopUser());
  EXPECT_TRUE(Logged("Top list failed: "));
  EXPECT_TRUE(Logged("timed out"));
}

TEST_F(LeaderboardClientTest, WithoutAServiceEveryRequestFailsAtOnceAsOffline) {
  lib->settings = {};
  Run(lib->CreateUser("Ann"));
  EXPECT_TRUE(Logged("offline"));
  EXPECT_EQ(Member(), "");
  EXPECT_TRUE(lib->offline());
}

TEST(CurlHttpClient, PlainHttpOnlyToThisMachine) {
  EXPECT_TRUE(engine::CurlHttpClient::AllowedUrl("https://leaderboard.example/top-users"));
  EXPECT_TRUE(engine::CurlHttpClient::AllowedUrl("http://127.0.0.1:8080/x"));
  EXPECT_TRUE(engine::CurlHttpClient::AllowedUrl("http://localhost/x"));
  EXPECT_TRUE(engine::CurlHttpClient::AllowedUrl("http://[::1]:9/x"));
  EXPECT_FALSE(engine::CurlHttpClient::AllowedUrl("http://leaderboard.example/x"));
  // Begins like the loopback address but is another host, so the host has to be compared whole and
  // not by its prefix.
  EXPECT_FALSE(engine::CurlHttpClient::AllowedUrl("http://127.0.0.1.example/x"));
  EXPECT_FALSE(engine::CurlHttpClient::AllowedUrl("ftp://127.0.0.1/x"));
  EXPECT_FALSE(engine::CurlHttpClient::AllowedUrl("file:///etc/passwd"));
  EXPECT_FALSE(engine::CurlHttpClient::AllowedUrl("not a url"));
}

// Polls as the frame loop does until every response has ended or ten seconds have passed.
void PollUntilDone(engine::HttpClient& client, const std::vector<std::shared_ptr<const engine::HttpResponse>>& all) {
  // Running out of time just ends the loop; callers must check done themselves.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto done = [&] { return std::all_of(all.begin(), all.end(), [](const auto& r) { return r->done; }); };
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

engine::HttpRequest Get(std::string url) {
  engine::HttpRequest request;
  request.url = std::move(url);
  return request;
}

// A function-local static is built at the first call and then shared, so both clients in the test
// below meet the same failed load.
const engine::CurlLibrary& MissingLibrary() {
  static const engine::CurlLibrary missing("libcurl-missing.so.0");
  return missing;
}

TEST(CurlHttpClient, RequestsSentBeforeLibcurlIsReadyStartInALaterPoll) {
  FixedAnswer service(200, "hello");
  engine::CurlHttpClient client;
  const auto answered = client.Send(Get(service.address() + "/x"));
  // Plain http to another host is refused by the client itself, so no such host needs to exist.
  const auto refused = client.Send(Get("http://leaderboard.example/x"));
  EXPECT_FALSE(answered->done);
  PollUntilDone(client, {answered, refused});
  ASSERT_TRUE(answered->done);
  EXPECT_FALSE(answered->networkError) << answered->error;
  EXPECT_EQ(answered->status, 200);
  EXPECT_EQ(answered->text, "hello");
  EXPECT_TRUE(refused->networkError);
  EXPECT_NE(refused->error.find("refused"), std::string::npos);
  // A client that goes before its library is ready drops what it holds.
  engine::CurlHttpClient dropped;
  // Locals are destroyed in reverse order, so this client goes first, with its request still
  // waiting and the service still up.
  EXPECT_FALSE(dropped.Send(Get(service.address() + "/x"))->done);
}

TEST(CurlHttpClient, WithoutLibcurlEveryRequestFailsAsOfflineAndTheFailureIsLoggedOnce) {
  engine::Log::SetEcho(false);
  // The count spans the whole process, so the test compares a difference.
  const std::size_t errorsBefore = engine::Log::ErrorCount();
  engine::CurlHttpClient first(&MissingLibrary);
  const auto held = first.Send(Get("https://leaderboard.example/x"));
  PollUntilDone(first, {held});
  // The first client is not polled after this, so with the library known to be missing, Send
  // itself has to finish the response.
  const auto later = first.Send(Get("https://leaderboard.example/y"));
  engine::CurlHttpClient second(&MissingLibrary);
  const auto another = second.Send(Get("https://leaderboard.example/z"));
  PollUntilDone(second, {another});
  // Turned back on before the first ASSERT, which could leave the test with the static setting
  // still off.
  engine::Log::SetEcho(true);
  for (const auto& response : {held, later, another}) {
    ASSERT_TRUE(response->done);
    EXPECT_TRUE(response->networkError);
    EXPECT_NE(response->error.find("libcurl-missing.so.0"), std::string::npos) << response->error;
  }
  EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
  EXPECT_NE(engine::Log::Recent(1).at(0).text.find("libcurl-missing.so.0"), std::string::npos);
}

TEST(CurlLibrary, NamesWhatItCouldNotUse) {
  // An empty failure text marks a library that should load. libz is a real library without curl's
  // functions, so it loads and then fails at the symbol lookup, a different message from a file
  // that is not found.
  const struct {
    const char* name;
    const char* failure;
  } cases[] = {
      {engine::CurlLibrary::defaultName, ""},
      {"libcurl-missing.so.0", "cannot load libcurl-missing.so.0"},
      {"libz.so.1", "libz.so.1 lacks curl_global_init"},
  };
  for (const auto& c : cases) {
    const engine::CurlLibrary library(c.name);
    EXPECT_EQ(library.Loaded(), *c.failure == 0) << c.name;
    // rfind with position 0 tests whether the message starts with the text; the loader's own
    // details may follow.
    EXPECT_EQ(library.Failure().rfind(c.failure, 0), 0u) << library.Failure();
  }
}

}  // namespace
}  // namespace Zellory

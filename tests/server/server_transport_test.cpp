#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ServerProgram.h"

namespace {

constexpr const char* token = "TransportToken0123456789";

// A raw client socket on loopback; reads give up after a few seconds, so a server that never answers
// fails the test instead of hanging it.
class Socket {
 public:
  explicit Socket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Socket() { close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool Connected() const { return connected_; }
  bool Send(const std::string& bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Everything until the server closes the connection (or the wait runs out).
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
    return all;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string Request(const std::string& method, const std::string& path, const std::string& extraHeaders = "",
                    const std::string& body = "") {
  std::string head = method + " " + path + " HTTP/1.1\r\nHost: x\r\nx-access-token: " + token + "\r\n" + extraHeaders;
  if (!body.empty() || method == "POST") head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

std::vector<int> Statuses(const std::string& answers) {
  std::vector<int> statuses;
  const std::regex line("HTTP/1\\.1 (\\d{3}) ");
  for (auto it = std::sregex_iterator(answers.begin(), answers.end(), line); it != std::sregex_iterator(); ++it) {
    statuses.push_back(std::stoi((*it)[1]));
  }
  return statuses;
}

std::string Chunk(const std::string& data) {
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", data.size());
  return size + data + "\r\n";
}

class Transport : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> extra = {}) {
    // Scores are posted bare here, as old clients post them.
    std::vector<std::string> args = {"--port",         "0", "--data-dir",        folder_, "--token", token,
                                     "--address-rate", "0", "--allow-unverified"};
    args.insert(args.end(), extra.begin(), extra.end());
    program_.emplace(args);
    port = program_->Port();
    ASSERT_GT(port, 0);
  }
  void TearDown() override {
    program_.reset();
    std::filesystem::remove_all(folder_);
  }
  ServerProgram& Program() { return *program_; }

  int port = 0;

 private:
  std::string folder_ =
      (std::filesystem::temp_directory_path() / ("zellory_server_transport_" + std::to_string(getpid()))).string();
  std::optional<ServerProgram> program_;
};

}  // namespace

TEST_F(Transport, SlowAndIdleConnectionsLeaveTheServerFreeForOthers) {
  Start({"--threads", "2", "--request-seconds", "1"});
  // Each of the old request threads was held by one such connection until it gave up.
  std::vector<std::unique_ptr<Socket>> slow;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(std::make_unique<Socket>(port));
    ASSERT_TRUE(slow.back()->Connected());
    if (i % 2 == 0) {
      ASSERT_TRUE(slow.back()->Send("GET /health HTTP/1.1\r\nHost: x\r\n"));
    }
  }
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5, 0);
  for (int i = 0; i < 5; ++i) {
    const auto health = client.Get("/health");
    ASSERT_TRUE(health) << i;
    EXPECT_EQ(health->status, 200);
    const auto top = client.Get("/top-users?app_name=Zellory", {{"x-access-token", token}});
    ASSERT_TRUE(top) << i;
    EXPECT_EQ(top->status, 200);
  }
  // A request that never ends is cut off at its time limit, however steadily its lines come.
  Socket trickle(port);
  ASSERT_TRUE(trickle.Send("GET /health HTTP/1.1\r\nHost: x\r\n"));
  const auto start = std::chrono::steady_clock::now();
  bool open = true;
  while (open && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    open = trickle.Send("X-Slow: 1\r\n");
  }
  EXPECT_EQ(trickle.ReadAll(), "");
  EXPECT_FALSE(open && trickle.Send("X-Slow: 1\r\n") && trickle.Send("X-Slow: 1\r\n"));
}

TEST_F(Transport, ConnectionsPastTheLimitAreClosedAtOnce) {
  Start({"--max-connections", "3"});
  std::vector<std::unique_ptr<Socket>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Socket>(port));
  // The held ones are accepted before the next one comes (the server answers in order of arrival).
  for (auto& socket : held) ASSERT_TRUE(socket->Send(Request("GET", "/health", "Connection: keep-alive\r\n")));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Socket refused(port);
  refused.Send(Request("GET", "/health"));
  EXPECT_EQ(refused.ReadAll(), "");
  held.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Socket next(port);
  ASSERT_TRUE(next.Send(Request("GET", "/health", "Connection: close\r\n")));
  EXPECT_EQ(Statuses(next.ReadAll()), std::vector<int>{200});
}

TEST_F(Transport, ChunkedBodiesAreLimitedWhileTheyAreRead) {
  Start();
  const std::string head = "POST /create-user HTTP/1.1\r\nHost: x\r\nx-access-token: " + std::string(token) +
                           "\r\nContent-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
  {
    // Past the 96 KiB limit by a little.
    Socket connection(port);
    ASSERT_TRUE(connection.Send(head + Chunk(std::string(96 * 1024, 'a')) + Chunk(std::string(16, 'b')) + "0\r\n\r\n"));
    const std::string answer = connection.ReadAll();
    EXPECT_EQ(Statuses(answer), std::vector<int>{413}) << answer;
    EXPECT_NE(answer.find("\"message\":\"the request body is too large\""), std::string::npos) << answer;
  }
  {
    // A small chunked body is read as any other.
    Socket connection(port);
    ASSERT_TRUE(connection.Send(head + Chunk("app_name=Zellory&os=Linux&device_id=d&device_name=n") +
                                Chunk("&user_name=Ann&time_zone=UTC&country=English") + "0\r\n\r\n"));
    const std::string answer = connection.ReadAll();
    EXPECT_EQ(Statuses(answer), std::vector<int>{200}) << answer;
    EXPECT_NE(answer.find("user_id"), std::string::npos) << answer;
  }
  // 64 MiB sent as fast as loopback takes it: the server answers, drops the rest and does not grow.
  Socket connection(port);
  std::string answer;
  std::thread reader([&] { answer = connection.ReadAll(); });
  bool sending = connection.Send(head);
  const std::string chunk = Chunk(std::string(65536, 'x'));
  for (int i = 0; sending && i < 1024; ++i) sending = connection.Send(chunk);
  reader.join();
  EXPECT_EQ(Statuses(answer), std::vector<int>{413}) << answer;
  EXPECT_LT(Program().PeakKib(), 32 * 1024);
}

TEST_F(Transport, PipelinedRequestsAreAnsweredInOrder) {
  Start();
  const std::string form =
      "app_name=Zellory&os=Linux&device_id=d&device_name=n&user_name=Ann&time_zone=UTC&country=English";
  Socket connection(port);
  ASSERT_TRUE(connection.Send(Request("GET", "/health") + Request("GET", "/health") + Request("GET", "/health")));
  ASSERT_TRUE(connection.Send(
      Request("POST", "/create-user", "Content-Type: application/x-www-form-urlencoded\r\n", form) +
      Request("GET", "/no-such-path") +
      Request("POST", "/high-score", "Content-Type: application/x-www-form-urlencoded\r\n",
              "app_name=Zellory&member_id=nobody&score=5") +
      Request("GET", "/top-users?app_name=Zellory&type=bad", "Connection: close\r\n") + Request("GET", "/health")));
  const std::string answers = connection.ReadAll();
  // The last request comes after the one that closes the connection, so it gets no answer.
  EXPECT_EQ(Statuses(answers), (std::vector<int>{200, 200, 200, 200, 404, 404, 400})) << answers;
  EXPECT_NE(answers.find("user_id"), std::string::npos);
  EXPECT_NE(answers.find("unknown member_id"), std::string::npos);
}

TEST_F(Transport, AnswersPastTheSocketBuffersWaitForALateReader) {
  Start();
  Socket connection(port);
  // About 6 MB of answers, more than both ends' socket buffers hold while nothing is read.
  constexpr int count = 20000;
  std::string requests;
  for (int i = 1; i < count; ++i) requests += Request("GET", "/health");
  requests += Request("GET", "/health", "Connection: close\r\n");
  std::thread sender([&] { connection.Send(requests); });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string answers = connection.ReadAll();
  sender.join();
  EXPECT_EQ(Statuses(answers), std::vector<int>(count, 200));
  // The access log waits for its pipe to be read before the program can end.
  std::thread drain([&] { Program().Rest(); });
  EXPECT_EQ(Program().Stop(), 0);
  drain.join();
}

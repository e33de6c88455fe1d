/*
 * Checks the sender against a live HTTP server on loopback, and which source supplies the
 * analytics address. Each Collector answers with one fixed status, so success and refusal need one
 * instance each.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "app/CurlAnalyticsSender.h"
#include "online/OnlineSettings.h"

namespace {

// A collector on loopback that answers with `status` and keeps what it was sent.
class Collector {
 public:
  explicit Collector(int status) {
    server_.Post("/events", [this, status](const httplib::Request& q, httplib::Response& r) {
      body = q.body;
      type = q.get_header_value("Content-Type");
      r.status = status;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is already bound here, so address() is valid. The constructor then waits until the
    // server runs, so that neither a post nor an early stop() comes ahead of the loop.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Collector() {
    server_.stop();
    thread_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

  // Written on the server's thread and overwritten by each post; the test reads them after Send
  // has returned.
  std::string body;
  std::string type;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(AnalyticsSenderTest, ABatchGoesOutAsOneLineAnEventAndAFailedAnswerIsAFailure) {
  Zellory::CurlAnalyticsSender sender;
  const std::vector<std::string> lines{R"({"name":"Click Show Spin"})", R"({"name":"Click Run Spin"})"};
  {
    Collector collector(200);
    EXPECT_TRUE(sender.Send(collector.address(), lines));
    // The last line ends in a newline too, so two events give two newlines.
    EXPECT_EQ(collector.body, lines[0] + "\n" + lines[1] + "\n");
    EXPECT_EQ(collector.type, "application/x-ndjson");
  }
  Collector refusing(500);
  // For libcurl a completed exchange with status 500 is a successful transfer by default, so the
  // sender has to judge the status as well.
  EXPECT_FALSE(sender.Send(refusing.address(), lines));
  // Plain http goes only to this machine.
  EXPECT_FALSE(sender.Send("http://192.0.2.1/events", lines));
}

TEST(AnalyticsSenderTest, TheAddressComesFromTheSettingsFileOrTheEnvironment) {
  // Stands for an environment in which no variable is set.
  const auto none = [](const char*) { return std::string(); };
  EXPECT_EQ(
      Zellory::OnlineSettings::Resolve(R"({"analyticsAddress":"https://a.example/e"})", none, "").analyticsAddress,
      "https://a.example/e");
  const auto env = [](const char* name) {
    return std::string(name) == "ZELLORY_ANALYTICS_URL" ? std::string("https://b.example/e") : std::string();
  };
  // Both sources are given here, and the environment wins over the file.
  EXPECT_EQ(Zellory::OnlineSettings::Resolve(R"({"analyticsAddress":"https://a.example/e"})", env, "").analyticsAddress,
            "https://b.example/e");
  EXPECT_EQ(Zellory::OnlineSettings::Resolve("", none, "").analyticsAddress, "");
}

}  // namespace

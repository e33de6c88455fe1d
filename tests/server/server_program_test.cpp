/*
 * Runs the server as a separate program and talks to it over loopback, checking its start-up line,
 * its answers, its exit status and its log. The serving tests start it on port 0, read the chosen
 * port from its first line, send requests and end it with SIGTERM. The tests of one process use
 * the same data folder path, so each clears it at its start and end.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "ServerProgram.h"

namespace {

// The process id in the name keeps parallel runs apart. The folder is removed but not created,
// which is left to the server.
std::string TempFolder() {
  const auto folder = std::filesystem::temp_directory_path() / ("zellory_server_program_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  return folder.string();
}

}  // namespace

TEST(ServerProgram, PrintsWhereItListensServesAndStopsOnSigterm) {
  const std::string folder = TempFolder();
  ServerProgram program({"--port", "0", "--data-dir", folder, "--token", "ProgramToken0123456789"});
  const std::string line = program.Line();
  std::smatch match;
  // With port 0 the system picks a free port, so this line is where the test learns it.
  ASSERT_TRUE(std::regex_match(line, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) << line;
  httplib::Client client("127.0.0.1", std::stoi(match[1]));
  const auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  const auto top = client.Get("/top-users?app_name=Zellory&type=all", {{"x-access-token", "ProgramToken0123456789"}});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->status, 200);
  EXPECT_EQ(program.Stop(SIGTERM), 0);
  const std::string log = program.Rest();
  // The closing quote right after the path shows that the query string is not part of this log
  // field.
  EXPECT_NE(log.find("\"path\":\"/top-users\""), std::string::npos) << log;
  EXPECT_EQ(log.find("ProgramToken"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder + "/leaderboard.sqlite"));
  std::filesystem::remove_all(folder);
}

TEST(ServerProgram, ARequestInFlightAtSigtermIsStillAnswered) {
  const std::string folder = TempFolder();
  ServerProgram program(
      {"--port", "0", "--data-dir", folder, "--token", "ProgramToken0123456789", "--allow-unverified"});
  std::smatch match;
  const std::string line = program.Line();
  ASSERT_TRUE(std::regex_match(line, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) << line;
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(match[1])));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string body = "app_name=Zellory&member_id=nobody&score=5";
  const std::string head =
      "POST /high-score HTTP/1.1\r\nHost: x\r\nx-access-token: ProgramToken0123456789\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n";
  // Sends "app_name=Z", 10 of the 41 bytes that Content-Length promises, so the server has to wait
  // for the other 31.
  const std::string first = head + body.substr(0, 10);
  ASSERT_EQ(send(connection, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
  // Gives the server time to read the first part before the signal. The pause after the signal
  // lets the shutdown begin before the rest arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  program.Signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string rest = body.substr(10);
  ASSERT_EQ(send(connection, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
  std::string answer;
  char buffer[1024];
  for (ssize_t n; (n = recv(connection, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  close(connection);
  // A 404 with this message shows that the whole form was read and the player looked up after the
  // signal.
  EXPECT_EQ(answer.rfind("HTTP/1.1 404", 0), 0u) << answer;
  EXPECT_NE(answer.find("unknown member_id"), std::string::npos) << answer;
  EXPECT_EQ(program.Wait(), 0);
  std::filesystem::remove_all(folder);
}

TEST(ServerProgram, RefusesToStartWithoutATokenAndDocumentsItsOptions) {
  const std::string folder = TempFolder();
  ServerProgram bare({"--port", "0", "--data-dir", folder});
  EXPECT_NE(bare.Wait(), 0);
  ServerProgram help({"--help"});
  // The output is read before the wait, since a program blocked on a full pipe could not exit.
  const std::string text = help.Rest();
  EXPECT_EQ(help.Wait(), 0);
  for (const char* option : {"--host", "--port", "--data-dir", "--token", "--app-name", "--database", "tokens.txt"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  std::filesystem::remove_all(folder);
}

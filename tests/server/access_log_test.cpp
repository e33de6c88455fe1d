/*
 * Checks that the access log loses and splits no lines under many threads, writes while it is
 * still alive, and drops a counted number of lines when its output is stuck. GatedBuffer stands in
 * for the output: a test can shut it, wait until a write is held there, and open it again. One
 * mutex guards its text and flags, and one condition variable announces every change the tests
 * wait for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "../support/TextLines.h"
#include "server/AccessLog.h"

namespace {

using namespace std::chrono_literals;

// An output that keeps what it is given, and that can be held shut like a pipe nobody reads.
class GatedBuffer : public std::streambuf {
 public:
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void Shut() {
    std::lock_guard lock(mutex_);
    shut_ = true;
  }
  void Open() {
    {
      std::lock_guard lock(mutex_);
      shut_ = false;
    }
    changed_.notify_all();
  }
  // Until a write is held at the shut gate.
  void WaitForBlockedWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return blocked_; });
  }
  // Until the text holds `part`, or 10 s have gone.
  bool WaitFor(const std::string& part) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return text_.find(part) != std::string::npos; });
  }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    std::unique_lock lock(mutex_);
    // Announces the held write before waiting, which is what WaitForBlockedWrite() looks for. The
    // wait releases the mutex, so Open() can still get in to let the write go on.
    blocked_ = shut_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !shut_; });
    blocked_ = false;
    text_.append(data, static_cast<std::size_t>(size));
    changed_.notify_all();
    return size;
  }
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    // Single characters pass through the same gate as whole blocks.
    xsputn(&character, 1);
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  bool shut_ = false;
  bool blocked_ = false;
};

}  // namespace

TEST(AccessLog, EveryLineFromEveryThreadGoesOutWholeAndOnce) {
  GatedBuffer buffer;
  std::ostream out(&buffer);
  std::ostringstream errors;
  {
    server::AccessLog log(out, errors);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&log, t] {
        for (int i = 0; i < 2000; ++i)
          log.Add("{\"thread\":" + std::to_string(t) + ",\"line\":" + std::to_string(i) + "}");
      });
    }
    for (auto& thread : threads) thread.join();
  }
  const auto lines = Lines(buffer.Text());
  // Eight threads of 2000 lines make 16000. The set of the same size shows that no line came
  // twice, and the text is read only after the log has been destroyed.
  EXPECT_EQ(lines.size(), 16000u);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 16000u);
  for (const auto& line : lines) ASSERT_TRUE(line.starts_with("{\"thread\":") && line.ends_with("}")) << line;
  EXPECT_EQ(errors.str(), "");
}

TEST(AccessLog, ALineGoesOutWhileTheServerRuns) {
  GatedBuffer buffer;
  std::ostream out(&buffer);
  std::ostringstream errors;
  server::AccessLog log(out, errors, 20ms);
  log.Add("first");
  // The log is still in scope, so the line cannot owe its arrival to the destructor.
  EXPECT_TRUE(buffer.WaitFor("first\n"));
  log.Add("second");
  EXPECT_TRUE(buffer.WaitFor("second\n"));
}

TEST(AccessLog, AStuckOutputDropsLinesPastTheBoundAndSaysHowMany) {
  GatedBuffer buffer;
  std::ostream out(&buffer);
  std::ostringstream errors;
  {
    server::AccessLog log(out, errors, 1ms, 80);
    buffer.Shut();
    log.Add("held");
    // Makes sure "held" has left the queue. Its five bytes would otherwise count towards the 80
    // and leave room for only nine of the lines that follow.
    buffer.WaitForBlockedWrite();
    // Eight-byte lines: ten fit in the 80 bytes that may wait, the other five are dropped.
    for (int i = 10; i < 25; ++i) log.Add("line-" + std::to_string(i));
    // The gate opens before the log goes out of scope, so that the held write can finish and the
    // waiting lines can follow.
    buffer.Open();
  }
  const auto lines = Lines(buffer.Text());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.front(), "held");
  EXPECT_EQ(lines.back(), "line-19");
  EXPECT_EQ(errors.str(), "zellory-server: 5 access-log lines dropped, the output did not keep up\n");
}

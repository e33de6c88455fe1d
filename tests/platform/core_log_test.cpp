/*
 * Lets four threads write 2000 log lines each, half of them errors, and checks that the shared log
 * loses no error and mixes no texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

using engine::Log;

namespace {

// Worker threads log while the frame thread does: every line and every error is kept whole.
TEST(Log, KeepsEveryLineWrittenFromSeveralThreads) {
  Log::SetEcho(false);
  // Drops what earlier tests logged, since the error total below is compared exactly.
  Log::Clear();
  constexpr int threads = 4, lines = 2000;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t)
    writers.emplace_back([t] {
      for (int k = 0; k < lines; ++k) {
        const std::string text = "writer " + std::to_string(t) + " line " + std::to_string(k) +
                                 " with enough text to leave the small-string buffer";
        (k % 2 ? Log::Info : Log::Error)(text);
      }
    });
  for (std::thread& w : writers) w.join();
  // Even k logs an error: 1000 per thread, 4000 in total.
  EXPECT_EQ(Log::ErrorCount(), std::size_t(threads * lines / 2));
  const auto recent = Log::Recent(Log::capacity);
  // Holds only while capacity is no more than the 8000 lines written.
  ASSERT_EQ(recent.size(), Log::capacity);
  for (const engine::LogLine& line : recent) EXPECT_TRUE(line.text.starts_with("writer ")) << line.text;
  Log::Clear();
}

}  // namespace

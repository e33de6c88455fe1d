#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

// Reports an outside service that fails under load once when it starts failing and once when it works
// again, with the number of failures in between, instead of one line per failure.
class OutageLog {
 public:
  // `subject` names the service in the lines ("storage"), `failures` what failed ("failed requests").
  OutageLog(std::string subject, std::string failures, std::ostream& log);

  void Failed(std::string_view why);
  // `started`: when the call that worked began. One that began before the outage did is no sign that
  // the service is back (calls in flight when it went down may still end well).
  void Worked(std::chrono::steady_clock::time_point started = std::chrono::steady_clock::time_point::max());

 private:
  std::string subject_;
  std::string failureName_;
  std::ostream& log_;
  std::mutex mutex_;
  std::atomic<bool> down_{false};
  std::uint64_t failures_ = 0;
  std::chrono::steady_clock::time_point since_;  // when the first call that failed ended
};

}  // namespace server

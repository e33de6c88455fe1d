/*
 * Turns a run of failures into two log lines. The first failure logs its reason and notes the
 * time, later ones only raise the count, and a success that began no earlier than that time logs
 * the count and the duration.
 */
#include "server/OutageLog.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace server {

OutageLog::OutageLog(std::string subject, std::string failures, std::ostream& log)
    : subject_(std::move(subject)), failureName_(std::move(failures)), log_(log) {}

void OutageLog::Failed(std::string_view why) {
  std::lock_guard lock(mutex_);
  ++failures_;
  if (down_) return;
  down_ = true;
  failures_ = 1;
  since_ = std::chrono::steady_clock::now();
  // Driver messages run over several lines; the log keeps one line per event.
  std::string line(why);
  std::replace(line.begin(), line.end(), '\n', ' ');
  log_ << "zellory-server: " << subject_ << " unavailable: " << line << std::endl;
}

void OutageLog::Worked(std::chrono::steady_clock::time_point started) {
  // Read without the lock, so a success outside an outage never waits; checked again under it,
  // since another thread may have ended the outage in between.
  if (!down_) return;
  std::lock_guard lock(mutex_);
  if (!down_ || started < since_) return;
  down_ = false;
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - since_;
  log_ << "zellory-server: " << subject_ << " available again after " << failures_ << ' ' << failureName_ << " in "
       << std::fixed << std::setprecision(1) << seconds.count() << " s" << std::defaultfloat << std::endl;
}

}  // namespace server

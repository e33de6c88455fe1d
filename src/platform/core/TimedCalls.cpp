/*
 * Queues component calls against game time: Push stamps an entry, Run fires the due ones, and a
 * null target marks an entry as spent or cancelled until Run compacts the list.
 */
#include "platform/core/TimedCalls.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/GameTime.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
TimedCalls* current = nullptr;
}

TimedCalls& TimedCalls::Current() {
  static TimedCalls fallback;
  return current ? *current : fallback;
}

void TimedCalls::SetCurrent(TimedCalls* calls) { current = calls; }

void TimedCalls::Push(Entry& e, float delay) {
  e.due = GameTime::time() + double(delay);
  // Run skips entries stamped with its own frame number or a later one, so even a zero delay waits
  // for another frame.
  e.frame = GameTime::frameCount();
  entries_.push_back(e);
}

void TimedCalls::CancelAll(const Component* target) {
  for (Entry& e : entries_)
    if (e.target == target) e.target = nullptr;
}

std::size_t TimedCalls::Count() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.target != nullptr;
  return n;
}

double TimedCalls::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_)
    if (e.target) next = std::min(next, e.due);
  return next;
}

void TimedCalls::Run(double now, std::uint64_t frame) {
  const std::size_t n = entries_.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Copied because the operation may add entries and reallocate the vector; reading by index
    // still sees cancellations made by earlier calls in this pass.
    Entry e = entries_[k];
    if (!e.target || e.frame >= frame || e.due > now + 1e-9) continue;
    // Cleared before the call, so the operation can schedule itself again without the new entry
    // being mistaken for this one.
    entries_[k].target = nullptr;
    try {
      e.invoke(e.target, e.key);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Exception in timed call: ") + ex.what());
    }
  }
  std::size_t out = 0;
  for (const Entry& e : entries_)
    if (e.target) entries_[out++] = e;
  entries_.resize(out);
}

}  // namespace engine

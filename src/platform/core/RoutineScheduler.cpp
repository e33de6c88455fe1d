/*
 * Keeps started coroutines in reusable slots and resumes those whose wait is over. An awaiter
 * writes the kind of wait and its data into the promise; the frame steps read them there and call
 * Resume, which passes a finished, failed or stopped routine on to Finish. A handle pairs a slot
 * index with a generation, so it stops matching once the slot is released. Resumed code may start
 * or stop other routines, so slot references must not be kept across a resume.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {
namespace {
RoutineScheduler* current = nullptr;
}

RoutineScheduler::RoutineScheduler() {
  current = this;
  slots_.reserve(256);
  free_.reserve(256);
  batch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_)
    if (s.active && s.co) s.co.destroy();
  // A newer scheduler may have registered since; it must stay current when an older one goes.
  if (current == this) current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
  if (current) return *current;
  // Built only when no engine exists: building it registers it, which must not hide a live engine's scheduler.
  static RoutineScheduler fallback;
  return fallback;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // On refusal the Routine parameter still owns the coroutine, and its destructor frees the frame.
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Log::Error("Routine could not be started because the object '" +
               std::string(owner ? owner->name() : std::string_view("?")) + "' is inactive");
    return {};
  }
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = std::uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.co = routine.Release();
  s.owner = owner;
  s.active = true;
  s.running = false;
  s.stopRequested = false;
  // Built before Resume, because a routine that ends without waiting releases its slot there. The
  // returned handle is then already stale, and Running reports false for it.
  const RoutineHandle handle{index, s.generation};
  Resume(index);
  return handle;
}

bool RoutineScheduler::Running(RoutineHandle h) const {
  return h.generation != 0 && h.slot < slots_.size() && slots_[h.slot].active &&
         slots_[h.slot].generation == h.generation;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!Running(h)) return;
  Slot& s = slots_[h.slot];
  // A coroutine must not be destroyed while it is executing. The flag lets it run on to its next
  // suspension, where Resume finishes it.
  if (s.running)
    s.stopRequested = true;
  else
    Finish(h.slot);
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (std::uint32_t k = 0; k < slots_.size(); ++k) {
    Slot& s = slots_[k];
    if (!s.active || s.owner != owner) continue;
    if (s.running)
      s.stopRequested = true;
    else
      Finish(k);
  }
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const Slot& s : slots_) n += s.active;
  return n;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  // Copied by value, since a routine started inside resume may reallocate slots_.
  RoutineCoroutine co = slots_[index].co;
  slots_[index].running = true;
  co.promise().wait = RoutineWait::None;
  co.resume();
  Slot& s = slots_[index];  // the vector may have grown meanwhile
  s.running = false;
  if (co.promise().error) {
    try {
      std::rethrow_exception(co.promise().error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in routine of '") + std::string(s.owner->name()) + "': " + e.what());
    } catch (...) {
      Log::Error("Unknown exception in routine");
    }
    Finish(index);
    return;
  }
  // A stop request wins over whatever wait the routine has just recorded.
  if (co.done() || s.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(std::uint32_t index) {
  Slot& s = slots_[index];
  if (!s.active) return;
  RoutineCoroutine co = s.co;
  // The slot is released before the frame is destroyed, so destructors of the routine's locals
  // that call back into the scheduler find the old handle ended.
  s.active = false;
  s.co = {};
  s.owner = nullptr;
  ++s.generation;
  free_.push_back(index);
  co.destroy();
}

void RoutineScheduler::ResumeFixedStep() {
  // A routine that began waiting at serial 7 is due when this makes it 8; one that waits again
  // during step 8 records 8 and is due at 9.
  ++fixedSerial_;
  batch_.clear();
  for (std::uint32_t k = 0; k < slots_.size(); ++k) {
    const Slot& s = slots_[k];
    if (s.active && !s.running && s.co.promise().wait == RoutineWait::FixedStep &&
        s.co.promise().waitFrame < fixedSerial_)
      batch_.push_back(k);
  }
  // Resuming from a collected batch keeps a routine that waits for another fixed step from running
  // twice in this one. The wait is checked again because an earlier routine may have stopped this
  // one.
  for (std::uint32_t k : batch_)
    if (slots_[k].active && slots_[k].co.promise().wait == RoutineWait::FixedStep) Resume(k);
}

void RoutineScheduler::ResumeFrame(double now, std::uint64_t frame) {
  // Slots added during the pass lie beyond n and are first looked at in the next call.
  const std::size_t n = slots_.size();
  for (std::uint32_t k = 0; k < n; ++k) {
    const Slot& s = slots_[k];
    if (!s.active || s.running) continue;
    const Routine::promise_type& p = s.co.promise();
    bool due = false;
    switch (p.wait) {
      case RoutineWait::NextFrame:
        // A wait begun in frame 10 is due in frame 11, even if the loop reaches its slot later in
        // frame 10.
        due = p.waitFrame < frame;
        break;
      case RoutineWait::Seconds:
        due = p.waitFrame < frame && now + 1e-9 >= p.wakeTime;
        break;
      case RoutineWait::Routine:
        // Slot order matters: if the awaited routine ends during this pass in a lower slot, the
        // waiter resumes in the same pass; from a higher slot, in the next.
        due = !Running(p.waitingOn);
        break;
      default:
        break;
    }
    if (due) Resume(k);
  }
}

std::size_t RoutineScheduler::ResumeEndOfFrame() {
  batch_.clear();
  for (std::uint32_t k = 0; k < slots_.size(); ++k) {
    const Slot& s = slots_[k];
    if (s.active && !s.running && s.co.promise().wait == RoutineWait::EndOfFrame) batch_.push_back(k);
  }
  for (std::uint32_t k : batch_)
    if (slots_[k].active && slots_[k].co.promise().wait == RoutineWait::EndOfFrame) Resume(k);
  return batch_.size();
}

double RoutineScheduler::NextWake(double now) const {
  double next = std::numeric_limits<double>::infinity();
  for (const Slot& s : slots_) {
    if (!s.active || s.running) continue;
    const Routine::promise_type& p = s.co.promise();
    switch (p.wait) {
      case RoutineWait::Seconds:
        // An overdue wake time counts as now, so the result never lies in the past.
        next = std::min(next, std::max(now, p.wakeTime));
        break;
      case RoutineWait::Routine:
        if (!Running(p.waitingOn)) return now;
        break;
      case RoutineWait::None:
        break;
      default:
        return now;
    }
  }
  return next;
}

// Awaiters: record what the routine waits for; the scheduler reads it at its frame steps.

void WaitForSeconds::await_suspend(RoutineCoroutine h) const noexcept {
  auto& p = h.promise();
  p.wait = RoutineWait::Seconds;
  p.wakeTime = GameTime::time() + double(seconds);
  // Recording the frame makes even a wait of zero seconds last until a later frame.
  p.waitFrame = GameTime::frameCount();
}

void NextFrame::await_suspend(RoutineCoroutine h) const noexcept {
  h.promise().wait = RoutineWait::NextFrame;
  h.promise().waitFrame = GameTime::frameCount();
}

void EndOfFrame::await_suspend(RoutineCoroutine h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }

void FixedStep::await_suspend(RoutineCoroutine h) const noexcept {
  h.promise().wait = RoutineWait::FixedStep;
  h.promise().waitFrame = RoutineScheduler::Current().fixedSerial();
}

// An empty or stale handle is not running, so awaiting it continues without suspending.
bool WaitRoutine::await_ready() const noexcept { return !RoutineScheduler::Current().Running(target); }

void WaitRoutine::await_suspend(RoutineCoroutine h) const noexcept {
  h.promise().wait = RoutineWait::Routine;
  h.promise().waitingOn = target;
}

}  // namespace engine

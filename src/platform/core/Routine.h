#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineWait : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, FixedStep, Routine };

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// The return type of every resumable routine. Create one by calling a coroutine function and hand it
// to Component::StartRoutine, which runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0;
    std::uint64_t waitFrame = 0;
    RoutineHandle waitingOn{};
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Frames come from a recycling pool, so routines started in steady play allocate nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

using RoutineCoroutine = std::coroutine_handle<Routine::promise_type>;

// co_await WaitForSeconds(s): resumes once s seconds of game time have passed (at the earliest next frame).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitRoutine(handle): resumes once that routine has run to its end or been stopped.
struct WaitRoutine {
  RoutineHandle target;
  explicit WaitRoutine(RoutineHandle h) : target(h) {}
  bool await_ready() const noexcept;
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await FixedStep(): resumes at the next fixed-rate step.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(RoutineCoroutine h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine

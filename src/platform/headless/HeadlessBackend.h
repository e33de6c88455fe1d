#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

// Runs the engine without a window: a fixed 1/60 s per frame, input only from scripts or the bot.
// The draw list is still built each frame so that the headless cost matches a real frame.
class HeadlessBackend {
 public:
  static constexpr float frameSeconds = 1.f / 60.f;

  explicit HeadlessBackend(Engine& engine) : engine_(engine) {}

  // Called before every frame; returning false ends the run.
  void SetFrameHook(std::function<bool()> hook) { hook_ = std::move(hook); }
  void drawing(bool on) { draw_ = on; }
  // Runs frames until the hook says stop or the game asks to quit; returns the number of frames.
  std::uint64_t Run();
  void RunFrames(int count);

 private:
  Engine& engine_;
  std::function<bool()> hook_;
  bool draw_ = true;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Vec2.h"
#include "platform/input/Key.h"

namespace engine {

struct Touch {
  Vec2 position{};
  int fingerId = 0;
};

// Polled input state of the current frame.
class Input {
 public:
  static Vec2 mousePosition() { return mousePosition_; }
  static bool GetMouseButton(int button) { return button == 0 && mouseDown_; }
  static int touchCount() { return touchCount_; }
  static Touch GetTouch(int index);
  // The back key ("Cancel"; Escape on the desktop) and other keys, pressed during this frame.
  static bool GetKeyDown(Key key) { return (keysDown_ >> unsigned(key)) & 1u; }
  static bool multiTouchEnabled() { return multiTouch_; }
  static void multiTouchEnabled(bool on) { multiTouch_ = on; }
  // Characters typed during this frame (UTF-32).
  static const std::u32string& inputString() { return typed_; }

  // Back end side, applied by the event system.
  static void SetMouse(Vec2 position, bool down) {
    mousePosition_ = position;
    mouseDown_ = down;
  }
  static void PressKey(Key key) { keysDown_ |= 1u << unsigned(key); }
  static void Type(char32_t c) { typed_.push_back(c); }
  static void EndFrame() {
    keysDown_ = 0;
    typed_.clear();
  }
  static void Reset();

 private:
  static inline Vec2 mousePosition_{};
  static inline bool mouseDown_ = false;
  static inline int touchCount_ = 0;
  static inline std::uint32_t keysDown_ = 0;
  static inline bool multiTouch_ = true;
  static inline std::u32string typed_;
};

}  // namespace engine

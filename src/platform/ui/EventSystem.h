#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/input/Key.h"
#include "platform/input/PointerEventData.h"

namespace engine {

class SceneObject;
class InputField;

// Turns raw pointer events into element events: down, up, click, begin drag, drag and end drag.
// Events go to the topmost element that receives input under the pointer (honouring button groups)
// and from there to the first component up the parent chain that handles them.
// A press becomes a drag once it has moved `dragThreshold` pixels from where it began.
class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  static EventSystem& Current();

  float dragThreshold() const { return dragThreshold_; }
  void dragThreshold(float pixels) { dragThreshold_ = pixels; }

  void QueuePointer(int kind, Vec2 screen);  // 0 down, 1 move, 2 up
  void QueueKey(Key key);
  void QueueText(char32_t c);
  bool hasQueued() const { return !queue_.empty(); }
  void Process();  // frame step 2

  // The element under a screen point, or nullptr.
  SceneObject* RaycastUI(Vec2 screen) const;
  void Focus(InputField* field) { focused_ = field; }
  InputField* focused() const { return focused_; }

 private:
  struct Raw {
    enum class Kind : std::uint8_t { Down, Move, Up, Key, Text } kind;
    Vec2 position;
    Key key;
    char32_t text;
  };
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);

  std::vector<Raw> queue_;
  float dragThreshold_ = 10;
  bool pressed_ = false;
  std::uint32_t pressId_ = 0;  // object ids, so a destroyed target is noticed
  std::uint32_t dragId_ = 0;
  PointerEventData data_{};
  Vec2 last_{};
  InputField* focused_ = nullptr;
};

}  // namespace engine

/*
 * Answers touch queries with the mouse position, whatever the index, and puts the polled state
 * back to its defaults.
 */
#include "platform/input/Input.h"

namespace engine {

Touch Input::GetTouch(int index) {
  Touch t;
  t.fingerId = index;
  t.position = mousePosition_;
  return t;
}

void Input::Reset() {
  mousePosition_ = {};
  mouseDown_ = false;
  touchCount_ = 0;
  keysDown_ = 0;
  multiTouch_ = true;
  typed_.clear();
}

}  // namespace engine

/*
 * Collects raw input in a queue and replays it in Process, so handlers run at one point of the
 * frame. A press passes through Down, Move and Up, which share data_, last_, pressed_ and two
 * object ids. Down chooses the pressed and dragged objects once; the later steps look them up
 * again by id, since either may be gone by then. Keys and text go to Input first, then to the
 * focused field.
 */
#include "platform/ui/EventSystem.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace engine {
namespace {

EventSystem* current = nullptr;

// The first active component implementing Handler on `o` or its parents. A button that is not
// interactable lets events pass to its parents, so a disabled button inside a draggable element
// does not swallow the element's taps.
template <class Handler>
Handler* FindHandler(SceneObject* o, SceneObject** owner = nullptr) {
  // A null start gives nullptr, so callers may pass a raycast that hit nothing. `owner` is written
  // only on success.
  for (; o; o = o->parent()) {
    for (std::size_t k = 0; k < o->componentCount(); ++k) {
      Component& c = o->component(k);
      if (!c.isActiveAndEnabled()) continue;
      if (auto* button = dynamic_cast<Button*>(&c); button && !button->IsInteractable()) continue;
      if (auto* h = dynamic_cast<Handler*>(&c)) {
        if (owner) *owner = o;
        return h;
      }
    }
  }
  return nullptr;
}

template <class F>
void Guarded(const char* what, F&& f) {
  // A handler that throws is logged and the remaining events still run; only exceptions derived
  // from std::exception are caught.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + what + ": " + e.what());
  }
}

}  // namespace

EventSystem::EventSystem() {
  current = this;
  queue_.reserve(64);
}

EventSystem::~EventSystem() {
  // A system constructed later may have taken over `current`, which must then survive this one.
  if (current == this) current = nullptr;
}

// Needs a living EventSystem, as the pointer is null before one is constructed.
EventSystem& EventSystem::Current() { return *current; }

void EventSystem::QueuePointer(int kind, Vec2 screen) {
  // Any kind other than 0 and 1 counts as up. Key::Cancel is a filler that Process does not read
  // for pointer events.
  queue_.push_back({kind == 0 ? Raw::Kind::Down : kind == 1 ? Raw::Kind::Move : Raw::Kind::Up, screen, Key::Cancel, 0});
}

void EventSystem::QueueKey(Key key) { queue_.push_back({Raw::Kind::Key, {}, key, 0}); }

void EventSystem::QueueText(char32_t c) { queue_.push_back({Raw::Kind::Text, {}, Key::Cancel, c}); }

SceneObject* EventSystem::RaycastUI(Vec2 screen) const {
  Graphic* g = CanvasRenderer::Raycast(screen);
  return g ? &g->gameObject() : nullptr;
}

void EventSystem::Process() {
  // The index and the copy stay valid if a handler queues more input and the vector grows; those
  // events are handled in this same pass.
  for (std::size_t k = 0; k < queue_.size(); ++k) {
    const Raw r = queue_[k];
    switch (r.kind) {
      case Raw::Kind::Down:
        Down(r.position);
        break;
      case Raw::Kind::Move:
        Move(r.position);
        break;
      case Raw::Kind::Up:
        Up(r.position);
        break;
      case Raw::Kind::Key:
        Input::PressKey(r.key);
        if (focused_ && r.key == Key::Backspace) Guarded("text input", [&] { focused_->Backspace(); });
        // Text queued after Enter no longer reaches the field.
        if (focused_ && r.key == Key::Enter) focused_ = nullptr;
        break;
      case Raw::Kind::Text:
        Input::Type(r.text);
        if (focused_) Guarded("text input", [&] { focused_->Type(r.text); });
        break;
    }
  }
  queue_.clear();
}

void EventSystem::Down(Vec2 p) {
  Input::SetMouse(p, true);
  data_ = {};
  data_.position = data_.pressPosition = p;
  last_ = p;
  pressed_ = true;
  SceneObject* target = RaycastUI(p);
  // A press outside an input field drops the focus before any handler runs.
  if (focused_ && (!target || !FindHandler<InputField>(target))) focused_ = nullptr;
  pressId_ = target ? target->id() : 0;
  dragId_ = 0;
  SceneObject* dragOwner = nullptr;
  // The drag may belong to a parent of the pressed object, so the two ids can differ: a button can
  // be pressed while the panel around it is dragged.
  if (target && FindHandler<IBeginDragHandler>(target, &dragOwner)) dragId_ = dragOwner->id();
  data_.pointerPress = target;
  if (auto* h = FindHandler<IPointerDownHandler>(target)) Guarded("pointer down", [&] { h->OnPointerDown(data_); });
}

void EventSystem::Move(Vec2 p) {
  data_.delta = p - last_;
  data_.position = p;
  last_ = p;
  Input::SetMouse(p, pressed_);
  if (!pressed_) return;
  SceneObject* dragTarget = dragId_ ? Scene::Current().FindById(dragId_) : nullptr;
  if (!dragTarget) return;
  // The distance is measured from the press, so small steps add up. With a threshold of 10, an
  // offset of (6,8) gives 100 and starts a drag, while (6,7) gives 85 and does not.
  if (!data_.dragging && (p - data_.pressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
    data_.dragging = true;
    if (auto* h = FindHandler<IBeginDragHandler>(dragTarget)) Guarded("begin drag", [&] { h->OnBeginDrag(data_); });
  }
  // The move that starts a drag also delivers its first OnDrag, whose delta covers only the latest
  // step.
  if (data_.dragging)
    if (auto* h = FindHandler<IDragHandler>(dragTarget)) Guarded("drag", [&] { h->OnDrag(data_); });
}

void EventSystem::Up(Vec2 p) {
  // A release at a new position is first treated as a move, so a quick flick can still become a
  // drag. This must come before pressed_ is cleared, or Move would return early.
  if (p != last_) Move(p);
  Input::SetMouse(p, false);
  pressed_ = false;
  data_.position = p;
  Scene& scene = Scene::Current();
  if (data_.dragging)
    if (SceneObject* d = dragId_ ? scene.FindById(dragId_) : nullptr)
      if (auto* h = FindHandler<IEndDragHandler>(d)) Guarded("end drag", [&] { h->OnEndDrag(data_); });
  // Looked up only after OnEndDrag, which may have destroyed the pressed object.
  SceneObject* press = pressId_ ? scene.FindById(pressId_) : nullptr;
  if (press) {
    if (auto* h = FindHandler<IPointerUpHandler>(press)) Guarded("pointer up", [&] { h->OnPointerUp(data_); });
    // A click needs the release over the element that was pressed (or one of its children).
    SceneObject* over = RaycastUI(p);
    SceneObject* clickOwner = nullptr;
    auto* click = FindHandler<IPointerClickHandler>(press, &clickOwner);
    if (click && over && (over == clickOwner || over->IsDescendantOf(*clickOwner)) && !data_.dragging)
      Guarded("click", [&] { click->OnPointerClick(data_); });
  }
  data_.dragging = false;
  pressId_ = dragId_ = 0;
}

}  // namespace engine

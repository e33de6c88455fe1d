#pragma once
#include "platform/core/Component.h"
#include "platform/input/PointerHandlers.h"

namespace Zellory {

// An invisible touch target around something small that takes taps and drags: it stays at least a
// fingertip wide on the screen, whatever the screen's density, and at least `diameter` canvas units,
// and hands every touch it takes to the target's handlers.
class FingerTouchArea : public engine::Component,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  float diameter = 0;     // canvas units
  float millimetres = 9;  // a fingertip
  engine::IPointerUpHandler* onUp = nullptr;
  engine::IBeginDragHandler* onBeginDrag = nullptr;
  engine::IDragHandler* onDrag = nullptr;
  engine::IEndDragHandler* onEndDrag = nullptr;

  void OnPointerUp(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 protected:
  void Update() override;
};

}  // namespace Zellory

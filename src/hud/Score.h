/*
 * Declares a label component that keeps its text once found and rewrites it from game data.
 */
#pragma once
#include "platform/core/Component.h"

namespace engine {
class Text;
}

namespace Zellory {

// The score label.
class Score : public engine::Component {
 public:
  void OnScoresChanged();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Text* score = nullptr;
};

}  // namespace Zellory

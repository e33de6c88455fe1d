#pragma once
#include "platform/core/CallbackList.h"

namespace Zellory {

// The actions of one state: what runs when it is entered and when it is left.
struct StateConfig {
  using Actions = engine::CallbackList<void()>;

  Actions onEnter;
  Actions onExit;
};

}  // namespace Zellory

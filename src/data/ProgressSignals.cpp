#include "data/ProgressSignals.h"

namespace Zellory {

engine::CallbackList<void()> ProgressSignals::settled;

}  // namespace Zellory

/*
 * Defines the static signals that tell when to save.
 */
#include "data/ProgressSignals.h"

namespace Zellory {

engine::CallbackList<void()> ProgressSignals::moveSettled;
engine::CallbackList<void(BoosterItem, bool)> ProgressSignals::boosterDone;

}  // namespace Zellory

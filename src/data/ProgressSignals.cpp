/*
 * Holds the one program-wide instance of each save-moment signal.
 */
#include "data/ProgressSignals.h"

namespace Zellory {

engine::CallbackList<void()> ProgressSignals::moveSettled;
engine::CallbackList<void()> ProgressSignals::boosterDone;

}  // namespace Zellory

/*
 * Gives the declared signals their single storage, shared by raisers and listeners alike.
 */
#include "data/GameManagerSignals.h"

namespace Zellory {

engine::CallbackList<void()> GameManagerSignals::InTutorial;
engine::CallbackList<void()> GameManagerSignals::InContinueForAds;
engine::CallbackList<void()> GameManagerSignals::focusAtBonus;

}  // namespace Zellory

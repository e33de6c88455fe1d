/*
 * Answers, at compile time or at run time, what a trigger does in a given state: move to another
 * state, wait, or be ignored with a reason. GameManager gives Decide to its state machine, which
 * asks it for the rule; the table itself holds no state and changes nothing. Screens that can be
 * opened from several places have one exit for each way back, and the caller picks the exit, since
 * the table does not remember where a screen was opened from.
 */
#pragma once
#include "flow/State.h"
#include "flow/Transition.h"
#include "flow/Trigger.h"

namespace Zellory {

// The whole game flow: every state's answer to every trigger. A trigger that may come at any moment
// (the game lost 0.6 s after the board fills, a popup's button) is decided here for every state, so
// nothing is thrown at the player and no screen is left behind a lock.
namespace FlowTable {

using Rule = Transition<State, Trigger>;
using T = Trigger;
using S = State;

// The trigger is accepted and leads to `s`. No reason is kept, while the two refusals below carry
// one.
constexpr Rule Move(T t, S s) { return Rule::Move(t, s); }
// For a trigger that comes too early but still matters. Lose is the one case: it is sent 0.6 s
// after the board fills, and by then the pause menu, the shop or the wheel may cover the game.
// GameManager's SetStillWanted check drops it if the board is no longer full when its turn comes.
constexpr Rule Wait(T t, std::string_view why) { return Rule::Wait(t, why); }
// For a trigger that has no meaning in the state and is not kept for later. The state stays as it
// is, and `why` says what makes the trigger pointless there.
constexpr Rule Ignore(T t, std::string_view why) { return Rule::Ignore(t, why); }

// Each row is one state and its thirteen entries are the triggers, both in enumeration order. PLAY
// accepts only InGame, which StartGame sends as its first step, so a second tap cannot start
// another game. SHOP goes to IN_GAME even when opened from GAME_OVER; HideShopInGame then sends
// Lose if the board is full, and IN_GAME moves on to GAME_OVER. GAME_OVER accepts InGame for a
// continue (SecondChance). In REPLAY, Lose and GoHome are the two ways out, and CloseReplay
// chooses by where the replay began.
inline constexpr TransitionTable<State, Trigger, stateCount, triggerCount> table{{
    {S::MAIN_MENU,
     {{Move(T::PlayButtonPressed, S::PLAY), Ignore(T::BackToMainMenu, "already on the main screen"),
       Ignore(T::PauseButtonPressed, "no game to pause"), Ignore(T::InGame, "no board chosen"),
       Ignore(T::Resume, "nothing paused"), Ignore(T::GoHome, "already on the main screen"),
       Ignore(T::Lose, "the board was left; a full board ends when it is played again"),
       Ignore(T::Reset, "no game to throw away"), Ignore(T::Restart, "no game over"), Move(T::Shop, S::SHOP),
       Move(T::Tutorial, S::TUTORIAL), Move(T::spinPressed, S::SPIN), Move(T::Replay, S::REPLAY)}}},
    {S::IN_GAME,
     {{Ignore(T::PlayButtonPressed, "a game is in play"), Ignore(T::BackToMainMenu, "the pause menu leads home"),
       Move(T::PauseButtonPressed, S::PAUSED), Ignore(T::InGame, "already in play"),
       Ignore(T::Resume, "nothing paused"), Ignore(T::GoHome, "the pause menu leads home"), Move(T::Lose, S::GAME_OVER),
       Ignore(T::Reset, "a new game is asked for in the pause menu"), Ignore(T::Restart, "the game is not over"),
       Move(T::Shop, S::SHOP), Ignore(T::Tutorial, "the tutorial starts from the main screen"),
       Move(T::spinPressed, S::SPIN), Ignore(T::Replay, "a game is in play")}}},
    {S::PLAY,
     {{Ignore(T::PlayButtonPressed, "a game is starting"), Ignore(T::BackToMainMenu, "a game is starting"),
       Ignore(T::PauseButtonPressed, "a game is starting"), Move(T::InGame, S::IN_GAME),
       Ignore(T::Resume, "a game is starting"), Ignore(T::GoHome, "a game is starting"),
       Ignore(T::Lose, "a game is starting"), Ignore(T::Reset, "a game is starting"),
       Ignore(T::Restart, "a game is starting"), Ignore(T::Shop, "a game is starting"),
       Ignore(T::Tutorial, "a game is starting"), Ignore(T::spinPressed, "a game is starting"),
       Ignore(T::Replay, "a game is starting")}}},
    {S::PAUSED,
     {{Ignore(T::PlayButtonPressed, "the pause menu is open"), Ignore(T::BackToMainMenu, "the pause menu is open"),
       Ignore(T::PauseButtonPressed, "already paused"), Ignore(T::InGame, "the pause menu resumes the game"),
       Move(T::Resume, S::IN_GAME), Move(T::GoHome, S::MAIN_MENU),
       Wait(T::Lose, "the game ends when the pause menu closes"), Move(T::Reset, S::PLAY),
       Ignore(T::Restart, "the game is not over"), Ignore(T::Shop, "the pause menu covers the shop"),
       Ignore(T::Tutorial, "the tutorial starts from the main screen"),
       Ignore(T::spinPressed, "the pause menu covers the wheel"), Ignore(T::Replay, "the pause menu is open")}}},
    {S::GAME_OVER,
     {{Ignore(T::PlayButtonPressed, "the game-over screen is up"),
       Ignore(T::BackToMainMenu, "the game-over screen leads home"), Ignore(T::PauseButtonPressed, "the game is over"),
       Move(T::InGame, S::IN_GAME), Ignore(T::Resume, "the game is over"), Move(T::GoHome, S::MAIN_MENU),
       Ignore(T::Lose, "the game is already over"), Ignore(T::Reset, "the game-over screen restarts"),
       Move(T::Restart, S::PLAY), Move(T::Shop, S::SHOP),
       Ignore(T::Tutorial, "the tutorial starts from the main screen"),
       Ignore(T::spinPressed, "the wheel is not offered over a finished game"), Move(T::Replay, S::REPLAY)}}},
    {S::SHOP,
     {{Ignore(T::PlayButtonPressed, "the shop is open"), Move(T::BackToMainMenu, S::MAIN_MENU),
       Ignore(T::PauseButtonPressed, "the shop is open"), Move(T::InGame, S::IN_GAME),
       Ignore(T::Resume, "the shop is open"), Ignore(T::GoHome, "the shop closes first"),
       Wait(T::Lose, "the game ends when the shop closes"), Ignore(T::Reset, "the shop is open"),
       Ignore(T::Restart, "the shop is open"), Ignore(T::Shop, "the shop is already open"),
       Ignore(T::Tutorial, "the shop is open"), Ignore(T::spinPressed, "the shop covers the wheel"),
       Ignore(T::Replay, "the shop is open")}}},
    {S::TUTORIAL,
     {{Move(T::PlayButtonPressed, S::PLAY), Ignore(T::BackToMainMenu, "the back key asks to leave the tutorial"),
       Ignore(T::PauseButtonPressed, "the tutorial has no pause"),
       Ignore(T::InGame, "the tutorial's merge starts play"), Ignore(T::Resume, "nothing paused"),
       Move(T::GoHome, S::MAIN_MENU), Ignore(T::Lose, "the tutorial's board cannot fill"),
       Ignore(T::Reset, "the tutorial has no new game"), Ignore(T::Restart, "the tutorial has no new game"),
       Ignore(T::Shop, "no shop in the tutorial"), Ignore(T::Tutorial, "the tutorial is running"),
       Ignore(T::spinPressed, "no wheel in the tutorial"), Ignore(T::Replay, "the tutorial is running")}}},
    {S::SPIN,
     {{Ignore(T::PlayButtonPressed, "the wheel is open"), Ignore(T::BackToMainMenu, "the wheel closes first"),
       Ignore(T::PauseButtonPressed, "the wheel is open"), Move(T::InGame, S::IN_GAME),
       Ignore(T::Resume, "the wheel is open"), Move(T::GoHome, S::MAIN_MENU),
       Wait(T::Lose, "the game ends when the wheel closes"), Ignore(T::Reset, "the wheel is open"),
       Ignore(T::Restart, "the wheel is open"), Ignore(T::Shop, "the wheel covers the shop"),
       Ignore(T::Tutorial, "the wheel is open"), Ignore(T::spinPressed, "the wheel is already open"),
       Ignore(T::Replay, "the wheel is open")}}},
    // A game watched again: its close leads back to the game-over screen it was opened from or home.
    {S::REPLAY,
     {{Ignore(T::PlayButtonPressed, "a replay is playing"), Ignore(T::BackToMainMenu, "the replay's close leads home"),
       Ignore(T::PauseButtonPressed, "the replay has its own pause"), Ignore(T::InGame, "a replay is playing"),
       Ignore(T::Resume, "the replay has its own pause"), Move(T::GoHome, S::MAIN_MENU), Move(T::Lose, S::GAME_OVER),
       Ignore(T::Reset, "a replay is not the player's game"), Ignore(T::Restart, "a replay is not the player's game"),
       Ignore(T::Shop, "no shop over a replay"), Ignore(T::Tutorial, "a replay is playing"),
       Ignore(T::spinPressed, "no wheel over a replay"), Ignore(T::Replay, "a replay is playing")}}},
}};
// Decide finds a rule by position alone, so a missing or swapped entry would answer for the wrong
// trigger. Each entry also names its trigger, which lets its place be checked. A new state needs a
// full row, and a new trigger needs an entry in every row.
static_assert(Complete(table), "every state decides every trigger, in enumeration order");

// The enumerators serve as indexes: PAUSED with Reset picks the fourth row and its eighth entry, a
// move to PLAY. There is no range check here, so both arguments must be real enumerators and not
// counts or casts of outside numbers. The reference points into the constant table and stays valid
// for the whole run.
constexpr const Rule& Decide(State state, Trigger trigger) {
  return table[static_cast<std::size_t>(state)].transitions[static_cast<std::size_t>(trigger)];
}

}  // namespace FlowTable

}  // namespace Zellory

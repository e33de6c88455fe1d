#pragma once
#include <cstddef>
#include <vector>

#include "board/model/BoardStep.h"
#include "board/model/Coords.h"
#include "platform/core/Routine.h"

namespace Zellory {

class GameController;
class HexagonController;

// Plays back the merges the board has decided: for each tested hexagon its merges one after another
// (the group flies into the receiving cell, which then takes its new value or explodes), the awards,
// and the lost game at the end. The spawning pass plays its drops through the same steps.
class BoardMerger {
 public:
  explicit BoardMerger(GameController& owner);

  // Takes the steps of a board operation to play; what an earlier one left unplayed must have been
  // settled (Finish) first.
  void Play(const std::vector<BoardStep>& steps, const std::vector<Coords>& positions);
  // The step to play next; none at the end.
  const BoardStep* Current() const;
  void Advance() { ++cursor; }
  // Starts the merges that follow the current step when it is one; returns whether a merge started.
  bool CombineCells();
  // The merge driver after a landing: each landed hexagon's merges, a short pause after a chain,
  // the lost game.
  engine::Routine CombineSameCell();
  void CombiningAnim(int iCentral, int jCentral);
  void OnMergeAnimationFinished();

  bool combining() const { return isCombining; }
  bool pending() const { return isCombining || cursor < steps.size(); }
  const HexagonController* receiver() const { return sameCells.empty() ? nullptr : sameCells.front(); }
  // Stops the playback and credits every award not yet paid; returns whether it ends in a lost game.
  bool Finish();
  // Drops the playback without crediting it (the board is being torn down).
  void Abandon();
  // A merge stopped halfway (its routines ended with their owner) is resolved at once; its chain
  // goes on.
  void ResolveInterrupted();

 private:
  enum class Stage { None, Found, Animating };

  engine::Routine CombiningCells();
  void StartAnimation();
  void Stop();

  GameController& game;
  std::vector<BoardStep> steps;
  std::vector<Coords> positions;
  std::size_t cursor = 0;
  unsigned plays = 0;  // changes whenever a playback is taken or stopped, so its driver can tell
  Stage stage = Stage::None;
  bool isCombining = false;
  bool startPaid = false;
  engine::RoutineHandle test;
  std::vector<HexagonController*> sameCells;
};

}  // namespace Zellory

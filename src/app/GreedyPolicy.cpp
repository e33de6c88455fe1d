#include "app/GreedyPolicy.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/MoveSimulator.h"
#include "board/model/BoardValues.h"
#include "board/model/HexNeighbours.h"

namespace Zellory {

namespace {

constexpr int turns = 6;

// Positions sit on a hexagonal lattice: rows one above the other, even rows shifted right by half a
// column. The neighbour of (i, j) in a direction is the one whose centre lies that way.
std::array<double, 2> Offset(Coords from, Coords to) {
  const auto shift = [](int j) { return (j & 1) == 0 ? 0.5 : 0.0; };
  return {double(to.i - from.i) + shift(to.j) - shift(from.j), double(to.j - from.j) * std::numbers::sqrt3 / 2};
}

// For each row parity and number of taps, the index in HexNeighbours order of the neighbour in the
// second hexagon's direction.
using TurnTable = std::array<std::array<std::size_t, turns>, 2>;

TurnTable MakeTurnTable() {
  TurnTable table{};
  for (int parity = 0; parity < 2; ++parity) {
    const Coords at{2, 2 + parity};
    const auto neighbours = HexNeighbours::Of(at.i, at.j);
    for (int taps = 0; taps < turns; ++taps) {
      const double angle = -double(taps) * std::numbers::pi / 3;
      double best = -2;
      for (std::size_t k = 0; k < neighbours.size(); ++k) {
        const auto [dx, dy] = Offset(at, neighbours[k]);
        const double dot = (dx * std::cos(angle) + dy * std::sin(angle)) / std::hypot(dx, dy);
        if (dot > best) {
          best = dot;
          table[std::size_t(parity)][std::size_t(taps)] = k;
        }
      }
    }
  }
  return table;
}

}  // namespace

std::optional<Coords> GreedyPolicy::Second(const Grid<int>& values, Coords at, int turned) {
  static const TurnTable table = MakeTurnTable();
  const Coords n = HexNeighbours::Of(at.i, at.j)[table[std::size_t(at.j & 1)][std::size_t(turned % turns)]];
  if (BoardValues::At(values, n) != BoardValues::empty) return std::nullopt;
  return n;
}

int GreedyPolicy::Turns(double dx, double dy) {
  const int steps = int(std::lround(-std::atan2(dy, dx) / (std::numbers::pi / 3)));
  return ((steps % turns) + turns) % turns;
}

std::optional<GreedyPolicy::Move> GreedyPolicy::Choose(const Grid<int>& values, const BoardRules& rules,
                                                       const std::vector<int>& piece, int turned) {
  if (piece.empty()) return std::nullopt;
  MoveSimulator now(values, rules);
  std::vector<std::pair<Coords, int>> hexes;
  hexes.reserve(2);
  const int tries = piece.size() > 1 ? turns : 1;
  std::optional<Move> best;
  for (int taps = 0; taps < tries; ++taps)
    for (int i = 0; i < BoardValues::Width(values); ++i)
      for (int j = 0; j < BoardValues::Height(values); ++j) {
        if (!now.free(i, j)) continue;
        hexes.assign({{{i, j}, piece[0]}});
        std::optional<Coords> second;
        if (piece.size() > 1) {
          second = Second(values, {i, j}, turned + taps);
          if (!second) continue;
          // The lower value lands first, as the board resolves a landing.
          hexes.push_back({*second, piece[1]});
          if (hexes[1].second < hexes[0].second) std::swap(hexes[0], hexes[1]);
        }
        const MoveSimulator::Trial trial = now.Try(hexes);
        const double score = trial.merges * 1000.0 + trial.freeCount;
        if (!best || score > best->score) best = Move{taps, {i, j}, second, trial.merges, score};
      }
  return best;
}

}  // namespace Zellory

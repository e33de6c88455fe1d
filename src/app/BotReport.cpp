/*
 * Turns game results into single-line JSON text: one object for a game, and one for a batch with
 * its mean, median, 90th percentile and speed. An empty batch gives zeros instead of a division by
 * zero.
 */
#include "app/BotReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

namespace Zellory {

namespace {

// Sorts its own copy, so the caller's order stays, and interpolates between the two nearest ranks.
// For 10, 20, 30, 40 and p = 0.9, at is 2.7, which gives 30 + 10 * 0.7 = 37.
double Percentile(std::vector<int> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * double(v.size() - 1);
  const std::size_t lo = std::size_t(std::floor(at)), hi = std::size_t(std::ceil(at));
  return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

}  // namespace

std::string BotReport::Line(std::size_t number, const std::string& board, const Game& game) {
  nlohmann::json line{{"game", number},           {"board", board},        {"score", game.score},
                      {"moves", game.moves},      {"merges", game.merges}, {"highest", 1 << game.highest},
                      {"coinsEarned", game.coins}};
  if (game.frames) line["frames"] = *game.frames;
  if (game.record) line["record"] = *game.record;
  return line.dump();
}

std::string BotReport::Summary(const std::string& board, const std::vector<Game>& games, double seconds) {
  std::vector<int> scores;
  scores.reserve(games.size());
  for (const Game& g : games) scores.push_back(g.score);
  // The 0.0 start makes the sum a double, so large totals cannot overflow an int.
  const double mean = scores.empty() ? 0 : std::accumulate(scores.begin(), scores.end(), 0.0) / double(scores.size());
  return nlohmann::json{{"summary",
                         {{"board", board},
                          {"games", scores.size()},
                          {"meanScore", mean},
                          {"medianScore", Percentile(scores, 0.5)},
                          {"p90Score", Percentile(scores, 0.9)},
                          {"gamesPerSecond", seconds > 0 ? double(scores.size()) / seconds : 0}}}}
      .dump();
}

}  // namespace Zellory

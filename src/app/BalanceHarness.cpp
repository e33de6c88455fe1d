/*
 * Plays a batch of simulated games on one board across several threads, then prints a line for
 * each and a summary with the time taken. Workers draw game indexes from one shared counter, and
 * each writes just the result slot of the index it drew, so the results need no lock and stand in
 * game order whichever thread finishes first.
 */
#include "app/BalanceHarness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/SimulatedGame.h"
#include "data/BoardTable.h"

namespace Zellory {

std::vector<BotReport::Game> BalanceHarness::Play(const std::string& board, std::uint64_t seed, std::size_t games,
                                                  unsigned threads, bool records) {
  const auto row = std::find_if(BoardTable::rows.begin(), BoardTable::rows.end(),
                                [&](const BoardTable::Row& r) { return r.key == board; });
  if (row == BoardTable::rows.end()) throw std::invalid_argument("No board " + board);
  const auto index = static_cast<std::size_t>(row - BoardTable::rows.begin());
  std::vector<BotReport::Game> results(games);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // fetch_add hands each index to one worker alone; a worker stops at the first index that is
    // not below games.
    for (std::size_t k; (k = next.fetch_add(1)) < games;) {
      SimulatedGame game(index, SimulatedGame::RulesSeed(seed, k + 1), k > 0);
      results[k] = game.Play();
      if (records) results[k].record = game.record().Text();
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread works too. hardware_concurrency may return 0, which
  // max turns into a run on the calling thread alone.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return results;
}

int BalanceHarness::Run(const std::string& board, std::uint64_t seed, std::size_t games, std::ostream& out,
                        bool records) {
  const auto began = std::chrono::steady_clock::now();
  const std::vector<BotReport::Game> results = Play(board, seed, games, std::thread::hardware_concurrency(), records);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  for (std::size_t k = 0; k < results.size(); ++k) out << BotReport::Line(k + 1, board, results[k]) << '\n';
  out << BotReport::Summary(board, results, seconds) << std::endl;
  return 0;
}

}  // namespace Zellory

/*
 * Runs seeded random sessions one after another and prints a JSON line for each that fails, then a
 * summary. The return value is 1 if any failed.
 */
#include "app/Explorer.h"

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/ExplorerSession.h"

namespace Zellory {

int Explorer::Run(int sessions, std::uint64_t firstSeed, int steps, std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  int failures = 0;
  for (int k = 0; k < sessions; ++k) {
    const std::uint64_t seed = firstSeed + std::uint64_t(k);
    ExplorerSession session(seed, steps,
                            folder / ("zellory_explore_" + std::to_string(::getpid()) + "_" + std::to_string(seed)));
    const ExplorerSession::Outcome outcome = session.Run();
    if (!outcome.failure) continue;
    ++failures;
    out << nlohmann::json{{"seed", outcome.seed}, {"failure", *outcome.failure}, {"steps", outcome.steps}}.dump()
        << std::endl;
  }
  out << nlohmann::json{{"explored",
                         {{"sessions", sessions}, {"firstSeed", firstSeed}, {"steps", steps}, {"failures", failures}}}}
             .dump()
      << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace Zellory

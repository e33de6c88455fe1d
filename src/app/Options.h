#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Zellory {

// What the command line asks for.
struct Options {
  bool headless = false;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  int screenWidth = 0;  // 0: the back end's default
  int screenHeight = 0;
  std::string script;    // file, "-" for standard input, empty for none
  std::string bot;       // "greedy" or empty
  std::string simulate;  // "greedy" or empty: the balance harness
  int games = 1;
  int explore = 0;       // random sessions of the real interface to play (0: none)
  int steps = 40;        // steps of each such session
  bool records = false;  // with --simulate: each game's line carries its record
  std::string board = "Hexagon";
  std::string online;  // leaderboard service address; overrides the settings file and environment
  // The house advert network: fill|empty|fail, then refinements (see HouseAdSettings); headless runs
  // have no adverts unless asked.
  std::string ads;
  // A game record's text to watch at the start, as a "#replay=" link of the browser opens it.
  std::string replay;
  // The scene is built a part per call of App::BuildPart (a browser draws frames between); else the
  // app is built whole when made.
  bool buildInParts = false;

  // Parses argv; returns an exit code when the program should stop at once (help, version, error).
  std::optional<int> Parse(int argc, char** argv);
};

}  // namespace Zellory

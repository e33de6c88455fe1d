/*
 * Turns the command line into the fields of Options. Values are checked while parsing, so the
 * conversions after it can rely on their form. Seed and screen size go through local variables
 * first, because their fields are set only when the option was given.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <regex>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "online/HouseAdSettings.h"

namespace Zellory {

// Returns nullopt when the program should go on, or the exit code it should end with.
std::optional<int> Options::Parse(int argc, char** argv) {
  CLI::App cli{"Zellory: a hexagon number-merging puzzle."};
  cli.set_version_flag("--version", std::string("zellory ") + ZELLORY_VERSION);
  std::string screen;
  std::uint64_t seedValue = 0;
  cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s frames; input from --script or --bot)");
  // The option pointer is kept to tell an explicit --seed 0 from no seed at all.
  auto* seedOption = cli.add_option("--seed", seedValue, "Seed of the random generator (default: from the clock)");
  cli.add_option("--data-dir", dataDir, "Folder for saved games and preferences (default: $XDG_DATA_HOME/zellory)")
      ->check([](const std::string& s) { return s.empty() ? "the folder must not be empty" : ""; });
  // A check returns an empty string to accept a value and a message to refuse it. The pattern must
  // match the whole text: 1080x1920 passes, 9x16 does not.
  cli.add_option("--screen", screen, "Screen size in pixels, WxH (headless default 1080x1920, window 540x960)")
      ->check([](const std::string& s) {
        return std::regex_match(s, std::regex("[0-9]{2,5}x[0-9]{2,5}")) ? "" : "expected WxH";
      });
  cli.add_option("--script", script, "Run driver commands from FILE, or from standard input with -");
  cli.add_option("--bot", bot, "Let a bot play: greedy")->check(CLI::IsMember({"greedy"}));
  cli.add_option("--simulate", simulate, "Play whole games by the rules without the scene, on all cores: greedy")
      ->check(CLI::IsMember({"greedy"}));
  cli.add_option("--explore", explore,
                 "Play N seeded random sessions of the whole interface (seeds from --seed, default 1) and "
                 "report any that breaks a rule of play")
      ->check(CLI::PositiveNumber);
  cli.add_option("--steps", steps, "Steps of each --explore session")->check(CLI::PositiveNumber);
  cli.add_flag("--records", records, "With --simulate: each game's line carries its record as text (\"record\")");
  cli.add_option("--games", games, "Number of games the bot plays")->check(CLI::PositiveNumber);
  std::vector<std::string> boards(GameConfig::boardKeys.begin(), GameConfig::boardKeys.end());
  cli.add_option("--board", board, "Board the bot plays")->check(CLI::IsMember(boards));
  cli.add_option("--online", online,
                 "Leaderboard service address (default: ZELLORY_ONLINE_URL, else online.json in the config folder)");
  // The check applies the text to a temporary HouseAdSettings only to obtain its error message;
  // `ads` keeps the text itself.
  cli.add_option("--ads", ads,
                 "Adverts: fill, empty or fail, then e.g. ,video=empty,plexo=fill,latency=0.5,seconds=5,close=3,"
                 "message=TEXT,thread=worker|game")
      ->check([](const std::string& s) { return HouseAdSettings().Apply(s).value_or(""); });
  cli.add_option("--replay", replay, "Watch the game of this record text (as a #replay= link opens it)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here too, as CLI11 throws for them; exit prints their text and
    // returns 0, or a nonzero code for a real error.
    return cli.exit(e);
  }
  if (*seedOption) seed = seedValue;
  if (!screen.empty()) {
    const auto x = screen.find('x');
    // The check allows 2 to 5 digits a side, so stoi finds a number that fits an int.
    screenWidth = std::stoi(screen.substr(0, x));
    screenHeight = std::stoi(screen.substr(x + 1));
  }
  return std::nullopt;
}

}  // namespace Zellory

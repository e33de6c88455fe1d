/*
 * Turns the command line into a ServerOptions and works out the defaults that depend on other
 * options. Parse binds options straight to fields, so a field's initial value is its default; only
 * after parsing does it fill the token table and the seed secret, which need the data folder and
 * the app name. Bad arguments, tokens or secrets are printed here and handed to the caller as
 * exitNow with an exit code. DatabaseUrl and ListMaxAge are left for the caller to ask, the latter
 * once the engine is known.
 */
#include "server/ServerOptions.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace server {

ServerOptions ServerOptions::Parse(int argc, char** argv) {
  ServerOptions options;
  ServerSettings& s = options.settings;
  // Collected here first because --app-name may follow --token on the command line; the app is
  // settled only when parsing is done.
  std::vector<std::string> tokens;
  CLI::App cli{
      "zellory-server: the Zellory leaderboard service.\n\n"
      "Speaks HTTP on HOST:PORT (put a TLS-terminating reverse proxy in front of it on the internet).\n"
      "Prints \"listening on HOST:PORT\" when ready; with --port 0 it picks a free port. SIGTERM or SIGINT\n"
      "stops it after the requests in flight. Access tokens come from --token and from the file\n"
      "DATA_DIR/tokens.txt (lines \"TOKEN\" or \"TOKEN APP_NAME\"); requests need the header x-access-token.\n"
      "One JSON access-log line per request goes to standard output.",
      "zellory-server"};
  // capture_default_str copies the field's present value into the help text, so defaults must be
  // in place before the option is added.
  cli.add_option("--host", s.host, "Address to listen on")->capture_default_str();
  cli.add_option("--port", s.port, "Port to listen on; 0 picks a free one")->required()->check(CLI::Range(0, 65535));
  cli.add_option("--data-dir", options.dataDir, "Folder of the SQLite file and tokens.txt")->required();
  cli.add_option("--token", tokens, "An access token for --app-name (may be repeated)");
  cli.add_option("--app-name", options.appName, "The app the --token values are for")->capture_default_str();
  // The environment variable counts only when --database is not given.
  cli.add_option("--database", options.database,
                 "sqlite:PATH or postgresql://USER@HOST:PORT/DB (default sqlite:DATA_DIR/leaderboard.sqlite)")
      ->envname("ZELLORY_DATABASE_URL");
  // No default is captured because the field's -1 only marks "not given". The range check keeps
  // users from typing it, so a negative value later means that the option was absent.
  cli.add_option("--list-max-age", options.listMaxAgeMs,
                 "Milliseconds a top list is served from memory when other instances may post; 0 = until a post "
                 "here changes it (default 0 on SQLite, 1000 on PostgreSQL)")
      ->check(CLI::Range(0, 3'600'000));
  cli.add_option("--keep-weeks", options.keepWeeks,
                 "Weeks of weekly bests kept, this one included; older ones are deleted hourly (0 = keep all)")
      ->check(CLI::Range(0, 10'000))
      ->capture_default_str();
  cli.add_option("--threads", s.threads, "Request threads (and PostgreSQL connections)")->capture_default_str();
  cli.add_option("--request-seconds", s.requestSeconds,
                 "Longest time from a request's first byte to its last, and for its answer to go out")
      ->capture_default_str()
      ->check(CLI::Range(1, 3600));
  cli.add_option("--max-connections", s.maxConnections, "Open connections at most; more are closed at once")
      ->capture_default_str();
  cli.add_option("--cors-origin", s.corsOrigin, "Value of Access-Control-Allow-Origin")->capture_default_str();
  cli.add_option("--address-rate", s.addressRate, "Requests per second per client address; 0 = no limit")
      ->capture_default_str();
  cli.add_option("--address-burst", s.addressBurst, "Burst per client address")->capture_default_str();
  cli.add_option("--token-rate", s.tokenRate, "Requests per second per access token; 0 = no limit")
      ->capture_default_str();
  cli.add_option("--token-burst", s.tokenBurst, "Burst per access token")->capture_default_str();
  cli.add_option("--seed-secret-file", options.seedSecretFile,
                 "File holding the secret that signs the seeds of /new-game (default DATA_DIR/seed-secret.txt;"
                 " without one a random secret is made for the run)");
  cli.add_flag("--allow-unverified", s.allowUnverified,
               "Store scores without a game record or an issued seed, marked unverified, instead of refusing them");
  cli.add_option("--trusted-proxy", s.trustedProxy,
                 "Address of the reverse proxy whose X-Forwarded-For names the client");
  // Requests for help arrive as a CLI::ParseError too. That type does not derive from
  // std::invalid_argument, so the two handlers below stay distinct.
  try {
    cli.parse(argc, argv);
    for (std::string& token : tokens) s.tokens.Add(std::move(token), options.appName);
    // Entries of the file that name no app get the same app as the --token values.
    s.tokens.AddFile(options.TokensFile(), options.appName);
    s.seedSecret = options.SeedSecret();
    // Checked after both sources are read, since either one alone is enough. Thrown as a CLI error
    // so that it is reported like a bad argument.
    if (s.tokens.Empty()) throw CLI::ValidationError("no access token: give --token or write " + options.TokensFile());
  } catch (const CLI::ParseError& error) {
    options.exitNow = true;
    // exit prints the help or the error and returns the code to end with, 0 for --help.
    options.exitCode = cli.exit(error);
  } catch (const std::invalid_argument& error) {
    options.exitNow = true;
    // Reached for a malformed token or an unusable seed secret, which the CLI library knows
    // nothing of.
    options.exitCode = 2;
    std::cerr << "zellory-server: " << error.what() << std::endl;
  }
  return options;
}

std::string ServerOptions::DatabaseUrl() const {
  if (!database.empty()) return database;
  return "sqlite:" + (std::filesystem::path(dataDir) / "leaderboard.sqlite").string();
}

std::chrono::milliseconds ServerOptions::ListMaxAge(const std::string& engineName) const {
  // 0 is a real choice and must not fall through: on PostgreSQL it replaces the default of 1000.
  if (listMaxAgeMs >= 0) return std::chrono::milliseconds(listMaxAgeMs);
  // Compared with the text EngineName() returns; any other name, such as "sqlite", gets 0.
  return std::chrono::milliseconds(engineName == "postgresql" ? 1000 : 0);
}

std::string ServerOptions::SeedSecret() const {
  const std::string path =
      seedSecretFile.empty() ? (std::filesystem::path(dataDir) / "seed-secret.txt").string() : seedSecretFile;
  std::ifstream in(path);
  // A file named by the user must open, or the server would run with another secret than the one
  // asked for. The default file may be absent: the empty result makes SeedSigner draw a random
  // secret.
  if (!in) {
    if (!seedSecretFile.empty()) throw std::invalid_argument("cannot read the seed secret file " + path);
    return {};
  }
  std::string secret;
  // Only the line break is dropped; spaces in the line belong to the secret and count towards its
  // length.
  std::getline(in, secret);
  // An empty file fails here as well, so it cannot pass for a missing one and lead to a random
  // secret.
  if (secret.size() < 16) throw std::invalid_argument("the seed secret in " + path + " is shorter than 16 characters");
  return secret;
}

std::string ServerOptions::TokensFile() const { return (std::filesystem::path(dataDir) / "tokens.txt").string(); }

}  // namespace server

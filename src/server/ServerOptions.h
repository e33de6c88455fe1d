#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace server {

// The command line of zellory-server.
struct ServerOptions {
  ServerSettings settings;
  std::string dataDir;
  std::string appName = "Zellory";
  std::string database;  // "sqlite:PATH" or a postgresql:// URL; empty: a SQLite file in the data folder
  // How long a kept top list may be served, in milliseconds; -1: until a post here changes it on
  // SQLite (one process owns the file), one second on PostgreSQL (other instances may post).
  int listMaxAgeMs = -1;
  // Weeks whose weekly bests are kept (the current one included); 0 keeps every week.
  int keepWeeks = 0;
  std::string seedSecretFile;  // empty: DATA_DIR/seed-secret.txt, when it exists
  bool exitNow = false;
  int exitCode = 0;

  // Reads the arguments; prints help or the error itself and sets exitNow then.
  static ServerOptions Parse(int argc, char** argv);
  // The database address to open, the default filled in.
  std::string DatabaseUrl() const;
  std::string TokensFile() const;
  // The first line of the seed secret file; empty when the default file is missing.
  std::string SeedSecret() const;
  std::chrono::milliseconds ListMaxAge(const std::string& engineName) const;
};

}  // namespace server

/*
 * Runs a real leaderboard server inside the test process, so that a client can reach it over HTTP
 * while the test reads the same store directly. Construction leaves it serving, and destruction
 * stops it.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "server/LeaderboardServer.h"
#include "server/OpenDatabase.h"
#include "server/Schema.h"

inline constexpr const char* serviceToken = "ClientTestToken012345678";

// Our leaderboard server, in this process on a free loopback port, over a SQLite file.
class LocalService {
 public:
  // `allowUnverified` stores scores without a record or an issued seed, marked unverified.
  explicit LocalService(const std::filesystem::path& folder, bool allowUnverified = false)
      : database_(server::OpenDatabase("sqlite:" + (folder / "leaderboard.sqlite").string(), 1)) {
    server::Schema::Migrate(*database_);
    store_ = std::make_unique<server::LeaderboardStore>(*database_, server::SystemClock());
    server::ServerSettings settings;
    settings.tokens.Add(serviceToken, "Zellory");
    settings.threads = 2;
    settings.keepAliveSeconds = 0;
    settings.allowUnverified = allowUnverified;
    http_ = std::make_unique<server::LeaderboardServer>(std::move(settings), *store_, server::SystemClock(), log_);
    // Binding happens before the thread starts, so the port is known and address() is usable once
    // the constructor returns.
    port_ = http_->Bind();
    serving_ = std::thread([this] { http_->Run(); });
  }
  // Stop has to come first: it lets Run return, without which join would wait forever.
  ~LocalService() {
    http_->Stop();
    serving_.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  server::LeaderboardStore& store() { return *store_; }

 private:
  // Members are destroyed in reverse order, so the server goes before the log and store it was
  // given, and the store before its database.
  std::unique_ptr<server::Database> database_;
  std::unique_ptr<server::LeaderboardStore> store_;
  std::ostringstream log_;
  std::unique_ptr<server::LeaderboardServer> http_;
  std::thread serving_;
  int port_ = 0;
};

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "server/LeaderboardServer.h"
#include "server/OpenDatabase.h"
#include "server/Schema.h"
#include "server/ServerOptions.h"
#include "server/WatchedDatabase.h"
#include "server/WeekPruner.h"

int main(int argc, char** argv) {
  using namespace server;
  // Termination signals are taken by one thread with sigwait, so no request thread is interrupted.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Every open connection takes a descriptor: allow as many as the system lets this process have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  ServerOptions options = ServerOptions::Parse(argc, argv);
  if (options.exitNow) return options.exitCode;
  try {
    std::filesystem::create_directories(options.dataDir);
    auto database =
        std::make_unique<WatchedDatabase>(OpenDatabase(options.DatabaseUrl(), options.settings.threads), std::cerr);
    const auto version = Schema::Migrate(*database);
    std::cerr << "zellory-server: storage " << database->EngineName() << ", schema version " << version << std::endl;
    LeaderboardStore store(*database, SystemClock(), options.ListMaxAge(database->EngineName()));
    const WeekPruner pruner(store, options.keepWeeks);
    const std::string host = options.settings.host;
    LeaderboardServer http(std::move(options.settings), store, SystemClock(), std::cout);
    if (http.seedSecretGenerated())
      std::cerr << "zellory-server: no seed secret file; the seeds of this run verify until it stops" << std::endl;
    const int port = http.Bind();
    if (port < 0) {
      std::cerr << "zellory-server: cannot listen on " << host << std::endl;
      return 1;
    }
    const bool ipv6 = host.find(':') != std::string::npos;
    std::cout << "listening on " << (ipv6 ? "[" + host + "]" : host) << ':' << port << std::endl;
    std::thread stopper([&] {
      int received = 0;
      sigwait(&stopSignals, &received);
      std::cerr << "zellory-server: stopping after the requests in flight" << std::endl;
      http.Stop();
    });
    http.Run();
    // Run also ends when the listening socket fails: wake the waiting thread (a second signal after
    // a stop stays pending and blocked, which is harmless).
    kill(getpid(), SIGTERM);
    stopper.join();
  } catch (const std::exception& error) {
    std::cerr << "zellory-server: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}

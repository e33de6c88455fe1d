#include <signal.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "server/LeaderboardServer.h"
#include "server/OpenDatabase.h"
#include "server/Schema.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
  using namespace server;
  // Termination signals are taken by one thread with sigwait, so no request thread is interrupted.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ServerOptions options = ServerOptions::Parse(argc, argv);
  if (options.exitNow) return options.exitCode;
  try {
    std::filesystem::create_directories(options.dataDir);
    std::unique_ptr<Database> database = OpenDatabase(options.DatabaseUrl(), options.settings.threads);
    const auto version = Schema::Migrate(*database);
    std::cerr << "zellory-server: storage " << database->EngineName() << ", schema version " << version << std::endl;
    LeaderboardStore store(*database, SystemClock());
    const std::string host = options.settings.host;
    LeaderboardServer http(std::move(options.settings), store, SystemClock(), std::cout);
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

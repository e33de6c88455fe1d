#pragma once
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/HttpService.h"
#include "server/OutageLog.h"

namespace server {

class HttpSession;

struct HttpLimits {
  std::size_t maxHead = 8192;
  std::size_t maxBody = 4096;
  // How long a connection may wait for its next request (0: one request per connection), and how long
  // a request may take from its first byte to its last (and its answer to go out).
  int idleSeconds = 2;
  int requestSeconds = 10;
  // Connections past this are closed as soon as they are accepted.
  std::size_t maxConnections = 10000;
};

// HTTP/1.1 over Asio: every connection waits without holding a thread, so slow and idle clients cost
// memory only. Requests are limited in size and time while they are read (chunked bodies included),
// and pipelined requests are answered one after the other in the order they came. Answers come from
// `service` on `threads` threads.
class HttpServer {
 public:
  HttpServer(HttpLimits limits, std::size_t threads, HttpService& service, std::ostream& errorLog);
  ~HttpServer();

  // Binds the listening socket and returns the port (the chosen one for port 0); -1 on failure.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); requests in flight are finished before it returns.
  void Run();
  // From any thread, also before Run has got going: stops accepting and closes idle connections.
  void Stop();

 private:
  friend class HttpSession;
  void Accept();
  void Forget(const HttpSession* session);

  HttpLimits limits_;
  HttpService& service_;
  std::ostream& errorLog_;
  OutageLog accepting_;
  std::atomic<bool> stopping_{false};
  std::mutex sessionsMutex_;
  std::unordered_map<const HttpSession*, std::weak_ptr<HttpSession>> sessions_;
  // One event loop per thread, each connection on one of them, so that no completion waits for
  // another thread to wake up. Last, so that handlers still queued when they go (each may hold a
  // session) find the rest in place.
  std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
  std::size_t nextLoop_ = 0;
  // Keep the loops running while they have no connection, until a stop.
  std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keepRunning_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptPause_;
};

}  // namespace server

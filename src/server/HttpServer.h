#pragma once
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/HttpService.h"
#include "server/OutageLog.h"

namespace server {

class HttpSession;

struct HttpLimits {
  std::size_t maxHead = 8192;
  std::size_t maxBody = 4096;
  // How long a connection may wait for its next request, and how long a request may take from its
  // first byte to its last (and its answer to go out).
  int idleSeconds = 2;
  int requestSeconds = 10;
  // Connections past this are closed as soon as they are accepted.
  std::size_t maxConnections = 10000;
};

// HTTP/1.1 over Asio: every connection waits without holding a thread, so slow and idle clients cost
// memory only. Requests are limited in size and time while they are read (chunked bodies included),
// and pipelined requests are answered one after the other in the order they came. Answers come from
// `service` on the `threads` of Run.
class HttpServer {
 public:
  HttpServer(HttpLimits limits, HttpService& service, std::ostream& errorLog);
  ~HttpServer();

  // Binds the listening socket and returns the port (the chosen one for port 0); -1 on failure.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); requests in flight are finished before it returns.
  void Run(std::size_t threads);
  // From any thread, also before Run has got going: stops accepting and closes idle connections.
  void Stop();

 private:
  friend class HttpSession;
  void Accept();
  void Forget(const HttpSession* session);

  HttpLimits limits_;
  HttpService& service_;
  std::ostream& errorLog_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptPause_;
  OutageLog accepting_;
  std::atomic<bool> stopping_{false};
  std::mutex sessionsMutex_;
  std::unordered_map<const HttpSession*, std::weak_ptr<HttpSession>> sessions_;
};

}  // namespace server

/*
 * Accepts connections and spreads them over several event loops, one thread each. Bind opens the
 * listening socket, Run serves on the calling thread and its helpers, and Stop lets the loops run
 * dry. The acceptor, its retry timer and the loop counter are used on the first loop, while the
 * session table is shared between threads and guarded by its mutex.
 */
#include "server/HttpServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "server/HttpSession.h"

namespace server {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Out of descriptors (or memory): accepting again at once would spin.
constexpr auto acceptRetry = std::chrono::milliseconds(50);

}  // namespace

namespace {

// A count of 0 still gives one loop, because the acceptor needs loops_.front().
std::vector<std::unique_ptr<net::io_context>> Loops(std::size_t count) {
  std::vector<std::unique_ptr<net::io_context>> loops;
  for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i)
    loops.push_back(std::make_unique<net::io_context>(1));
  return loops;
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits, std::size_t threads, HttpService& service, std::ostream& errorLog)
    : limits_(limits),
      service_(service),
      errorLog_(errorLog),
      accepting_("new connections", "refused connections", errorLog),
      loops_(Loops(threads)),
      acceptor_(*loops_.front()),
      acceptPause_(*loops_.front()) {
  // Without a guard, a loop that has no connection yet would return from run() at once and its
  // thread would end.
  for (auto& loop : loops_) keepRunning_.push_back(net::make_work_guard(*loop));
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  try {
    tcp::resolver resolver(*loops_.front());
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive);
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
    return acceptor_.local_endpoint().port();
  } catch (const std::exception&) {
    return -1;
  }
}

void HttpServer::Run() {
  net::post(acceptor_.get_executor(), [this] { Accept(); });
  const auto serve = [this](net::io_context& loop) {
    // An exception from a handler leaves run() without stopping the loop, so it is logged and
    // run() is entered again; a normal return means the loop is out of work.
    for (;;) {
      try {
        loop.run();
        return;
      } catch (const std::exception& error) {
        errorLog_ << "zellory-server: " << error.what() << std::endl;
      }
    }
  };
  std::vector<std::thread> helpers;
  // Loop 0 belongs to the calling thread: four loops mean three helpers.
  for (std::size_t i = 1; i < loops_.size(); ++i) {
    helpers.emplace_back([this, i, serve] { serve(*loops_[i]); });
  }
  serve(*loops_.front());
  for (std::thread& helper : helpers) helper.join();
}

void HttpServer::Stop() {
  // Set before the post, so that an accept completing in between starts no new session.
  stopping_ = true;
  net::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    acceptPause_.cancel();
    for (auto& guard : keepRunning_) guard.reset();
  });
  std::vector<std::shared_ptr<HttpSession>> open;
  {
    std::lock_guard lock(sessionsMutex_);
    for (const auto& [key, weak] : sessions_) {
      if (auto session = weak.lock()) open.push_back(std::move(session));
    }
  }
  // Outside the lock: the last owner of a session that ended meanwhile is this list, and its end
  // takes the lock to leave the table.
  for (const auto& session : open) session->StopIfIdle();
}

void HttpServer::Accept() {
  if (stopping_) return;
  // Takes the loops in turn: with three, connections go to 0, 1, 2, 0. The new socket lives on the
  // chosen loop, but the handler below runs on the acceptor's, so the counter needs no lock.
  net::io_context& loop = *loops_[nextLoop_++ % loops_.size()];
  acceptor_.async_accept(loop, [this](boost::system::error_code error, tcp::socket socket) {
    if (stopping_ || error == net::error::operation_aborted) return;
    if (error) {
      accepting_.Failed(error.message());
      acceptPause_.expires_after(acceptRetry);
      // A cancelled wait calls Accept() as well, which returns at once when the server is
      // stopping.
      acceptPause_.async_wait([this](boost::system::error_code) { Accept(); });
      return;
    }
    std::shared_ptr<HttpSession> session;
    {
      std::lock_guard lock(sessionsMutex_);
      // Count and insert share one lock, so a session ending on another thread cannot change the
      // table in between. At the limit no session takes the socket, and it closes when this
      // handler returns.
      if (sessions_.size() < limits_.maxConnections) {
        session = std::make_shared<HttpSession>(std::move(socket), *this);
        // The table holds a weak pointer and so does not keep a finished session alive.
        sessions_.emplace(session.get(), session);
      }
    }
    if (session) {
      accepting_.Worked();
      session->Start();
    } else {
      accepting_.Failed("the limit of " + std::to_string(limits_.maxConnections) + " open connections is reached");
    }
    Accept();
  });
}

// Keyed by the plain address, which still identifies a session whose weak pointer has already
// expired.
void HttpServer::Forget(const HttpSession* session) {
  std::lock_guard lock(sessionsMutex_);
  sessions_.erase(session);
}

}  // namespace server

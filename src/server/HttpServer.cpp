#include "server/HttpServer.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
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

HttpServer::HttpServer(HttpLimits limits, HttpService& service, std::ostream& errorLog)
    : limits_(limits),
      service_(service),
      errorLog_(errorLog),
      acceptor_(net::make_strand(io_)),
      acceptPause_(acceptor_.get_executor()),
      accepting_("new connections", errorLog) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
  try {
    tcp::resolver resolver(io_);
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

void HttpServer::Run(std::size_t threads) {
  net::post(acceptor_.get_executor(), [this] { Accept(); });
  const auto serve = [this] {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& error) {
        errorLog_ << "zellory-server: " << error.what() << std::endl;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(serve);
  serve();
  for (std::thread& helper : helpers) helper.join();
}

void HttpServer::Stop() {
  stopping_ = true;
  net::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    acceptPause_.cancel();
  });
  std::lock_guard lock(sessionsMutex_);
  for (const auto& [key, weak] : sessions_) {
    if (auto session = weak.lock()) {
      session->StopIfIdle();
    }
  }
}

void HttpServer::Accept() {
  if (stopping_) return;
  acceptor_.async_accept(net::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
    if (stopping_ || error == net::error::operation_aborted) return;
    if (error) {
      accepting_.Failed(error.message());
      acceptPause_.expires_after(acceptRetry);
      acceptPause_.async_wait([this](boost::system::error_code) { Accept(); });
      return;
    }
    std::shared_ptr<HttpSession> session;
    {
      std::lock_guard lock(sessionsMutex_);
      if (sessions_.size() < limits_.maxConnections) {
        session = std::make_shared<HttpSession>(std::move(socket), *this);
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

void HttpServer::Forget(const HttpSession* session) {
  std::lock_guard lock(sessionsMutex_);
  sessions_.erase(session);
}

}  // namespace server

/*
 * Drives one connection as a chain of asynchronous steps: wait for bytes, read the head, read the
 * body, have the service answer, write, then wait again or close. Each pending operation holds a
 * shared pointer to the session, so the session lives until its last handler is done. A failed
 * read goes through RefusalStatus, which picks an error answer or a plain close. The parser,
 * answer, body and serializer are members because asynchronous reads and writes use them after the
 * starting method has returned.
 */
#include "server/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <ostream>

#include "server/HttpServer.h"

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::size_t readChunk = 4096;
constexpr auto lingerTime = std::chrono::seconds(1);

std::string Text(boost::beast::string_view text) { return {text.data(), text.size()}; }

// The answer to a request that could not be read whole; 0 for errors that get no answer (the client
// went away or was too slow).
int RefusalStatus(const beast::error_code& error, bool headDone) {
  // The order matters little except for buffer_overflow, whose meaning depends on the stage:
  // before the head is whole the head is too large (431), afterwards the body is (413).
  if (error == http::error::body_limit) return 413;
  if (error == http::error::header_limit) return 431;
  if (error == http::error::buffer_overflow) return headDone ? 413 : 431;
  if (error == http::error::end_of_stream || error == http::error::partial_message || error == beast::error::timeout ||
      error == boost::asio::error::operation_aborted || error.category() == boost::system::system_category() ||
      error.category() == boost::asio::error::get_misc_category()) {
    return 0;
  }
  // What is left is input the parser could not accept as HTTP.
  return 400;
}

}  // namespace

// The buffer may grow to the head and body limits together, so a request within both fits. The
// remote address is read once here and stays empty if the socket can no longer tell it.
HttpSession::HttpSession(tcp::socket socket, HttpServer& server)
    : server_(server), stream_(std::move(socket)), buffer_(server.limits_.maxHead + server.limits_.maxBody) {
  beast::error_code ignored;
  stream_.socket().set_option(tcp::no_delay(true), ignored);
  // Writes are tried at once and wait only when the socket's buffer is full.
  stream_.socket().non_blocking(true, ignored);
  const auto remote = stream_.socket().remote_endpoint(ignored);
  if (!ignored) remoteAddress_ = remote.address().to_string();
}

// Runs when the last handler lets go of its shared pointer, so the server must outlive its
// sessions.
HttpSession::~HttpSession() { server_.Forget(this); }

// shared_from_this needs a shared pointer that already owns the session, so this cannot be done in
// the constructor.
void HttpSession::Start() {
  boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

// idle_ is looked at on the stream's executor, where the read handler clears it, not on the
// calling thread.
void HttpSession::StopIfIdle() {
  boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
    if (self->idle_) self->Close();
  });
}

void HttpSession::WaitForRequest() {
  if (server_.stopping_) return Close();
  // Bytes left from the last read are the start of a pipelined request; waiting for more could
  // stall it.
  if (buffer_.size() > 0) return ReadHead();
  idle_ = true;
  // A new connection has as long for its first byte as a request has for all of them.
  stream_.expires_after(std::chrono::seconds(answered_ ? server_.limits_.idleSeconds : server_.limits_.requestSeconds));
  stream_.async_read_some(buffer_.prepare(readChunk),
                          [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                            // Cleared first, so a StopIfIdle that runs from here on leaves the
                            // request to finish.
                            self->idle_ = false;
                            if (error) return self->Close();
                            self->buffer_.commit(bytes);
                            self->ReadHead();
                          });
}

void HttpSession::ReadHead() {
  // One fixed point in time covers head and body. Later steps use expires_at with it, so a client
  // that sends a byte now and then gains no extra time.
  deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(server_.limits_.requestSeconds);
  // A parser reads a single message, so each request needs a new one.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(server_.limits_.maxHead));
  parser_->body_limit(server_.limits_.maxBody);
  // Most requests arrive in one piece: parsed from what was read, with no further wait.
  parser_->eager(true);
  beast::error_code parsed;
  // put returns how many bytes it used; the others stay in the buffer for the next read or the
  // next request.
  buffer_.consume(parser_->put(buffer_.data(), parsed));
  // need_more only says that the head or body is still incomplete, which the reads below take care
  // of.
  if (parsed && parsed != http::error::need_more) return Refuse(RefusalStatus(parsed, parser_->is_header_done()));
  if (parser_->is_header_done()) return HeadRead();
  stream_.expires_at(deadline_);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) return self->Refuse(RefusalStatus(error, false));
                            self->HeadRead();
                          });
}

void HttpSession::HeadRead() {
  // True when there is no body, or when it came along with the head.
  if (parser_->is_done()) return Answer();
  // Such a client holds its body back until it gets the interim answer, so that must go out before
  // the body is read.
  const auto expect = parser_->get()[http::field::expect];
  if (!beast::iequals(expect, "100-continue")) return ReadBody();
  boost::asio::async_write(stream_, boost::asio::buffer(continueLine.data(), continueLine.size()),
                           [self = shared_from_this()](beast::error_code written, std::size_t) {
                             if (written) return self->Close();
                             self->ReadBody();
                           });
}

void HttpSession::ReadBody() {
  stream_.expires_at(deadline_);
  http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) return self->Refuse(RefusalStatus(error, true));
    self->Answer();
  });
}

HttpRequest HttpSession::RequestHead() const {
  HttpRequest request;
  request.remoteAddress = remoteAddress_;
  if (!parser_ || !parser_->is_header_done()) return request;
  const auto& message = parser_->get();
  request.method = Text(message.method_string());
  // The target is split before it is decoded, so an encoded question mark does not start the
  // query. "/top-users?limit=5" gives the path "/top-users" and the query text "limit=5"; without
  // a question mark the whole target is the path.
  const std::string target = Text(message.target());
  const auto question = target.find('?');
  request.path = HttpRequest::Decode(std::string_view(target).substr(0, question), false);
  if (question != std::string::npos)
    request.query = HttpRequest::ParseFields(std::string_view(target).substr(question + 1));
  for (const auto& field : message) request.headers.emplace_back(Text(field.name_string()), Text(field.value()));
  return request;
}

void HttpSession::Answer() {
  HttpRequest request = RequestHead();
  // Only the body is moved out; version, keep-alive and method are still read from the parser's
  // message below.
  request.body = std::move(parser_->get().body());
  HttpAnswer answer;
  try {
    server_.service_.Answer(request, answer);
  } catch (const std::exception& error) {
    server_.errorLog_ << "zellory-server: " << request.method << ' ' << request.path << " failed: " << error.what()
                      << std::endl;
    // Drops what the service had set before it threw, so the 500 starts from an empty answer.
    answer = {};
    answer.status = 500;
    server_.service_.Refuse(request, answer);
  }
  const auto& message = parser_->get();
  answered_ = true;
  Prepare(std::move(answer), message.version(),
          message.keep_alive() && !server_.stopping_ && server_.limits_.idleSeconds > 0,
          message.method() == http::verb::head);
  Write(!answer_.keep_alive());
}

void HttpSession::Refuse(int status) {
  if (status == 0) return Close();
  HttpAnswer answer;
  answer.status = status;
  // The head must be copied out before the parser is reset below. If it was never whole, the
  // service gets just the remote address.
  server_.service_.Refuse(RequestHead(), answer);
  Prepare(std::move(answer), 11, false, false);
  parser_.reset();
  Write(true);
}

void HttpSession::Prepare(HttpAnswer answer, unsigned version, bool keepAlive, bool head) {
  answer_ = {};
  answer_.version(version);
  answer_.result(static_cast<unsigned>(answer.status));
  for (auto& [name, value] : answer.headers) answer_.insert(name, value);
  answer_.keep_alive(keepAlive);
  // The body is moved into its member before the view is taken, as moving a short string can
  // change where its text lies. The view must stay valid until the write is done.
  ownBody_ = std::move(answer.body);
  sharedBody_ = std::move(answer.sharedBody);
  const std::string_view body = sharedBody_ ? std::string_view(*sharedBody_) : std::string_view(ownBody_);
  if (head) {
    answer_.content_length(body.size());
  } else {
    answer_.body() = {body.data(), body.size()};
    answer_.prepare_payload();
  }
}

void HttpSession::Write(bool close) {
  serializer_.emplace(answer_);
  // Most answers fit in the socket's buffer: written at once, with no wait and no timer.
  beast::error_code written;
  // Writes to the bare socket, which is non-blocking and so reports would_block instead of
  // waiting. The serializer remembers how far it got, and async_write goes on from there.
  http::write(stream_.socket(), *serializer_, written);
  if (written != boost::asio::error::would_block) return Written(close, written);
  stream_.expires_after(std::chrono::seconds(server_.limits_.requestSeconds));
  http::async_write(stream_, *serializer_, [self = shared_from_this(), close](beast::error_code error, std::size_t) {
    self->Written(close, error);
  });
}

void HttpSession::Written(bool close, beast::error_code error) {
  serializer_.reset();
  if (error) return Close();
  if (!close) return WaitForRequest();
  beast::error_code ignored;
  // Tells the client that the answer is complete while the receiving side stays open for Linger.
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  deadline_ = std::chrono::steady_clock::now() + lingerTime;
  Linger();
}

void HttpSession::Linger() {
  // The deadline set in Written is not moved here, so the reading ends after a second even if the
  // client keeps sending.
  buffer_.clear();
  stream_.expires_at(deadline_);
  stream_.async_read_some(buffer_.prepare(readChunk),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) return self->Close();
                            self->Linger();
                          });
}

// Errors are ignored because the socket may be closed already: closing it aborts a pending read,
// whose handler then calls Close again.
void HttpSession::Close() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
  stream_.socket().close(ignored);
}

}  // namespace server

#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <optional>

#include "server/HttpAnswer.h"
#include "server/HttpRequest.h"

namespace server {

class HttpServer;

// One client connection: waits for a request, reads it within the limits, has it answered, writes the
// answer, and goes on with the next request (already in the buffer when it was pipelined) or closes.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server);
  ~HttpSession();

  // Both from any thread.
  void Start();
  // At a stop: a connection between requests is closed at once; one in a request closes after its answer.
  void StopIfIdle();

 private:
  void WaitForRequest();
  void ReadHead();
  // The head is whole: the body, if any, is read next.
  void HeadRead();
  void ReadBody();
  void Answer();
  void Refuse(int status);
  // The answer as it goes out; a HEAD request's has the length of the body it leaves out.
  void Prepare(HttpAnswer answer, unsigned version, bool keepAlive, bool head);
  void Write(bool close);
  void Written(bool close, boost::beast::error_code error);
  // After a refusal: the answer is out and the rest of the request is read and dropped for a moment, so
  // that the client sees the answer rather than a reset connection.
  void Linger();
  void Close();
  HttpRequest RequestHead() const;

  HttpServer& server_;
  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  // The body is written from where it is kept: the answer's own text or a body many answers share.
  using AnswerBody = boost::beast::http::span_body<const char>;
  boost::beast::http::response<AnswerBody> answer_;
  std::optional<boost::beast::http::response_serializer<AnswerBody>> serializer_;
  std::string ownBody_;
  std::shared_ptr<const std::string> sharedBody_;
  std::string remoteAddress_;
  std::chrono::steady_clock::time_point deadline_;
  bool idle_ = false;
  bool answered_ = false;
};

}  // namespace server

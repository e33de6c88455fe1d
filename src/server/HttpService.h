#pragma once
#include "server/HttpAnswer.h"
#include "server/HttpRequest.h"

namespace server {

// What the HTTP transport serves: it reads requests, hands each whole one over and writes the answer.
class HttpService {
 public:
  virtual ~HttpService() = default;
  virtual void Answer(const HttpRequest& request, HttpAnswer& answer) = 0;
  // A request the transport refused before it was whole (answer.status is 400, 413 or 431); `request`
  // holds what had been read of its head. The connection is closed after the answer.
  virtual void Refuse(const HttpRequest& request, HttpAnswer& answer) = 0;
};

}  // namespace server

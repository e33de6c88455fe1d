/*
 * Lets a test play the server's part without a network. Send records the request and hands back a
 * response that is not done yet; the next Poll completes all pending ones. The table is read in
 * Poll, so an answer may still be changed after the request was sent.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

// An HTTP client that answers from a table by path, one frame after the request, and keeps every
// request it was sent.
class ScriptedHttpClient : public engine::HttpClient {
 public:
  struct Answer {
    long status = 200;
    std::string text;
    bool networkError = false;
  };
  std::map<std::string, Answer> answers;  // by path, without the address and the query
  std::vector<engine::HttpRequest> sent;

  std::shared_ptr<const engine::HttpResponse> Send(engine::HttpRequest request) override {
    auto response = std::make_shared<engine::HttpResponse>();
    sent.push_back(request);
    pending_.push_back({response, Path(request.url)});
    return response;
  }
  void Poll() override {
    for (auto& [response, path] : pending_) {
      const auto found = answers.find(path);
      // A path without an entry answers 404, so a forgotten one shows up as an HTTP error and not
      // as a hang.
      const Answer answer = found == answers.end() ? Answer{404, "", false} : found->second;
      response->done = true;
      response->networkError = answer.networkError;
      // A network error overrides the scripted status and text, so networkError and httpError are
      // not both set.
      response->status = answer.networkError ? 0 : answer.status;
      response->httpError = !answer.networkError && answer.status >= 400;
      response->text = answer.networkError ? "" : answer.text;
      response->error = answer.networkError ? "Could not connect" : "HTTP " + std::to_string(answer.status);
    }
    pending_.clear();
  }
  // A URL ending in /scores?top=5 gives /scores. The search starts behind the "//", so the slash
  // found is the one after the host; without it substr throws.
  static std::string Path(const std::string& url) {
    const auto start = url.find('/', url.find("//") + 2);
    const auto end = url.find('?');
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

 private:
  std::vector<std::pair<std::shared_ptr<engine::HttpResponse>, std::string>> pending_;
};

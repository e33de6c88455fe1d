/*
 * Joins the analytics lines into one body, with a newline after the last one too, and passes on
 * the post's result.
 */
#include "app/CurlAnalyticsSender.h"

#include "platform/curl/CurlPost.h"

namespace Zellory {

namespace {

constexpr double timeLimitSeconds = 10;

}  // namespace

bool CurlAnalyticsSender::Send(const std::string& address, const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& line : lines) body += line + '\n';
  return engine::CurlPost::Send(address, "application/x-ndjson", body, timeLimitSeconds);
}

}  // namespace Zellory

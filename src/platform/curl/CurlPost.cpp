/*
 * Sends one body over a fresh curl handle and blocks until the reply or the time limit. The
 * address is checked before a handle exists. The header list and the handle are then released on
 * one path after the transfer, whatever its result.
 */
#include "platform/curl/CurlPost.h"

#include <curl/curl.h>

#include "platform/curl/CurlHttpClient.h"
#include "platform/curl/CurlLibrary.h"

namespace engine {
namespace {

// Claims the whole chunk: a smaller count makes curl abort, and without a callback curl prints the
// reply to stdout.
std::size_t Ignore(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

bool CurlPost::Send(const std::string& url, const std::string& contentType, const std::string& body,
                    double timeLimitSeconds) {
  if (!CurlHttpClient::AllowedUrl(url)) return false;
  const CurlLibrary& curl = CurlLibrary::Shared();
  CURL* easy = curl.EasyInit();
  if (!easy) return false;
  curl_slist* headers = curl.SlistAppend(nullptr, ("Content-Type: " + contentType).c_str());
  curl.EasySetopt(easy, CURLOPT_URL, url.c_str());
  curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so a 302 counts as failure and the checked address is the only one
  // contacted.
  curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLimitSeconds * 1000));
  curl.EasySetopt(easy, CURLOPT_HTTPHEADER, headers);
  curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  // curl keeps this pointer without copying, so body must outlive EasyPerform.
  curl.EasySetopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &Ignore);
  long status = 0;
  const bool sent = curl.EasyPerform(easy) == CURLE_OK &&
                    curl.EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 &&
                    status < 300;
  curl.SlistFreeAll(headers);
  curl.EasyCleanup(easy);
  return sent;
}

}  // namespace engine

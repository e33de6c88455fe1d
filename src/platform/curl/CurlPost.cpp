#include "platform/curl/CurlPost.h"

#include <curl/curl.h>

#include "platform/curl/CurlHttpClient.h"

namespace engine {
namespace {

std::size_t Ignore(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

bool CurlPost::Send(const std::string& url, const std::string& contentType, const std::string& body,
                    double timeLimitSeconds) {
  if (!CurlHttpClient::AllowedUrl(url)) return false;
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeLimitSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Ignore);
  long status = 0;
  const bool sent = curl_easy_perform(easy) == CURLE_OK &&
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 &&
                    status < 300;
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  return sent;
}

}  // namespace engine

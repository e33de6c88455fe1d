#pragma once
#include <curl/curl.h>

#include <atomic>
#include <string>

namespace engine {

// libcurl, opened with dlopen on first use rather than linked: its thirty-odd dependencies cost the
// program's start several milliseconds and megabytes that a game without a leaderboard never needs.
// Opening blocks (disk, symbol lookup), so it never happens on the frame thread.
class CurlLibrary {
 public:
  static constexpr const char* defaultName = ZELLORY_CURL_SONAME;

  // The process's libcurl, opened by the first caller (thread-safe) and kept until the end.
  static const CurlLibrary& Shared();

  // Opens `name` and resolves every function; a failure is kept in Failure(), never thrown.
  explicit CurlLibrary(const char* name);
  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Why it could not be used, naming the library; empty when loaded.
  const std::string& Failure() const { return failure_; }
  // True for the first caller only, so that a failure is logged once however many clients see it.
  bool TakeFailureReport() const { return !Loaded() && !failureReported_.exchange(true); }

  CURL* EasyInit() const { return easyInit_(); }
  template <class Value>
  CURLcode EasySetopt(CURL* easy, CURLoption option, Value value) const {
    return easySetopt_(easy, option, value);
  }
  template <class Target>
  CURLcode EasyGetinfo(CURL* easy, CURLINFO info, Target* target) const {
    return easyGetinfo_(easy, info, target);
  }
  CURLcode EasyPerform(CURL* easy) const { return easyPerform_(easy); }
  void EasyCleanup(CURL* easy) const { easyCleanup_(easy); }
  const char* EasyStrerror(CURLcode code) const { return easyStrerror_(code); }

  CURLM* MultiInit() const { return multiInit_(); }
  CURLMcode MultiAddHandle(CURLM* multi, CURL* easy) const { return multiAddHandle_(multi, easy); }
  CURLMcode MultiRemoveHandle(CURLM* multi, CURL* easy) const { return multiRemoveHandle_(multi, easy); }
  CURLMcode MultiPerform(CURLM* multi, int* running) const { return multiPerform_(multi, running); }
  CURLMsg* MultiInfoRead(CURLM* multi, int* left) const { return multiInfoRead_(multi, left); }
  CURLMcode MultiCleanup(CURLM* multi) const { return multiCleanup_(multi); }

  curl_slist* SlistAppend(curl_slist* list, const char* text) const { return slistAppend_(list, text); }
  void SlistFreeAll(curl_slist* list) const { slistFreeAll_(list); }

  CURLU* Url() const { return url_(); }
  CURLUcode UrlSet(CURLU* url, CURLUPart part, const char* text, unsigned flags) const {
    return urlSet_(url, part, text, flags);
  }
  CURLUcode UrlGet(CURLU* url, CURLUPart part, char** text, unsigned flags) const {
    return urlGet_(url, part, text, flags);
  }
  void UrlCleanup(CURLU* url) const { urlCleanup_(url); }
  void Free(void* memory) const { free_(memory); }

 private:
  // The first function the library lacks, or nullptr.
  const char* Resolve();
  template <class Function>
  const char* Find(Function& target, const char* symbol);

  void* handle_ = nullptr;
  std::string failure_;
  mutable std::atomic<bool> failureReported_{false};

  decltype(&curl_global_init) globalInit_ = nullptr;
  decltype(&curl_easy_init) easyInit_ = nullptr;
  decltype(&curl_easy_setopt) easySetopt_ = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo_ = nullptr;
  decltype(&curl_easy_perform) easyPerform_ = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup_ = nullptr;
  decltype(&curl_easy_strerror) easyStrerror_ = nullptr;
  decltype(&curl_multi_init) multiInit_ = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle_ = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle_ = nullptr;
  decltype(&curl_multi_perform) multiPerform_ = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead_ = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup_ = nullptr;
  decltype(&curl_slist_append) slistAppend_ = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll_ = nullptr;
  decltype(&curl_url) url_ = nullptr;
  decltype(&curl_url_set) urlSet_ = nullptr;
  decltype(&curl_url_get) urlGet_ = nullptr;
  decltype(&curl_url_cleanup) urlCleanup_ = nullptr;
  decltype(&curl_free) free_ = nullptr;
};

}  // namespace engine

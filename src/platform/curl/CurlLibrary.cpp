/*
 * Opens libcurl at run time and looks up each function the wrappers call. Loading is all or
 * nothing: if the library, a symbol or the global set-up fails, the constructor records the reason
 * and leaves handle_ null. The wrappers call their pointers unchecked, so callers must see
 * Loaded() return true first.
 */
#include "platform/curl/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {

const CurlLibrary& CurlLibrary::Shared() {
  // Never destroyed: transfers may still be ending while static objects go, and libcurl is not
  // meant to be unloaded after its global set-up.
  static const CurlLibrary* const library = new CurlLibrary(defaultName);
  return *library;
}

CurlLibrary::CurlLibrary(const char* name) {
  // RTLD_NOW binds the library's own symbols here, so an unresolved one fails the load instead of
  // a later call; RTLD_LOCAL keeps its names from other libraries.
  handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    failure_ = std::string("cannot load ") + name + " (" + (why ? why : "not found") + ")";
    return;
  }
  // Resolve must come before the global set-up, which is itself called through a resolved pointer.
  if (const char* missing = Resolve()) {
    failure_ = std::string(name) + " lacks " + missing;
  } else if (globalInit_(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    failure_ = std::string(name) + " failed to start";
  } else {
    return;
  }
  // Reached only on failure; the null handle is what makes Loaded() false and keeps the destructor
  // from closing twice.
  dlclose(handle_);
  handle_ = nullptr;
}

CurlLibrary::~CurlLibrary() {
  if (handle_) dlclose(handle_);
}

// Returns nullptr on success and the symbol's name on failure. The cast takes its type from the
// member, which is declared from the curl header, so each pointer has the right signature.
template <class Function>
const char* CurlLibrary::Find(Function& target, const char* symbol) {
  target = reinterpret_cast<Function>(dlsym(handle_, symbol));
  return target ? nullptr : symbol;
}

// Stops looking at the first missing symbol and returns its name for the failure text; later
// pointers stay null. A new wrapper needs its pointer looked up here too.
const char* CurlLibrary::Resolve() {
  const char* missing = nullptr;
  if (!missing) missing = Find(globalInit_, "curl_global_init");
  if (!missing) missing = Find(easyInit_, "curl_easy_init");
  if (!missing) missing = Find(easySetopt_, "curl_easy_setopt");
  if (!missing) missing = Find(easyGetinfo_, "curl_easy_getinfo");
  if (!missing) missing = Find(easyPerform_, "curl_easy_perform");
  if (!missing) missing = Find(easyCleanup_, "curl_easy_cleanup");
  if (!missing) missing = Find(easyStrerror_, "curl_easy_strerror");
  if (!missing) missing = Find(multiInit_, "curl_multi_init");
  if (!missing) missing = Find(multiAddHandle_, "curl_multi_add_handle");
  if (!missing) missing = Find(multiRemoveHandle_, "curl_multi_remove_handle");
  if (!missing) missing = Find(multiPerform_, "curl_multi_perform");
  if (!missing) missing = Find(multiInfoRead_, "curl_multi_info_read");
  if (!missing) missing = Find(multiCleanup_, "curl_multi_cleanup");
  if (!missing) missing = Find(slistAppend_, "curl_slist_append");
  if (!missing) missing = Find(slistFreeAll_, "curl_slist_free_all");
  if (!missing) missing = Find(url_, "curl_url");
  if (!missing) missing = Find(urlSet_, "curl_url_set");
  if (!missing) missing = Find(urlGet_, "curl_url_get");
  if (!missing) missing = Find(urlCleanup_, "curl_url_cleanup");
  if (!missing) missing = Find(free_, "curl_free");
  return missing;
}

}  // namespace engine

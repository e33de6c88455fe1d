#include "online/CommonLib.h"

#include "online/Parse.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/UrlEncoding.h"
#include "platform/storage/Preferences.h"

namespace Zellory {
namespace {

// Counts a request as in flight for as long as the routine waiting for it lives.
struct InFlight {
  explicit InFlight(int& count) : count_(count) { ++count_; }
  ~InFlight() { --count_; }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;

 private:
  int& count_;
};

}  // namespace

void CommonLib::Awake() { _instance = this; }

void CommonLib::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

engine::HttpRequest CommonLib::Request(engine::HttpMethod method, const std::string& path, std::string body) const {
  engine::HttpRequest request;
  request.method = method;
  request.url = settings.baseAddress + path;
  request.headers = {{"x-access-token", settings.accessToken}};
  request.body = std::move(body);
  request.timeLimitSeconds = requestTimeLimit;
  return request;
}

std::shared_ptr<const engine::HttpResponse> CommonLib::Send(engine::HttpRequest request) {
  if (!settings.Configured()) {
    auto offline = std::make_shared<engine::HttpResponse>();
    offline->done = true;
    offline->networkError = true;
    offline->error = "offline: no leaderboard address or token is set";
    return offline;
  }
  return engine::HttpClient::Current().Send(std::move(request));
}

bool CommonLib::Succeeded(const engine::HttpResponse& response, const char* what) {
  lastFailedUnanswered_ = response.networkError;
  if (!response.networkError && !response.httpError) return true;
  engine::Log::Warning(std::string(what) + " failed: " + response.error);
  return false;
}

engine::Routine CommonLib::CreateUser(std::string username) {
  const InFlight counting(inFlight_);
  const std::string form = engine::FormEncode({{"app_name", appId},
                                               {"os", engine::Device::platformName()},
                                               {"device_id", engine::Device::deviceUniqueIdentifier()},
                                               {"device_name", engine::Device::deviceName()},
                                               {"user_name", username},
                                               {"time_zone", engine::Device::timeZoneDisplayName()},
                                               {"country", engine::Device::systemLanguageName()}});
  const auto response = Send(Request(engine::HttpMethod::PostForm, "/create-user", form));
  while (!response->done) co_await engine::NextFrame();
  if (!Succeeded(*response, "Create user")) co_return;
  const std::string id = Parse::GetUserID(response->text);
  if (id.empty()) {
    engine::Log::Warning("User id is null");
    co_return;
  }
  engine::Preferences::SetString(usernameKey, username);
  engine::Preferences::SetString(memberIdKey, id);
}

engine::Routine CommonLib::UpdateHighscore(int HighScore) {
  const InFlight counting(inFlight_);
  const std::string form = engine::FormEncode({{"app_name", appId},
                                               {"member_id", engine::Preferences::GetString(memberIdKey)},
                                               {"score", std::to_string(HighScore)}});
  const auto response = Send(Request(engine::HttpMethod::PostForm, "/high-score", form));
  while (!response->done) co_await engine::NextFrame();
  if (Succeeded(*response, "Highscore update")) engine::Log::Info("XXX Highscore updated successfully");
}

engine::Routine CommonLib::GetTopUser(std::string coutry, std::string type) {
  const InFlight counting(inFlight_);
  // Values are encoded; letters pass unchanged, so the service sees the same requests.
  const std::string path = "/top-users?app_name=" + engine::UrlEncode(appId) + "&limit=" + std::to_string(limit) +
                           "&type=" + engine::UrlEncode(type) + "&country=" + engine::UrlEncode(coutry);
  const auto response = Send(Request(engine::HttpMethod::Get, path));
  while (!response->done) co_await engine::NextFrame();
  if (!Succeeded(*response, "Top list")) co_return;
  userInfoList.clear();
  userInfoList = Parse::GetTopUser(response->text);
  if (userInfoList.empty()) engine::Log::Info("No user available");
}

}  // namespace Zellory

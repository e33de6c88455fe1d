/*
 * Answers the leaderboard's HTTP requests by checking them step by step and handing what passes to
 * the store. The routes are set up once in the constructor; after that Bind, Run and Stop drive
 * the listening socket, and Run needs a successful Bind before it. A leaderboard handler goes
 * through Admit, then reads its fields, then compares the app name with the token's app, and
 * touches the store last. A step that refuses has already written the response, so the handler
 * only has to return. Handlers run on pool threads and share the store, the two rate limiters and
 * the log stream.
 */
#include "server/LeaderboardServer.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "server/TextRules.h"
#include "server/TimeText.h"

namespace server {
namespace {

using httplib::Request;
using httplib::Response;
using json = nlohmann::ordered_json;

constexpr const char* jsonType = "application/json; charset=utf-8";

// A braced list becomes a JSON object only if each element is a pair that starts with a string;
// otherwise it becomes an array. Keep the double braces at the calls, as in {{"data", {{"updated",
// true}}}}.
void Reply(Response& response, int status, const json& body) {
  response.status = status;
  // Names are kept as the players wrote them; text that is not UTF-8 never gets this far.
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), jsonType);
}

void Fail(Response& response, int status, const std::string& message) {
  Reply(response, status, {{"message", message}});
}

// The fields of a form body. Fields sent in the address instead do not count.
class Form {
 public:
  // The library also merges address parameters into request.params, so the body is parsed again
  // into a separate map. This uses a function from the library's detail namespace, which may
  // change with an upgrade.
  explicit Form(const Request& request) { httplib::detail::parse_query_text(request.body, fields_); }

  // The field's text, or a refusal answered on `response`: missing, given twice, not clean text.
  std::optional<std::string> Text(const char* name, std::size_t maxCodePoints, Response& response) const {
    const auto count = fields_.count(name);
    // The count is checked before find, so the lookup below cannot return the end iterator.
    if (count != 1) {
      Fail(response, 400, std::string(count == 0 ? "missing field " : "repeated field ") + name);
      return std::nullopt;
    }
    std::string value = fields_.find(name)->second;
    if (!TextRules::CleanText(value, maxCodePoints)) {
      Fail(response, 400,
           std::string("field ") + name + " must be UTF-8 text without control characters, at most " +
               std::to_string(maxCodePoints) + " characters");
      return std::nullopt;
    }
    return value;
  }

 private:
  httplib::Params fields_;
};

bool IsForm(const Request& request, Response& response) {
  // rfind with position 0 tests for a prefix, so a header that goes on with "; charset=UTF-8" is
  // accepted too.
  if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) return true;
  Fail(response, 400, "the body must be a form (application/x-www-form-urlencoded)");
  return false;
}

// The one query value of that name; absent gives `fallback`, repeated gives nothing.
std::optional<std::string> QueryValue(const Request& request, const char* name, const std::string& fallback) {
  const auto count = request.get_param_value_count(name);
  // The fallback stands in only for an absent name; a value that is present but empty is returned
  // as it is.
  if (count == 0) return fallback;
  if (count > 1) return std::nullopt;
  return request.get_param_value(name);
}

}  // namespace

// The settings parameter has been moved from by the time the limiters are built, so they read
// settings_. That relies on settings_ being declared before them in the class, since members are
// initialised in declaration order.
LeaderboardServer::LeaderboardServer(ServerSettings settings, LeaderboardStore& store, Clock clock,
                                     std::ostream& accessLog)
    : settings_(std::move(settings)),
      store_(store),
      clock_(clock),
      byAddress_(settings_.addressRate, settings_.addressBurst, clock),
      byToken_(settings_.tokenRate, settings_.tokenBurst, clock),
      accessLog_(accessLog) {
  Route();
}

void LeaderboardServer::Route() {
  // A pool without threads would never serve a request, so 0 becomes 1.
  const std::size_t threads = settings_.threads == 0 ? 1 : settings_.threads;
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_.set_payload_max_length(settings_.maxBody);
  // Small answers go out at once instead of waiting for the client's delayed acknowledgement.
  http_.set_tcp_nodelay(true);
  http_.set_keep_alive_max_count(1000);
  // The library keeps a connection on one pool thread while it stays open, so this timeout limits
  // how long an idle client can occupy a thread.
  http_.set_keep_alive_timeout(settings_.keepAliveSeconds);
  // Requests authenticate with a header, never with cookies, so any page may call the service.
  http_.set_default_headers({{"Access-Control-Allow-Origin", settings_.corsOrigin},
                             {"Access-Control-Allow-Headers", "x-access-token, Content-Type"},
                             {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                             {"Access-Control-Max-Age", "600"},
                             {"Vary", "Origin"}});
  // Browsers send preflights without the access token, so these are answered here without Admit;
  // the default headers carry the actual permission.
  http_.Options(".*", [](const Request&, Response& response) { response.status = 204; });
  http_.Get("/health", [this](const Request&, Response& response) { Health(response); });
  http_.Post("/create-user", [this](const Request& q, Response& r) { CreateUser(q, r); });
  http_.Post("/high-score", [this](const Request& q, Response& r) { HighScore(q, r); });
  http_.Get("/top-users", [this](const Request& q, Response& r) { TopUsers(q, r); });
  http_.set_error_handler([](const Request&, Response& response) {
    // The library calls this for every error status, including those the handlers set through
    // Fail. A body that is already there is the more exact message and must stay.
    if (!response.body.empty()) return;
    const char* message = response.status == 404   ? "no such path"
                          : response.status == 413 ? "the request body is too large"
                                                   : "the request was refused";
    Fail(response, response.status, message);
  });
  // Exceptions from the store end up here, which is why the handlers do not catch them. The cause
  // goes to the error stream, while the client gets only a general message and a 503.
  http_.set_exception_handler([](const Request& request, Response& response, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::cerr << "zellory-server: " << request.method << ' ' << request.path << " failed: " << what << std::endl;
    Fail(response, 503, "the leaderboard is unavailable, try again later");
  });
  http_.set_logger([this](const Request& q, const Response& r) { LogAccess(q, r); });
}

// Port 0 lets the system choose, and the library returns the chosen port or -1. For a fixed port
// it returns only success or failure, which is mapped to the same convention.
int LeaderboardServer::Bind() {
  if (settings_.port == 0) return http_.bind_to_any_port(settings_.host);
  return http_.bind_to_port(settings_.host, settings_.port) ? settings_.port : -1;
}

void LeaderboardServer::Run() {
  // serving_ is set before stopping_ is read, while Stop writes stopping_ before it reads
  // serving_. Whichever way the two threads interleave, either Run sees the stop and skips the
  // loop, or Stop sees serving_ and waits for the loop. Swapping either pair could lose a stop.
  serving_ = true;
  if (!stopping_) http_.listen_after_bind();
  serving_ = false;
}

void LeaderboardServer::Stop() {
  stopping_ = true;
  // The library ignores a stop before its loop runs, so wait for the loop or for Run to give up.
  while (serving_ && !http_.is_running()) std::this_thread::yield();
  http_.stop();
}

std::string LeaderboardServer::ClientAddress(const Request& request) const {
  if (!settings_.trustedProxy.empty() && request.remote_addr == settings_.trustedProxy) {
    // The proxy appends the address it saw; anything before that the client may have written itself.
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    // For "x, y" the comma is at index 1, the rest is " y", and trimming leaves "y". Without a
    // comma the whole header is taken.
    const auto comma = forwarded.rfind(',');
    std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    // If only spaces are left, find_first_not_of gives npos and erase clears the text, so the
    // connection's own address is used below.
    last.erase(0, last.find_first_not_of(' '));
    if (!last.empty()) return last;
  }
  return request.remote_addr;
}

// An empty result means the refusal is already in the response, so a caller must return without
// writing to it again.
std::optional<LeaderboardServer::Caller> LeaderboardServer::Admit(const Request& request, Response& response) {
  // The address limit comes first, so that guessing tokens is slowed down as well.
  if (!byAddress_.Allow(ClientAddress(request))) {
    response.set_header("Retry-After", "1");
    Fail(response, 429, "too many requests from this address");
    return std::nullopt;
  }
  const std::string token = request.get_header_value("x-access-token");
  const auto app = settings_.tokens.AppOf(token);
  if (!app) {
    Fail(response, 401, "missing or wrong access token");
    return std::nullopt;
  }
  // Only tokens that belong to an app get this far, so made-up tokens are never counted by this
  // limiter.
  if (!byToken_.Allow(token)) {
    response.set_header("Retry-After", "1");
    Fail(response, 429, "too many requests for this access token");
    return std::nullopt;
  }
  return Caller{*app};
}

// The token decides which app a caller may act for; the name in the request must merely agree with
// it. A mismatch is told apart: 401 for an app that exists under another token, 400 for a name no
// token knows.
bool LeaderboardServer::KnownApp(const Caller& caller, const std::string& appName, Response& response) const {
  if (appName == caller.appName) return true;
  if (settings_.tokens.KnowsApp(appName)) {
    Fail(response, 401, "the access token is not valid for this app");
  } else {
    Fail(response, 400, "unknown app");
  }
  return false;
}

void LeaderboardServer::CreateUser(const Request& request, Response& response) {
  const auto caller = Admit(request, response);
  if (!caller || !IsForm(request, response)) return;
  const Form form(request);
  NewUser user;
  const std::pair<const char*, std::string*> fields[] = {
      {"app_name", &user.appName},   {"os", &user.os},
      {"device_id", &user.deviceId}, {"device_name", &user.deviceName},
      {"time_zone", &user.timeZone}, {"country", &user.country},
  };
  // Fields are checked in table order and the first bad one ends the request, so a client learns
  // of one problem at a time.
  for (const auto& [name, target] : fields) {
    auto value = form.Text(name, TextRules::maxField, response);
    if (!value) return;
    *target = std::move(*value);
  }
  // The user name stays out of the table because it has its own length limit and must also hold a
  // visible character.
  auto name = form.Text("user_name", TextRules::maxUserName, response);
  if (!name) return;
  if (!TextRules::UserName(*name)) {
    Fail(response, 400, "the user name must hold a character that is not white space");
    return;
  }
  user.userName = std::move(*name);
  if (!KnownApp(*caller, user.appName, response)) return;
  // The store call is evaluated before Reply starts, so if it throws, no success has been written
  // yet.
  Reply(response, 200, {{"data", {{"user_id", store_.CreateUser(user)}}}});
}

void LeaderboardServer::HighScore(const Request& request, Response& response) {
  const auto caller = Admit(request, response);
  if (!caller || !IsForm(request, response)) return;
  const Form form(request);
  const auto app = form.Text("app_name", TextRules::maxField, response);
  if (!app) return;
  const auto member = form.Text("member_id", TextRules::maxField, response);
  if (!member) return;
  const auto scoreText = form.Text("score", TextRules::maxField, response);
  if (!scoreText) return;
  const auto score = TextRules::Score(*scoreText);
  if (!score) {
    Fail(response, 400, "the score must be a whole number from 0 to " + std::to_string(TextRules::maxScore));
    return;
  }
  if (!KnownApp(*caller, *app, response)) return;
  switch (store_.PostScore(*app, *member, *score)) {
    case PostResult::unknownMember:
      Fail(response, 404, "unknown member_id");
      return;
    // This speaks of the all-time best only; the week's score may still have risen.
    case PostResult::kept:
      Reply(response, 200, {{"data", {{"updated", false}}}});
      return;
    case PostResult::improved:
      Reply(response, 200, {{"data", {{"updated", true}}}});
      return;
  }
}

void LeaderboardServer::TopUsers(const Request& request, Response& response) {
  const auto caller = Admit(request, response);
  if (!caller) return;
  const auto app = QueryValue(request, "app_name", "");
  const auto limitText = QueryValue(request, "limit", "100");
  const auto type = QueryValue(request, "type", "all");
  const auto country = QueryValue(request, "country", "");
  // Only a repeated value leaves one of these empty, as absent ones took their fallback.
  if (!app || !limitText || !type || !country) {
    Fail(response, 400, "a query value is repeated");
    return;
  }
  TopQuery query;
  const auto limit = TextRules::ClampedNumber(*limitText, 1, 100);
  if (!limit) {
    Fail(response, 400, "limit must be a whole number");
    return;
  }
  query.limit = *limit;
  if (*type != "all" && *type != "week") {
    Fail(response, 400, "type must be all or week");
    return;
  }
  query.range = *type == "week" ? TimeRange::week : TimeRange::all;
  if (!TextRules::CleanText(*country, TextRules::maxField)) {
    Fail(response, 400, "country must be UTF-8 text without control characters");
    return;
  }
  query.country = *country;
  if (!KnownApp(*caller, *app, response)) return;
  query.appName = *app;
  // Starting from an explicit array makes an empty ranking come out as [] rather than null.
  json rows = json::array();
  for (const TopRow& row : store_.Top(query)) {
    rows.push_back({{"member_id", row.memberId},
                    {"user_name", row.userName},
                    {"country", row.country},
                    {"created_at", IsoTimestamp(row.reachedAt)},
                    {"score", row.score}});
  }
  Reply(response, 200, {{"data", std::move(rows)}});
}

// Runs without Admit, so a monitor needs no token and uses up no rate allowance.
void LeaderboardServer::Health(Response& response) {
  if (store_.Healthy()) {
    Reply(response, 200, {{"status", "ok"}});
  } else {
    Reply(response, 503, {{"status", "storage unavailable"}});
  }
}

void LeaderboardServer::LogAccess(const Request& request, const Response& response) {
  // One JSON object per line; never the token, the body or the query (which holds player input).
  const json line = {{"time", IsoTimestamp(UnixMillis(clock_()))},
                     {"client", ClientAddress(request)},
                     {"method", request.method},
                     {"path", request.path},
                     {"status", response.status},
                     {"bytes", response.body.size()}};
  // Pool threads log concurrently, so the lock keeps lines whole. The JSON object is built before
  // it to keep the locked part short.
  std::lock_guard lock(logMutex_);
  accessLog_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
}

}  // namespace server

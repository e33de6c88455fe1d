/*
 * Answers the leaderboard's HTTP requests with JSON, using the store for users and scores and the
 * signer for seeds. The transport hands whole requests to Answer, which picks a handler from the
 * route table, and broken ones to Refuse; both end in Finish, which adds the common headers and
 * writes the log line. Handlers that need a token call Admit first, then check their fields and
 * the app, and only then reach the store or the signer. A check that fails has already written its
 * refusal, so the handler just returns.
 */
#include "server/LeaderboardServer.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "board/model/GameRecord.h"
#include "server/TextRules.h"
#include "server/TimeText.h"

namespace server {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* jsonType = "application/json; charset=utf-8";

// With indent -1 the JSON is written on one line, and the ordered json type keeps the fields in
// the order given.
void Reply(HttpAnswer& answer, int status, const json& body) {
  answer.status = status;
  // Names are kept as the players wrote them; text that is not UTF-8 never gets this far.
  answer.Content(body.dump(-1, ' ', false, json::error_handler_t::replace), jsonType);
}

// The body has the form {"message": "unknown app"}.
void Fail(HttpAnswer& answer, int status, const std::string& message) { Reply(answer, status, {{"message", message}}); }

// The message of an error answer that no handler wrote.
const char* ErrorMessage(int status) {
  // The 404 comes from Dispatch; 413, 431 and 500 are set by HttpSession. A 400 from there is not
  // in the table and gets the general text below.
  constexpr struct {
    int status;
    const char* message;
  } messages[] = {{404, "no such path"},
                  {413, "the request body is too large"},
                  {431, "the request head is too large"},
                  {500, "the server failed, try again later"}};
  for (const auto& entry : messages) {
    if (entry.status == status) return entry.message;
  }
  return "the request was refused";
}

// The fields of a form body. Fields sent in the address instead do not count.
class Form {
 public:
  explicit Form(const HttpRequest& request) : fields_(HttpRequest::ParseFields(request.body)) {}

  bool Has(const char* name) const { return fields_.count(name) > 0; }

  // The field's text, or a refusal answered on `answer`: missing, given twice, not clean text.
  std::optional<std::string> Text(const char* name, std::size_t maxCodePoints, HttpAnswer& answer) const {
    // A repeated field is refused instead of picking one of its values, so the count must be
    // exactly 1.
    const auto count = fields_.count(name);
    if (count != 1) {
      Fail(answer, 400, std::string(count == 0 ? "missing field " : "repeated field ") + name);
      return std::nullopt;
    }
    std::string value = fields_.find(name)->second;
    if (!TextRules::CleanText(value, maxCodePoints)) {
      Fail(answer, 400,
           std::string("field ") + name + " must be UTF-8 text without control characters, at most " +
               std::to_string(maxCodePoints) + " characters");
      return std::nullopt;
    }
    return value;
  }

 private:
  std::multimap<std::string, std::string> fields_;
};

// The whole text must be a number that fits in 64 bits. "-5" gives -5; "12a" stops before the end
// and gives nothing, as do empty text, a leading space or plus sign, and a number out of range.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsForm(const HttpRequest& request, HttpAnswer& answer) {
  // Only the start is compared, so a parameter such as "; charset=UTF-8" may follow the type.
  if (request.Header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) return true;
  Fail(answer, 400, "the body must be a form (application/x-www-form-urlencoded)");
  return false;
}

// The one query value of that name; absent gives `fallback`, repeated gives nothing.
std::optional<std::string> QueryValue(const HttpRequest& request, const char* name, const std::string& fallback) {
  // Absent and repeated are told apart on purpose: the first is normal and takes the default, the
  // second makes the caller answer 400.
  const auto count = request.QueryCount(name);
  if (count == 0) return fallback;
  if (count > 1) return std::nullopt;
  return request.Query(name);
}

HttpLimits Limits(const ServerSettings& settings) {
  return {.maxHead = settings.maxHead,
          .maxBody = settings.maxBody,
          .idleSeconds = settings.keepAliveSeconds,
          .requestSeconds = settings.requestSeconds,
          .maxConnections = settings.maxConnections};
}

}  // namespace

// The first match wins. A null path matches whatever path is asked for, so a preflight is answered
// even for a path that has no route.
const LeaderboardServer::Route LeaderboardServer::routes[] = {
    {"OPTIONS", nullptr, &LeaderboardServer::Preflight},      {"GET", "/health", &LeaderboardServer::Health},
    {"POST", "/create-user", &LeaderboardServer::CreateUser}, {"POST", "/new-game", &LeaderboardServer::NewGame},
    {"POST", "/high-score", &LeaderboardServer::HighScore},   {"GET", "/top-users", &LeaderboardServer::TopUsers},
};

// Members are set up in the order the class declares them. settings_ comes first because the
// others read it after the move, and signer_ comes before check_, which is given a reference to
// it. http_ is last, so it is destroyed first, while what its handlers use still exists.
LeaderboardServer::LeaderboardServer(ServerSettings settings, LeaderboardStore& store, Clock clock,
                                     std::ostream& accessLog)
    : settings_(std::move(settings)),
      store_(store),
      clock_(clock),
      byAddress_(settings_.addressRate, settings_.addressBurst, clock),
      byToken_(settings_.tokenRate, settings_.tokenBurst, clock),
      signer_(settings_.seedSecret),
      check_(signer_, settings_.allowUnverified),
      accessLog_(accessLog, std::cerr),
      http_(Limits(settings_), settings_.threads, *this, std::cerr) {}

int LeaderboardServer::Bind() { return http_.Bind(settings_.host, settings_.port); }

void LeaderboardServer::Run() { http_.Run(); }

void LeaderboardServer::Stop() { http_.Stop(); }

// No exception from a handler leaves as a half-built answer: the answer is emptied and replaced by
// a 503. Finish runs after both outcomes, so failures carry the common headers and are logged too.
void LeaderboardServer::Answer(const HttpRequest& request, HttpAnswer& answer) {
  try {
    Dispatch(request, answer);
  } catch (const DatabaseError&) {
    // The storage logs its outages itself, once each.
    answer = {};
    // Nothing goes to std::cerr here, unlike in the branch below.
    Fail(answer, 503, "the leaderboard is unavailable, try again later");
  } catch (const std::exception& error) {
    std::cerr << "zellory-server: " << request.method << ' ' << request.path << " failed: " << error.what()
              << std::endl;
    answer = {};
    Fail(answer, 503, "the leaderboard is unavailable, try again later");
  }
  Finish(request, answer);
}

// The transport has set the status but no body; Finish adds the message for it.
void LeaderboardServer::Refuse(const HttpRequest& request, HttpAnswer& answer) { Finish(request, answer); }

void LeaderboardServer::Dispatch(const HttpRequest& request, HttpAnswer& answer) {
  // A HEAD request is answered as its GET, without the body.
  const std::string_view method = request.method == "HEAD" ? "GET" : request.method;
  // Method and path must both match, so a GET of "/create-user" ends in the same 404 as a path
  // that does not exist.
  for (const Route& route : routes) {
    if (method == route.method && (!route.path || request.path == route.path))
      return (this->*route.handle)(request, answer);
  }
  answer.status = 404;
}

void LeaderboardServer::Finish(const HttpRequest& request, HttpAnswer& answer) {
  // Requests authenticate with a header, never with cookies, so any page may call the service.
  answer.Header("Access-Control-Allow-Origin", settings_.corsOrigin);
  // A browser lets a page send x-access-token to another origin only if it is listed here.
  answer.Header("Access-Control-Allow-Headers", "x-access-token, Content-Type");
  answer.Header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  // Browsers may reuse a preflight's answer for this many seconds, up to their own limit.
  answer.Header("Access-Control-Max-Age", "600");
  answer.Header("Vary", "Origin");
  // Fills in a message only where no handler wrote one. Answers below 400, such as 204 and 304,
  // keep their empty body.
  if (answer.status >= 400 && answer.Body().empty()) Fail(answer, answer.status, ErrorMessage(answer.status));
  // Comes last, so the logged size includes a message added just above.
  LogAccess(request, answer);
}

// No token is asked for, because browsers send preflights without the page's own headers. The
// headers that matter are added in Finish.
void LeaderboardServer::Preflight(const HttpRequest&, HttpAnswer& answer) { answer.status = 204; }

std::string LeaderboardServer::ClientAddress(const HttpRequest& request) const {
  // The header counts only when the connection itself comes from the configured proxy; from others
  // it could name any address and so escape the rate limit.
  if (!settings_.trustedProxy.empty() && request.remoteAddress == settings_.trustedProxy) {
    // The proxy appends the address it saw; anything before that the client may have written itself.
    const std::string forwarded = request.Header("X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    // "a, b" gives " b" and then "b" once the spaces are cut. Without a comma the whole header is
    // taken.
    std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
    // If nothing but spaces is left, find_first_not_of gives npos and the whole text is erased, so
    // the connection's own address is used.
    last.erase(0, last.find_first_not_of(' '));
    if (!last.empty()) return last;
  }
  return request.remoteAddress;
}

std::optional<LeaderboardServer::Caller> LeaderboardServer::Admit(const HttpRequest& request, HttpAnswer& response) {
  // The address limit comes first, so that guessing tokens is slowed down as well.
  if (!byAddress_.Allow(ClientAddress(request))) {
    response.Header("Retry-After", "1");
    Fail(response, 429, "too many requests from this address");
    return std::nullopt;
  }
  const std::string token = request.Header("x-access-token");
  const auto app = settings_.tokens.AppOf(token);
  if (!app) {
    Fail(response, 401, "missing or wrong access token");
    return std::nullopt;
  }
  // Asked only after the token has been recognised, so made-up tokens are never counted here.
  if (!byToken_.Allow(token)) {
    response.Header("Retry-After", "1");
    Fail(response, 429, "too many requests for this access token");
    return std::nullopt;
  }
  // Carries the app the token belongs to, which KnownApp later compares with the app named in the
  // request.
  return Caller{*app};
}

// A token serves one app. Naming another configured app gives 401, and a name that is not
// configured gives 400.
bool LeaderboardServer::KnownApp(const Caller& caller, const std::string& appName, HttpAnswer& response) const {
  if (appName == caller.appName) return true;
  if (settings_.tokens.KnowsApp(appName)) {
    Fail(response, 401, "the access token is not valid for this app");
  } else {
    Fail(response, 400, "unknown app");
  }
  return false;
}

void LeaderboardServer::CreateUser(const HttpRequest& request, HttpAnswer& response) {
  const auto caller = Admit(request, response);
  if (!caller || !IsForm(request, response)) return;
  const Form form(request);
  NewUser user;
  // Pairs each form field with the place it goes to. They are checked in this order, and the first
  // bad one is answered and ends the request.
  const std::pair<const char*, std::string*> fields[] = {
      {"app_name", &user.appName},   {"os", &user.os},
      {"device_id", &user.deviceId}, {"device_name", &user.deviceName},
      {"time_zone", &user.timeZone}, {"country", &user.country},
  };
  for (const auto& [name, target] : fields) {
    auto value = form.Text(name, TextRules::maxField, response);
    if (!value) return;
    *target = std::move(*value);
  }
  auto name = form.Text("user_name", TextRules::maxUserName, response);
  if (!name) return;
  // Text has checked encoding and length; a user name has further rules, and the fault found is
  // sent as the message.
  if (const auto fault = TextRules::UserNameFault(*name)) {
    Fail(response, 400, std::string(*fault));
    return;
  }
  user.userName = std::move(*name);
  // The app is compared only after the form has been read, and nothing is stored before this
  // passes.
  if (!KnownApp(*caller, user.appName, response)) return;
  Reply(response, 200, {{"data", {{"user_id", store_.CreateUser(user)}}}});
}

void LeaderboardServer::HighScore(const HttpRequest& request, HttpAnswer& response) {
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
  // Record and seed start out absent; they are filled in below only if the form has them. The
  // check gets the server's time, not one from the client.
  ScoreCheck::Post post{*app, *score, std::nullopt, std::nullopt, UnixMillis(clock_())};
  // Has comes first because Text would refuse a missing field, and the record is optional.
  if (form.Has("record")) {
    post.record = form.Text("record", Zellory::GameRecord::maxText, response);
    if (!post.record) return;
  }
  // The signature brings two more duties: seed_issued_at must be there as a whole number, and the
  // record must have been sent.
  if (form.Has("seed_signature")) {
    const auto signature = form.Text("seed_signature", TextRules::maxField, response);
    if (!signature) return;
    const auto issued = form.Text("seed_issued_at", TextRules::maxField, response);
    if (!issued) return;
    const auto issuedAt = WholeNumber(*issued);
    if (!issuedAt || !post.record) {
      Fail(response, 400, "seed_issued_at must be a whole number, and a signed seed comes with its record");
      return;
    }
    std::string why;
    // The seed is taken from the record and not from a field of its own, so the signature is
    // checked against the seed the record names. A record that cannot be read gives seed 0 and is
    // still passed on to the check.
    const auto record = Zellory::GameRecord::FromText(*post.record, why);
    post.seed = SeedSigner::Seed{record ? record->seed : 0, *issuedAt, *signature};
  }
  const ScoreCheck::Verdict verdict = check_.Check(post);
  // A verdict that forbids storing brings its own status, message and error, and the store is not
  // touched.
  if (!verdict.store) {
    Reply(response, verdict.status, {{"message", verdict.message}, {"error", verdict.error}});
    return;
  }
  // "updated" speaks of the player's all-time best. A score that beats only this week's best is
  // stored but still answered with "updated": false.
  switch (store_.PostScore(*app, *member, *score, verdict.verified)) {
    case PostResult::unknownMember:
      Fail(response, 404, "unknown member_id");
      return;
    case PostResult::kept:
      Reply(response, 200, {{"data", {{"updated", false}, {"verified", verdict.verified}}}});
      return;
    case PostResult::improved:
      Reply(response, 200, {{"data", {{"updated", true}, {"verified", verdict.verified}}}});
      return;
  }
}

void LeaderboardServer::NewGame(const HttpRequest& request, HttpAnswer& response) {
  const auto caller = Admit(request, response);
  if (!caller || !IsForm(request, response)) return;
  const Form form(request);
  const auto app = form.Text("app_name", TextRules::maxField, response);
  // KnownApp reads the app name, so the test for a missing one must come first.
  if (!app || !KnownApp(*caller, *app, response)) return;
  // Nothing is written to the store. The client keeps the three values and sends the time and
  // signature back with its score, as seed_issued_at and seed_signature.
  const SeedSigner::Seed seed = signer_.Issue(*app, UnixMillis(clock_()));
  // The seed as text: JSON numbers past 2^53 do not survive every client.
  Reply(response, 200,
        {{"data", {{"seed", std::to_string(seed.seed)}, {"issued_at", seed.issuedAt}, {"signature", seed.signature}}}});
}

void LeaderboardServer::TopUsers(const HttpRequest& request, HttpAnswer& response) {
  const auto caller = Admit(request, response);
  if (!caller) return;
  // An absent app_name becomes empty text here and is judged by KnownApp below like other names.
  const auto app = QueryValue(request, "app_name", "");
  const auto limitText = QueryValue(request, "limit", "100");
  const auto type = QueryValue(request, "type", "all");
  const auto country = QueryValue(request, "country", "");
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
  // Empty means the world's list, which is what an absent country gives.
  query.country = *country;
  if (!KnownApp(*caller, *app, response)) return;
  query.appName = *app;
  const auto list = store_.TopAnswer(query);
  // Clients and proxies may keep the answer but ask again each time; an unchanged list costs a 304.
  response.Header("ETag", list->etag);
  response.Header("Cache-Control", "no-cache");
  // The client already has this list, so it gets the status and the headers but no body.
  if (list->Matches(request.Header("If-None-Match"))) {
    response.status = 304;
    return;
  }
  response.status = 200;
  // This pointer refers to the body but shares ownership of the whole list. The text need not be
  // copied and stays alive until the answer is written, even if the cache drops the list
  // meanwhile.
  response.Content(std::shared_ptr<const std::string>(list, &list->body), jsonType);
}

// Needs no token and no rate limit, so a monitor can call it; the status alone tells whether the
// storage answers.
void LeaderboardServer::Health(const HttpRequest&, HttpAnswer& response) {
  if (store_.Healthy()) {
    Reply(response, 200, {{"status", "ok"}});
  } else {
    Reply(response, 503, {{"status", "storage unavailable"}});
  }
}

void LeaderboardServer::LogAccess(const HttpRequest& request, const HttpAnswer& response) {
  // One JSON object per line; never the token, the body or the query (which holds player input).
  const json line = {{"time", IsoTimestamp(UnixMillis(clock_()))},
                     {"client", ClientAddress(request)},
                     {"method", request.method},
                     {"path", request.path},
                     {"status", response.status},
                     {"bytes", response.Body().size()}};
  // The size logged for a HEAD request is that of the body its GET would send, since the transport
  // leaves the body out later.
  accessLog_.Add(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace server

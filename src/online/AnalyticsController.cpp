/*
 * Turns event names into JSON lines, hands each to the log thread for the file and gathers a copy
 * for sending. A batch goes out when it is full, when its time is up or when the component is
 * destroyed. The first event creates the log, so the settings must be in place before it.
 */
#include "online/AnalyticsController.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "online/AnalyticsLog.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

namespace {

constexpr std::string_view sharingKey = "AnalyticsOn";

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

bool AnalyticsController::sharing() { return engine::Preferences::GetInt(sharingKey, 1) != 0; }

void AnalyticsController::sharing(bool on) { engine::Preferences::SetInt(sharingKey, on ? 1 : 0); }

std::string AnalyticsController::FilePath() { return engine::DataFolder::Path() + "/analytics.jsonl"; }

AnalyticsController::AnalyticsController() = default;
AnalyticsController::~AnalyticsController() = default;

void AnalyticsController::Awake() {
  if (instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  instance = this;
}

void AnalyticsController::OnDestroy() {
  // A rejected second copy also ends up here and must not clear the live instance.
  if (instance != this) return;
  // The last batch must be queued before the reset, because the log finishes its queued work as it
  // is destroyed.
  if (log_ && Sends()) SendBatch();
  log_.reset();
  instance = nullptr;
}

bool AnalyticsController::Sends() const { return sender && !address.empty() && sharing(); }

void AnalyticsController::LogEvent(std::string_view name) {
  if (instance != this) return;
  // Started at the first event, with the settings the scene gave.
  if (!log_) log_ = std::make_unique<AnalyticsLog>(FilePath(), maxFileBytes);
  // The JSON library sorts object keys, so a line reads launch, name, time, version.
  std::string line = nlohmann::json{
      {"name", name},
      {"time", UtcNow()},
      {"launch", engine::Preferences::GetInt("CountGame", 0)},
      {"version",
       ZELLORY_VERSION}}.dump();
  ++eventsLogged_;
  // The cap bounds memory if batchSize is set above 500; further events still reach the file.
  if (Sends() && batch_.size() < AnalyticsLog::maxBatchLines) batch_.push_back(line);
  log_->Append(std::move(line));
  if (batch_.size() >= batchSize) SendBatch();
}

void AnalyticsController::Update() {
  if (!log_) return;
  if (const int failures = log_->TakeFailures(); failures > 0)
    engine::Log::Warning("Analytics: " + std::to_string(failures) + " events not written or not sent");
  sinceBatch_ += engine::GameTime::unscaledDeltaTime();
  if (sinceBatch_ >= batchSeconds) SendBatch();
}

// A player who opts out meanwhile sends nothing more, not even what was already gathered.
void AnalyticsController::SendBatch() {
  // Restarts the wait even for an empty batch, so the next try comes a full batchSeconds later.
  sinceBatch_ = 0;
  if (batch_.empty()) return;
  if (Sends()) log_->Send(sender, address, std::move(batch_));
  batch_.clear();
}

}  // namespace Zellory

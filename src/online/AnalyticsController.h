#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace Zellory {

class AnalyticsLog;
class AnalyticsSender;

// Records analytics events: each one a JSON line (name, time, launch count, app version) in a
// bounded file of the data folder, and, when an address and a sender are set and the player has not
// opted out, sent in batches in the background. Events carry no personal data.
class AnalyticsController : public engine::Component {
 public:
  AnalyticsController();
  ~AnalyticsController() override;

  static inline AnalyticsController* instance = nullptr;

  // Settings.
  std::string address;                      // where batches go; empty sends nothing
  std::shared_ptr<AnalyticsSender> sender;  // set by the program once it has a way to send
  std::size_t maxFileBytes = 256 * 1024;
  std::size_t batchSize = 20;
  float batchSeconds = 30;

  void LogEvent(std::string_view name);
  std::size_t eventsLogged() const { return eventsLogged_; }

  // The player's choice in the settings panel (on unless turned off).
  static bool sharing();
  static void sharing(bool on);
  static std::string FilePath();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Sends() const;
  void SendBatch();

  std::unique_ptr<AnalyticsLog> log_;
  std::vector<std::string> batch_;
  float sinceBatch_ = 0;
  std::size_t eventsLogged_ = 0;
};

}  // namespace Zellory

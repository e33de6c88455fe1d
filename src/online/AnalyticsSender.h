#pragma once
#include <string>
#include <vector>

namespace Zellory {

// Sends one batch of analytics lines (JSON objects, one per event) to an address. Runs on the
// analytics thread; returns false when the batch did not go out.
class AnalyticsSender {
 public:
  virtual ~AnalyticsSender() = default;
  virtual bool Send(const std::string& address, const std::vector<std::string>& lines) = 0;
};

}  // namespace Zellory

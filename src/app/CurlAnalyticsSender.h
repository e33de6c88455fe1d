#pragma once
#include "online/AnalyticsSender.h"

namespace Zellory {

// Sends a batch of analytics lines as one POST of newline-separated JSON, on the analytics thread.
class CurlAnalyticsSender : public AnalyticsSender {
 public:
  bool Send(const std::string& address, const std::vector<std::string>& lines) override;
};

}  // namespace Zellory

#pragma once
#include <string>

namespace Zellory {

// Settings of the feedback mail and the more-games link.
class Config {
 public:
  Config() = delete;

  static inline std::string websiteLink;
  static inline int gamesUpdateVersion = -1;
  static inline std::string emailAdress;
  static inline std::string regularEmailSubject = "Zellory";
  static inline std::string regularEmailBody = "Hello, Vantorelle Team! I want to say...";

  // The mail link; subject and body are percent-encoded, as mail programs expect.
  static std::string regularEmail();
};

}  // namespace Zellory

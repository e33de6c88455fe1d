#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/SeedSigner.h"

namespace server {

// Whether a posted score may be stored: its game record is played again on the board model and must
// reach the score exactly, from a seed this server issued. Without a record or an issued seed the
// score is refused, or stored as unverified when the server allows that (for old clients).
class ScoreCheck {
 public:
  struct Post {
    std::string appName;
    std::int64_t score = 0;
    std::optional<std::string> record;  // GameRecord::Text
    std::optional<SeedSigner::Seed> seed;
    std::int64_t now = 0;  // ms since 1970
  };
  struct Verdict {
    bool store = false;
    bool verified = false;
    int status = 200;
    std::string error;  // a fixed word for programs; empty when stored
    std::string message;
  };

  // An issued seed stays good for this long after it was issued.
  static constexpr std::int64_t seedMaxAgeMs = 30LL * 24 * 3600 * 1000;

  ScoreCheck(const SeedSigner& signer, bool allowUnverified) : signer_(signer), allowUnverified_(allowUnverified) {}

  Verdict Check(const Post& post) const;

 private:
  Verdict Unverified(int status, std::string error, std::string message) const;

  const SeedSigner& signer_;
  bool allowUnverified_;
};

}  // namespace server

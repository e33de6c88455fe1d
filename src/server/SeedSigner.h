#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Issues game seeds signed with the server's secret (HMAC-SHA256 over the app, the seed and the time
// of issue), so a posted game can show that its deal came from this service and not from a seed
// tried offline until it dealt well. The secret is never written anywhere.
class SeedSigner {
 public:
  struct Seed {
    std::uint64_t seed = 0;
    std::int64_t issuedAt = 0;  // ms since 1970
    std::string signature;      // lower-case hex
  };

  // An empty secret is replaced by a random one for this run: seeds then verify until a restart.
  explicit SeedSigner(std::string secret);

  Seed Issue(std::string_view appName, std::int64_t now) const;
  // Compared in full, so the time taken tells nothing of the signature.
  bool Verify(std::string_view appName, const Seed& seed) const;
  bool generated() const { return generated_; }

 private:
  std::string Sign(std::string_view appName, std::uint64_t seed, std::int64_t issuedAt) const;

  std::string secret_;
  bool generated_ = false;
};

}  // namespace server

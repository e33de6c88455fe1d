/*
 * Draws random game seeds and binds each to an app name and a time of issue with a keyed hash over
 * the three. Issue and Verify both go through Sign, so a seed verifies only under the secret, app
 * name and time it was issued with. Issued seeds are not remembered, and Verify does not look at
 * their age.
 */
#include "server/SeedSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {

SeedSigner::SeedSigner(std::string secret) : secret_(std::move(secret)) {
  if (!secret_.empty()) return;
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for the seed secret");
  secret_.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  generated_ = true;
}

std::string SeedSigner::Sign(std::string_view appName, std::uint64_t seed, std::int64_t issuedAt) const {
  // The line breaks keep the fields apart: without them seed 12 at time 3 and seed 1 at time 23
  // would sign the same text, "123".
  const std::string message = std::string(appName) + '\n' + std::to_string(seed) + '\n' + std::to_string(issuedAt);
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(), &size);
  constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int k = 0; k < size; ++k) {
    // High half first, so the byte 0x4f becomes "4f" and the 32 bytes of the hash become 64
    // characters.
    hex.push_back(digits[mac[k] >> 4]);
    hex.push_back(digits[mac[k] & 15]);
  }
  return hex;
}

SeedSigner::Seed SeedSigner::Issue(std::string_view appName, std::int64_t now) const {
  Seed issued;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&issued.seed), sizeof issued.seed) != 1)
    throw std::runtime_error("no random bytes for a seed");
  issued.issuedAt = now;
  issued.signature = Sign(appName, issued.seed, now);
  return issued;
}

bool SeedSigner::Verify(std::string_view appName, const Seed& seed) const {
  const std::string expected = Sign(appName, seed.seed, seed.issuedAt);
  // The loop below reads both strings at k, so unequal lengths must leave here first.
  if (seed.signature.size() != expected.size()) return false;
  unsigned char differ = 0;
  for (std::size_t k = 0; k < expected.size(); ++k)
    differ |= static_cast<unsigned char>(expected[k] ^ seed.signature[k]);
  return differ == 0;
}

}  // namespace server

// Game records on any bytes, as the game reads its saved one and the leaderboard a posted one: the
// reader never crashes, what it keeps writes back to the same record, the replay of it ends, and the
// server's check answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/model/Base64Url.h"
#include "board/model/GameRecord.h"
#include "board/model/GameReplay.h"
#include "server/ScoreCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (const auto record = Zellory::GameRecord::FromBytes(bytes, why)) {
    const auto again = Zellory::GameRecord::FromBytes(record->Bytes(), why);
    if (!again || !(*again == *record)) std::abort();
    Zellory::GameReplay replay(*record);
    replay.Finish();
  } else if (why.empty()) {
    std::abort();
  }
  static const server::SeedSigner signer("fuzz-secret-0123456789");
  static const server::ScoreCheck check(signer, false);
  const std::string text = Zellory::Base64Url::Encode(bytes);
  const server::ScoreCheck::Verdict verdict = check.Check({"Zellory", 100, text, std::nullopt, 0});
  if (verdict.store || verdict.message.empty()) std::abort();
  // The same bytes taken as text, as a hostile client would post them.
  check.Check({"Zellory", 100, std::string(bytes), std::nullopt, 0});
  return 0;
}

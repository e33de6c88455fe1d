/*
 * Packs a game, as its board, seed, start and moves, into bytes and base64url text, and reads it
 * back. Bytes and FromBytes must keep the same field order: version, board, seed, start, move
 * count, then the moves. The board comes before the moves because its height is needed to number
 * cells. Reading checks each field before using it and stops at the first bad one with a reason in
 * `why`.
 */
#include "board/model/GameRecord.h"

#include <array>

#include "board/model/Base64Url.h"
#include "board/model/BoardValues.h"
#include "board/model/FieldLayout.h"
#include "board/model/HexNeighbours.h"
#include "data/BoardTable.h"
#include "data/DataLimits.h"

namespace Zellory {

static_assert(GameRecord::maxText <= DataLimits::maxRecordText);

namespace {

// The layouts are parsed once, on the first call, and shared from then on.
const std::array<Grid<int>, BoardTable::count>& Layouts() {
  static const std::array<Grid<int>, BoardTable::count> layouts = [] {
    std::array<Grid<int>, BoardTable::count> parsed;
    for (std::size_t k = 0; k < BoardTable::count; ++k) parsed[k] = FieldLayout::Parse(BoardTable::rows[k].layout);
    return parsed;
  }();
  return layouts;
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& value) {
    if (at_ >= bytes_.size()) return false;
    value = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  // Ten bytes at most, and no bits beyond 64.
  bool Varint(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      // Nine bytes carry 63 bits, so the tenth may add only the last one; a larger byte would lose
      // bits in the shift.
      if (shift == 63 && b > 1) return false;
      value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool HasCell(GameRecord::Kind kind) { return kind == GameRecord::Kind::Land || kind == GameRecord::Kind::Hammer; }

// Sets the reason and gives the empty result, so a caller can refuse in one return.
std::optional<GameRecord> Refuse(std::string& why, std::string text) {
  why = std::move(text);
  return std::nullopt;
}

}  // namespace

// Describes a landing by the first hexagon's position and the index of the neighbour where the
// second one lies; -1 stands for a single hexagon. Two positions that aren't neighbours, or more
// than two, can't be expressed and give nothing.
std::optional<GameRecord::Move> GameRecord::Landing(std::span<const Coords> at) {
  if (at.empty() || at.size() > 2) return std::nullopt;
  Move move{Kind::Land, at[0], -1};
  if (at.size() == 1) return move;
  const std::array<Coords, 6> around = HexNeighbours::Of(at[0].i, at[0].j);
  for (std::size_t k = 0; k < around.size(); ++k)
    if (around[k] == at[1]) {
      move.turn = static_cast<int>(k);
      return move;
    }
  return std::nullopt;
}

// A stream not yet drawn from already starts at its seed. Otherwise two draws of 30 bits make a
// new 60-bit seed, and the stream restarts from it, so that the returned number alone reproduces
// the draws that follow.
std::uint64_t GameRecord::Reseed(engine::RandomStream& rules) {
  if (rules.fresh()) return rules.seed();
  const auto high = static_cast<std::uint64_t>(rules.Range(0, 1 << 30));
  const auto low = static_cast<std::uint64_t>(rules.Range(0, 1 << 30));
  const std::uint64_t seed = (high << 30) | low;
  rules.Seed(seed);
  return seed;
}

std::optional<std::size_t> GameRecord::BoardOf(std::string_view key) {
  for (std::size_t k = 0; k < BoardTable::count; ++k)
    if (BoardTable::rows[k].key == key) return k;
  return std::nullopt;
}

// A board index beyond the table gives an empty grid instead of reading past the end.
Grid<int> GameRecord::Layout() const { return board < Layouts().size() ? Layouts()[board] : Grid<int>{}; }

// Gives each move index its own seed without drawing from a stream. The 1 added to the index keeps
// seed 0 at index 0 from coming out as 0; the unsigned arithmetic wraps by design.
std::uint64_t GameRecord::SeedAt(std::size_t index) const {
  // splitmix64's finaliser over the seed and the move's index.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string GameRecord::Bytes() const {
  const int height = BoardValues::Height(Layout());
  std::string out;
  out.reserve(16 + moves.size() * 2);
  out.push_back(static_cast<char>(version));
  PutVarint(out, board);
  PutVarint(out, seed);
  out.push_back(static_cast<char>(start));
  PutVarint(out, moves.size());
  for (const Move& move : moves) {
    // The kind takes the low three bits and this number the five above. A landing stores its turn
    // plus one, so a single hexagon is 0 and turn 2 is 3, which adds 24 to the byte.
    const int high = move.kind == Kind::Land ? move.turn + 1 : move.kind == Kind::Resume ? move.unlocked : 0;
    out.push_back(static_cast<char>(static_cast<int>(move.kind) | (high << 3)));
    // Cells are numbered column by column: with a height of 5, column 2 and row 3 give 13, which
    // FromBytes splits again into 13 / 5 = 2 and 13 % 5 = 3.
    if (HasCell(move.kind)) PutVarint(out, static_cast<std::uint64_t>(move.at.i * height + move.at.j));
  }
  return out;
}

std::optional<GameRecord> GameRecord::FromBytes(std::string_view bytes, std::string& why) {
  if (bytes.size() > maxBytes)
    return Refuse(why,
                  "the record holds " + std::to_string(bytes.size()) + " bytes, more than " + std::to_string(maxBytes));
  Reader in(bytes);
  std::uint8_t byte = 0;
  if (!in.Byte(byte)) return Refuse(why, "the record is empty");
  if (byte != version) return Refuse(why, "the record's version " + std::to_string(byte) + " is unknown");
  GameRecord record;
  std::uint64_t number = 0;
  if (!in.Varint(number)) return Refuse(why, "the record ends in its board");
  // Must pass before the number is used as an index into the layouts.
  if (number >= BoardTable::count) return Refuse(why, "the record's board " + std::to_string(number) + " is unknown");
  record.board = static_cast<std::size_t>(number);
  if (!in.Varint(record.seed)) return Refuse(why, "the record ends in its seed");
  if (!in.Byte(byte)) return Refuse(why, "the record ends before its start");
  if (byte > static_cast<std::uint8_t>(Start::Fresh)) return Refuse(why, "the record's start is unknown");
  record.start = static_cast<Start>(byte);
  if (!in.Varint(number)) return Refuse(why, "the record ends in its move count");
  // Checked before the reserve below, so a damaged count can't ask for a huge amount of memory.
  if (number > maxMoves)
    return Refuse(why, "the record holds " + std::to_string(number) + " moves, more than " + std::to_string(maxMoves));
  const Grid<int>& layout = Layouts()[record.board];
  const int width = BoardValues::Width(layout);
  const int height = BoardValues::Height(layout);
  record.moves.reserve(static_cast<std::size_t>(number));
  for (std::uint64_t k = 0; k < number; ++k) {
    const std::string where = "move " + std::to_string(k + 1);
    if (!in.Byte(byte)) return Refuse(why, "the record ends before " + where);
    Move move;
    const int kind = byte & 7;
    const int high = byte >> 3;
    if (kind >= kinds) return Refuse(why, where + " is of an unknown kind");
    move.kind = static_cast<Kind>(kind);
    // Only a resume may use all five upper bits. A landing allows 0 to 6, read back as turns -1 to
    // 5, and the other kinds must have 0 there.
    if (move.kind == Kind::Resume)
      move.unlocked = high;
    else if (high > (move.kind == Kind::Land ? 6 : 0))
      return Refuse(why, where + " has an unknown turn");
    else if (move.kind == Kind::Land)
      move.turn = high - 1;
    if (HasCell(move.kind)) {
      std::uint64_t cell = 0;
      if (!in.Varint(cell)) return Refuse(why, "the record ends in " + where);
      // Compared in 64 bits before the casts to int, which could otherwise cut a large number down
      // to a valid cell. A layout of height 0 refuses every cell, so the division below never
      // meets a zero.
      if (cell >= static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height))
        return Refuse(why, where + " is off the board");
      move.at = {static_cast<int>(cell) / height, static_cast<int>(cell) % height};
    }
    record.moves.push_back(move);
  }
  // Leftover bytes mean the count and the moves disagree, so the record is refused rather than cut
  // short.
  if (!in.done()) return Refuse(why, "the record has bytes after its last move");
  return record;
}

std::string GameRecord::Text() const { return Base64Url::Encode(Bytes()); }

std::optional<GameRecord> GameRecord::FromText(std::string_view text, std::string& why) {
  // The length is tested before decoding, so an overlong text costs no decoding work.
  if (text.size() > maxText)
    return Refuse(why, "the record holds " + std::to_string(text.size()) + " characters, more than a record of " +
                           std::to_string(maxBytes) + " bytes");
  const std::optional<std::string> bytes = Base64Url::Decode(text);
  if (!bytes) return Refuse(why, "the record is not base64url");
  return FromBytes(*bytes, why);
}

}  // namespace Zellory

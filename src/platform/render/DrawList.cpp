/*
 * Folds the frame's items into one 64-bit number by which frames can be compared. Fingerprint
 * feeds Hash the fields shared by all kinds, then those of the item's own kind, in list order;
 * each step builds on the last value, so the order of items counts too.
 */
#include "platform/render/DrawList.h"

#include <cstring>

#include "platform/render/TextureStore.h"

namespace engine {
namespace {

// A multiply-and-shift hash over the bits of each field (never over whole structs, whose padding is
// undefined): one step per number, one per byte of text.
class Hash {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t));
    std::uint64_t word = 0;
    // Narrower values fill part of the zeroed word, so no stray bytes enter the hash.
    std::memcpy(&word, &value, sizeof(T));
    Mix(word);
  }
  void Add(std::string_view text) {
    Mix(text.size());
    for (char c : text) Mix(static_cast<unsigned char>(c));
  }
  std::uint64_t value() const { return value_; }

 private:
  void Mix(std::uint64_t word) {
    value_ = (value_ ^ word) * 0x9e3779b97f4a7c15ull;
    // Multiplying carries changes only towards higher bits; this brings them back down.
    value_ ^= value_ >> 32;
  }
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void AddColor(Hash& h, const Color& c) {
  h.Add(c.r);
  h.Add(c.g);
  h.Add(c.b);
  h.Add(c.a);
}

}  // namespace

std::uint64_t DrawList::Fingerprint() const {
  Hash h;
  h.Add(items_.size());
  for (const DrawItem& item : items_) {
    h.Add(item.kind);
    h.Add(item.shape);
    for (float f : {item.xf.a, item.xf.b, item.xf.c, item.xf.d, item.xf.tx, item.xf.ty}) h.Add(f);
    h.Add(item.size.x);
    h.Add(item.size.y);
    AddColor(h, item.color);
    h.Add(item.cornerRadius);
    // Fields that the kind does not use are left out, so a change in them does not alter the
    // result.
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        break;
      case DrawItem::Kind::Text:
        h.Add(item.text);
        h.Add(item.fontSize);
        h.Add(item.bold);
        h.Add(item.underline);
        h.Add(item.align);
        h.Add(item.valign);
        AddColor(h, item.shadowColor);
        h.Add(item.shadowOffset.x);
        h.Add(item.shadowOffset.y);
        break;
      case DrawItem::Kind::Texture: {
        h.Add(item.texture);
        const TextureStore::Texture* t = TextureStore::Get(item.texture);
        // Catches new pixels under an unchanged texture number; an unknown texture counts as
        // version 0.
        h.Add(t ? t->version : 0u);
        for (float f : {item.uv.a, item.uv.b, item.uv.c, item.uv.d, item.uv.tx, item.uv.ty}) h.Add(f);
        break;
      }
    }
  }
  return h.value();
}

}  // namespace engine

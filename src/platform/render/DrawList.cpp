#include "platform/render/DrawList.h"

#include <cstring>

#include "platform/render/TextureStore.h"

namespace engine {
namespace {

// FNV-1a over the bytes of each field (never over whole structs, whose padding is undefined).
class Hash {
 public:
  template <class T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  void Add(std::string_view text) {
    Add(text.size());
    Bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  void Bytes(const unsigned char* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) value_ = (value_ ^ p[k]) * 0x100000001b3ull;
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
        h.Add(t ? t->version : 0u);
        break;
      }
    }
  }
  return h.value();
}

}  // namespace engine

/*
 * Rounds sizes up to 64-byte classes and keeps freed blocks in one linked list for each class,
 * with the link stored inside the freed block itself; larger sizes use the global heap.
 */
#include "platform/core/FramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t granule = 64;
constexpr std::size_t classes = 64;  // frames up to 4 KiB are pooled

struct FreeNode {
  FreeNode* next;
};

std::array<FreeNode*, classes>& lists() {
  static std::array<FreeNode*, classes> heads{};
  return heads;
}

// 4032 bytes give class 63, the last pooled one; 4033 give 64 and bypass the lists.
std::size_t ClassOf(std::size_t size) { return (size + granule - 1) / granule; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= classes) return ::operator new(size);
  FreeNode*& head = lists()[c];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(c* granule);
}

void FramePool::Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = ClassOf(size);
  if (c >= classes) {
    ::operator delete(p);
    return;
  }
  FreeNode* n = static_cast<FreeNode*>(p);
  n->next = lists()[c];
  lists()[c] = n;
}

}  // namespace engine

/*
 * Routes coroutine frame memory through FramePool, handing back the same size so the size class
 * matches.
 */
#include "platform/core/Routine.h"

#include "platform/core/FramePool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return FramePool::Allocate(size); }

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }

}  // namespace engine

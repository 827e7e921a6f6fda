// EngineHeap: the library's private heap. Every engine object, method table and
// particle record comes from here, zero-filled. It counts live blocks so that a
// test can prove an object gave back everything it took.
#pragma once

#include <cstddef>

namespace velmor::EngineHeap {

// Zero-filled block of `size` bytes, or null when memory runs out.
void* Allocate(std::size_t size);
// Returns a block from Allocate; null is ignored.
void Release(void* block);
// Blocks handed out and not yet released.
std::size_t LiveBlocks();
// Test hook: after `skip` more allocations succeed, the next `count` fail as
// if memory had run out.
void FailNextAllocations(int count, int skip = 0);

}  // namespace velmor::EngineHeap

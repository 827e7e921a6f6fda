/*
 * Hands out zero-filled heap blocks and keeps a count of the live ones, and can make the next
 * allocations fail on request; both counters are atomic.
 */
#include "context/engine_heap.h"

#include <atomic>
#include <cstdlib>

namespace velmor::EngineHeap {
namespace {
std::atomic<std::size_t> liveBlocks{0};
std::atomic<int> failuresPending{0};
}  // namespace

void* Allocate(std::size_t size) {
    int pending = failuresPending.load();
    // A lost compare-exchange reloads pending and tries again, so FailNextAllocations(2) makes
    // exactly two calls return null.
    while (pending > 0) {
        if (failuresPending.compare_exchange_weak(pending, pending - 1)) return nullptr;
    }
    // A size of 0 still gets a one-byte block.
    void* block = std::calloc(1, size == 0 ? 1 : size);
    if (block) liveBlocks.fetch_add(1);
    return block;
}

void Release(void* block) {
    if (!block) return;
    std::free(block);
    liveBlocks.fetch_sub(1);
}

std::size_t LiveBlocks() { return liveBlocks.load(); }

void FailNextAllocations(int count) { failuresPending.store(count); }

}  // namespace velmor::EngineHeap

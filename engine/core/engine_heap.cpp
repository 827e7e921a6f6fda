/*
 * Hands out zero-filled blocks from calloc and counts the live ones. A test hook makes chosen
 * allocations fail: Allocate spends the skip counter first, then the failure counter, and a failed
 * call skips calloc and the count.
 */
#include "core/engine_heap.h"

#include <atomic>
#include <cstdlib>

namespace velmor::EngineHeap {
namespace {
std::atomic<std::size_t> liveBlocks{0};
std::atomic<int> failuresPending{0};
std::atomic<int> successesBeforeFailure{0};

// A compare-exchange retry lets only one of two racing threads take the last unit; this gives
// false once the counter reaches zero.
bool TakeOne(std::atomic<int>& counter) {
    int value = counter.load();
    while (value > 0) {
        if (counter.compare_exchange_weak(value, value - 1)) return true;
    }
    return false;
}
}  // namespace

void* Allocate(std::size_t size) {
    // After FailNextAllocations(2, 1), the first call uses up the skip and succeeds, the next two
    // return null, and later calls succeed again.
    if (failuresPending.load() > 0 && !TakeOne(successesBeforeFailure) && TakeOne(failuresPending)) return nullptr;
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

void FailNextAllocations(int count, int skip) {
    successesBeforeFailure.store(skip);
    failuresPending.store(count);
}

}  // namespace velmor::EngineHeap

// A scratch buffer from EngineHeap that goes back when it leaves scope. Large
// images can exhaust memory: callers test data() for null instead of catching.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/engine_heap.h"

namespace velmor {

class HeapBuffer {
public:
    explicit HeapBuffer(std::size_t size) : data_(static_cast<uint8_t*>(EngineHeap::Allocate(size))) {}
    ~HeapBuffer() { EngineHeap::Release(data_); }
    HeapBuffer(const HeapBuffer&) = delete;
    HeapBuffer& operator=(const HeapBuffer&) = delete;

    uint8_t* data() const { return data_; }

private:
    uint8_t* data_;
};

}  // namespace velmor

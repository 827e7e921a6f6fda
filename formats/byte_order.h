// Bytes and the two byte orders the formats store numbers in: little-endian
// (.pmf, TGA, BMP) and big-endian (PNG chunks, the zlib trailer).
#pragma once

#include <cstdint>
#include <vector>

namespace velmor::formats {

using Bytes = std::vector<uint8_t>;

inline void PutLe16(Bytes& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
inline void PutLe32(Bytes& out, uint32_t value) {
    PutLe16(out, value & 0xFFFFu);
    PutLe16(out, value >> 16);
}
inline void PutBe32(Bytes& out, uint32_t value) {
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// A picture size the writers accept: at least one pixel, and few enough that
// no byte count overflows (far more than any of the formats' readers take).
inline bool PlausibleSize(int width, int height) {
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) <= (uint64_t(1) << 32);
}

}  // namespace velmor::formats

#include "texture/image_screening.h"

#include <IL/il.h>

namespace velmor {
namespace {

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
// A signed 32-bit size field: a negative height means top-down rows.
uint64_t Magnitude(uint32_t field) {
    const int64_t value = int32_t(field);
    return uint64_t(value < 0 ? -value : value);
}

}  // namespace

bool MayDecode(uint32_t type, const uint8_t* head, std::size_t size, uint64_t maxPixels) {
    const auto FitsATexture = [maxPixels](uint64_t width, uint64_t height) { return width * height <= maxPixels; };
    switch (type) {
    case IL_ICNS:
        // DevIL's Apple icon decoder loops for ever on a chunk of length 0.
        return false;
    case IL_TGA: {
        if (size < 18) return true;
        // A colour map is absent (0) or present (1), and its entries are 15,
        // 16, 24 or 32 bits; DevIL sizes a map of any other entry size, which
        // colour-mapped types read whatever the flag says, to nearly 4 GB.
        const uint8_t mapType = head[1], imageType = head[2] & 0xF7, entryBits = head[7];
        if (mapType > 1) return false;
        const bool mapped = mapType == 1 || imageType == 1;
        if (mapped && entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32) return false;
        // Width and height are 16-bit fields at 12 and 14.
        return FitsATexture(Le16(head + 12), Le16(head + 14));
    }
    case IL_BMP: {
        if (size < 26) return true;
        // The old OS/2 header holds 16-bit sizes, every later one 32-bit.
        if (Le32(head + 14) == 12) return FitsATexture(Le16(head + 18), Le16(head + 20));
        return FitsATexture(Magnitude(Le32(head + 18)), Magnitude(Le32(head + 22)));
    }
    case IL_GIF:
        // The logical screen, which DevIL allocates before any frame: 16-bit
        // width and height at 6 and 8.
        return size < 10 || FitsATexture(Le16(head + 6), Le16(head + 8));
    case IL_PNG:
        // The IHDR chunk comes first: big-endian width and height at 16 and 20.
        return size < 24 || FitsATexture(Be32(head + 16), Be32(head + 20));
    default:
        return true;
    }
}

}  // namespace velmor

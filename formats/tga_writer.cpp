// Uncompressed true-colour TGA: the 18-byte header, then the pixels as
// BGR(A), in the row order the origin bit of the descriptor byte says.
#include "formats/image_writers.h"

namespace velmor::formats {

Bytes EncodeTga(int width, int height, int channels, std::span<const uint8_t> pixels, TgaOrigin origin) {
    if (!PlausibleSize(width, height) || width > 0xFFFF || height > 0xFFFF || (channels != 3 && channels != 4)) return {};
    const size_t rowLength = size_t(width) * size_t(channels);
    if (pixels.size() < rowLength * size_t(height)) return {};
    Bytes out;
    out.reserve(18 + rowLength * size_t(height));
    out.push_back(0);  // no image id
    out.push_back(0);  // no colour map
    out.push_back(2);  // uncompressed true colour
    for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map fields (none)
    PutLe16(out, 0);   // x origin
    PutLe16(out, 0);   // y origin
    PutLe16(out, uint32_t(width));
    PutLe16(out, uint32_t(height));
    out.push_back(uint8_t(channels * 8));
    // Alpha bits in the low nibble; bit 5 set for a top-left origin.
    out.push_back(uint8_t((channels == 4 ? 8 : 0) | (origin == TgaOrigin::TopLeft ? 0x20 : 0)));
    for (int stored = 0; stored < height; ++stored) {
        const int y = origin == TgaOrigin::TopLeft ? stored : height - 1 - stored;  // y counts from the top
        const uint8_t* row = pixels.data() + size_t(y) * rowLength;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * size_t(channels);
            out.insert(out.end(), {p[2], p[1], p[0]});
            if (channels == 4) out.push_back(p[3]);
        }
    }
    return out;
}

}  // namespace velmor::formats

// Uncompressed BMP: the 14-byte file header, the 40-byte information header,
// then the rows bottom first (a positive height), each padded to four bytes.
#include "formats/image_writers.h"

namespace velmor::formats {

Bytes EncodeBmp(int width, int height, int channels, std::span<const uint8_t> pixels) {
    if (!PlausibleSize(width, height) || (channels != 3 && channels != 4)) return {};
    const size_t rowLength = size_t(width) * size_t(channels);
    if (pixels.size() < rowLength * size_t(height)) return {};
    const size_t stride = (rowLength + 3) & ~size_t(3);
    if (stride * size_t(height) > 0xFFFFFFFFu - 54) return {};  // the file size field is 32 bits
    const uint32_t imageSize = uint32_t(stride * size_t(height));
    constexpr uint32_t PixelsAt = 14 + 40;
    Bytes out = {'B', 'M'};
    out.reserve(PixelsAt + imageSize);
    PutLe32(out, PixelsAt + imageSize);
    PutLe32(out, 0);  // reserved
    PutLe32(out, PixelsAt);
    PutLe32(out, 40);  // size of the information header
    PutLe32(out, uint32_t(width));
    PutLe32(out, uint32_t(height));  // positive: rows bottom first
    PutLe16(out, 1);                 // planes
    PutLe16(out, uint32_t(channels * 8));
    PutLe32(out, 0);  // uncompressed
    PutLe32(out, imageSize);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);  // colours used
    PutLe32(out, 0);  // important colours
    for (int y = height - 1; y >= 0; --y) {  // y counts from the top
        const size_t rowStart = out.size();
        const uint8_t* row = pixels.data() + size_t(y) * rowLength;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * size_t(channels);
            out.insert(out.end(), {p[2], p[1], p[0]});
            if (channels == 4) out.push_back(p[3]);
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

}  // namespace velmor::formats

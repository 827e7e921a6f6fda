#include "image/image_screening.h"

#include <algorithm>
#include <vector>

#include "image/image_types.h"

namespace velmor {
namespace {

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
// A signed 32-bit size field: a negative height means top-down rows.
uint64_t Magnitude(uint32_t field) {
    const int64_t value = int32_t(field);
    return uint64_t(value < 0 ? -value : value);
}

// A JPEG file as its marker segments say: the start-of-image marker, then
// segments each made of 0xFF (fill bytes 0xFF before it allowed), a marker and
// a big-endian length of at least 2 that counts itself and stays inside the
// file, one start-of-frame with a picture of 1 to 4 components, 8- or 12-bit
// samples and a size of at least one pixel and at most `maxPixels`, and then
// the start-of-scan header, also inside the file; Huffman tables must hold
// together (below). The entropy-coded data after
// it is the decoder's. DevIL's JPEG reader never returns once a segment runs
// past the end of the input (its source keeps reporting an empty read, which
// the library takes as "wait for more"), so a walk that would leave the file
// is refused here.
bool JpegSegmentsHold(const uint8_t* data, std::size_t size, uint64_t maxPixels) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    bool framed = false;
    std::size_t at = 2;
    for (;;) {
        if (at >= size || data[at] != 0xFF) return false;
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) return false;
        const uint8_t marker = data[at++];
        // Markers that stand alone: restart markers and TEM carry no length.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        // A stuffed zero, a second start of image or the end before any scan:
        // no picture.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9) return false;
        if (size - at < 2) return false;
        const std::size_t length = Be16(data + at);
        if (length < 2 || length > size - at) return false;
        const uint8_t* segment = data + at + 2;  // after the length
        const std::size_t body = length - 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (framed || body < 6) return false;
            const uint32_t precision = segment[0], height = Be16(segment + 1), width = Be16(segment + 3);
            const uint32_t components = segment[5];
            if (precision != 8 && precision != 12) return false;
            if (components < 1 || components > 4 || body < 6 + 3 * std::size_t(components)) return false;
            if (width == 0 || height == 0 || uint64_t(width) * height > maxPixels) return false;
            framed = true;
        } else if (marker == 0xC4) {
            // Huffman tables: a class of 0 or 1 and a slot of 0 to 3, sixteen
            // counts of at most 256 codes in all, and the codes' values, each
            // table inside the segment. stb_image builds a table before it
            // checks its counts and writes past its 257 entries when they sum
            // to more.
            for (std::size_t table = 0; table < body;) {
                if (body - table < 17 || segment[table] >> 4 > 1 || (segment[table] & 15) > 3) return false;
                std::size_t codes = 0;
                for (int i = 1; i <= 16; ++i) codes += segment[table + std::size_t(i)];
                if (codes > 256 || codes > body - table - 17) return false;
                table += 17 + codes;
            }
        } else if (marker == 0xDA) {
            // The scan: its header lists 1 to 4 components, two bytes each,
            // and three bytes of spectral selection and approximation.
            if (!framed || body < 1) return false;
            const std::size_t components = segment[0];
            return components >= 1 && components <= 4 && body >= 1 + 2 * components + 3;
        }
        at += length;
    }
}

// Whether every frame of a GIF that DevIL could reach lies inside its logical
// screen. DevIL writes each frame into a block of the screen's size at the
// frame's position without checking either, so a frame of a 1 x 1 screen
// placed at (38400, 33420) is written tens of kilobytes past the block.
//
// The walk reads the blocks as DevIL does, not as the format means them: a
// graphic control extension (0x21 0xF9) is six bytes whatever its size byte
// says, any other extension is sub-blocks up to an empty one, and a byte other
// than 0x21 or 0x2C where a frame would start ends the picture. Where a
// frame's data ends depends on its compressed codes: DevIL reads whole
// sub-blocks, running on past an empty one, until its decoder stops, and goes
// on to the next frame only if the byte there is 0. So every empty sub-block
// of the chain after a frame's data is a place it may go on from, and each is
// walked (once: `visited` keeps the work linear in the file's size).
bool GifFramesInsideScreen(const uint8_t* data, std::size_t size) {
    if (size < 13) return true;
    const uint32_t screenWidth = Le16(data + 6), screenHeight = Le16(data + 8);
    std::size_t first = 13;
    if (data[10] & 0x80) first += std::size_t(3) << ((data[10] & 7) + 1);  // global colour table
    std::vector<bool> visited(size + 1, false);
    std::vector<std::size_t> pending = {first};
    while (!pending.empty()) {
        std::size_t at = pending.back();
        pending.pop_back();
        if (at > size || visited[at]) continue;
        visited[at] = true;
        // Extensions before a frame; running out of bytes here fails the load.
        bool ended = false;
        while (!ended && at < size && data[at] == 0x21) {
            if (size - at < 2) {
                ended = true;
            } else if (data[at + 1] == 0xF9) {
                at += 2 + 6;
            } else {
                at += 2;
                while (at < size && data[at] != 0) at += 1 + std::size_t(data[at]);
                ++at;  // past the empty sub-block
            }
            if (at >= size) ended = true;
        }
        if (ended || size - at < 10 || data[at] != 0x2C) continue;
        const uint32_t left = Le16(data + at + 1), top = Le16(data + at + 3);
        const uint32_t width = Le16(data + at + 5), height = Le16(data + at + 7);
        if (left + width > screenWidth || top + height > screenHeight) return false;
        const uint8_t flags = data[at + 9];
        at += 10;
        if (flags & 0x80) at += std::size_t(3) << ((flags & 7) + 1);  // local colour table
        // The sub-block chain after the code size byte.
        for (at += 1; at < size; at += 1 + std::size_t(data[at])) {
            if (data[at] == 0 && !visited[at + 1]) pending.push_back(at + 1);
        }
    }
    return true;
}

// Whether a PNG's chunks, each a length, a type, its data and a checksum,
// lie inside the file up to and including IEND. stb_image grows its buffer to
// whatever length a data chunk claims before reading it (a file of a few bytes
// can make it ask for 2 GB), and DevIL's reader skips a chunk that claims
// megabytes past the end one short read at a time, each recorded as an error:
// many seconds for a file of a hundred bytes. A file that ends before IEND is
// cut off.
bool PngChunksInsideFile(const uint8_t* data, std::size_t size) {
    if (size < 8) return false;
    std::size_t at = 8;  // after the signature
    while (size - at >= 12) {
        const uint64_t length = Be32(data + at);
        if (length > size - at - 12) return false;
        if (std::equal(data + at + 4, data + at + 8, "IEND")) return true;
        at += 12 + std::size_t(length);
    }
    return false;
}

}  // namespace

bool ScreensWholeFile(uint32_t type) {
    return type == image_type::Jpeg || type == image_type::Gif || type == image_type::Png;
}

bool MayDecode(uint32_t type, const uint8_t* head, std::size_t headSize, uint64_t totalSize, uint64_t maxPixels) {
    const auto FitsATexture = [maxPixels](uint64_t width, uint64_t height) { return width * height <= maxPixels; };
    // A file shorter than its format's fixed header is no picture; DevIL
    // would read the missing fields from beyond the end.
    switch (type) {
    case image_type::Icns:
        // DevIL's Apple icon decoder loops for ever on a chunk of length 0.
        return false;
    case image_type::Pnm:
        // DevIL's portable-anymap readers loop for ever on a header cut off
        // inside its words and on some text samples, and when the samples run
        // out they free the picture's block but keep pointing to it, so that
        // deleting the image frees it a second time. No careful reading of
        // the header kept the fuzzer from these for long; the format is not
        // one games ship their pictures in.
        return false;
    case image_type::Psd:
        // DevIL's Photoshop reader follows a null pointer when the pixel
        // data's compression is neither raw nor run-length, a field that may
        // lie anywhere after the file's resources. Pictures for games are
        // exported, not shipped as Photoshop documents.
        return false;
    case image_type::Pic:
        // DevIL's Softimage reader never returns on a chain of channel
        // packets that runs on past the picture, and stb_image's reads from a
        // null block when the pixels end early. Not a format of games either.
        return false;
    case image_type::Hdr:
        // Radiance pictures give their size on a text line of any length and
        // position, which DevIL trusts; a few bytes make it allocate and flip
        // gigabytes of floating-point pixels. Light maps are not sprites.
        return false;
    case image_type::Tga: {
        if (headSize < 18) return false;
        // A colour map is absent (0) or present (1), with entries of 15, 16,
        // 24 or 32 bits, and a colour-mapped picture has one and 8- or 16-bit
        // indices. DevIL reads the map of a colour-mapped type whatever the
        // flag says and sizes any other combination to nearly 4 GB.
        const uint8_t mapType = head[1], entryBits = head[7], pixelBits = head[16];
        const bool mapped = (head[2] & 0xF7) == 1;
        if (mapType > 1 || (mapped && mapType != 1)) return false;
        if (mapType == 1 && entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32) return false;
        if (mapped && pixelBits != 8 && pixelBits != 16) return false;
        // DevIL reads the map's first entry and length as signed 16-bit
        // numbers: from 32768 on they turn negative and the map's size wraps.
        if (mapType == 1 && Le16(head + 3) + Le16(head + 5) > 0x7FFF) return false;
        // Width and height are 16-bit fields at 12 and 14.
        return FitsATexture(Le16(head + 12), Le16(head + 14));
    }
    case image_type::Bmp: {
        if (headSize < 26) return false;
        // The pixels start inside the file, after the headers: DevIL seeks to
        // any offset and reads from there, also outside a block in memory.
        const uint32_t pixelsAt = Le32(head + 10);
        if (pixelsAt < 26 || pixelsAt > totalSize) return false;
        // The old OS/2 header holds 16-bit sizes, every later one 32-bit.
        // DevIL reads a header it finds wrong as the old kind, so both
        // readings must fit.
        if (!FitsATexture(Le16(head + 18), Le16(head + 20))) return false;
        const uint32_t infoSize = Le32(head + 14);
        if (infoSize == 12) return true;
        if (headSize < 54) return false;
        // DevIL reserves four bytes per palette colour the header counts; a
        // palette holds at most 65536.
        if (Le32(head + 46) > 65536) return false;
        return FitsATexture(Magnitude(Le32(head + 18)), Magnitude(Le32(head + 22)));
    }
    case image_type::Pcx: {
        // The picture spans the 16-bit window xmin, ymin, xmax, ymax at 4 to
        // 10, inclusive; a window turned inside out wraps DevIL's size round.
        // DevIL reads the whole 128-byte header, from beyond the end of a
        // shorter file (found by the fuzz target).
        if (headSize < 128) return false;
        const uint32_t xMin = Le16(head + 4), yMin = Le16(head + 6), xMax = Le16(head + 8), yMax = Le16(head + 10);
        if (xMax < xMin || yMax < yMin || !FitsATexture(xMax - xMin + 1, yMax - yMin + 1)) return false;
        // Below 8 bits a pixel DevIL reads each row's planes from a line of
        // bytes-per-line (at 66) x 8 entries for every pixel of the width,
        // unchecked: the line must hold the width.
        if (head[3] < 8 && uint64_t(Le16(head + 66)) * 8 < xMax - xMin + 1) return false;
        return true;
    }
    case image_type::Sgi: {
        // Big-endian: bytes per channel at 3 (1 or 2), width, height and
        // channels (at most 4) at 6, 8 and 10.
        if (headSize < 12) return false;
        const uint32_t channelBytes = head[3], channels = Be16(head + 10);
        if ((channelBytes != 1 && channelBytes != 2) || channels > 4) return false;
        return FitsATexture(Be16(head + 6), Be16(head + 8));
    }
    case image_type::Wal: {
        // DevIL's Quake 2 texture reader frees its block twice whenever it
        // fails, so every read must succeed: a 100-byte header with a size
        // of at least one pixel, and all four mipmap levels (each half the
        // one before) inside the file at the offsets the header gives.
        if (headSize < 100) return false;
        const uint32_t width = Le32(head + 32), height = Le32(head + 36);
        if (width == 0 || height == 0 || !FitsATexture(width, height)) return false;
        for (int level = 0; level < 4; ++level) {
            const uint64_t bytes = uint64_t(std::max(width >> level, 1u)) * std::max(height >> level, 1u);
            if (Le32(head + 40 + 4 * level) + bytes > totalSize) return false;
        }
        return true;
    }
    case image_type::Gif:
        // The logical screen, which DevIL allocates before any frame: 16-bit
        // width and height at 6 and 8. Its frames must lie inside it.
        return headSize >= 10 && FitsATexture(Le16(head + 6), Le16(head + 8)) &&
               GifFramesInsideScreen(head, headSize);
    case image_type::Jpeg:
        // The walk needs every byte up to the scan.
        return headSize == totalSize && JpegSegmentsHold(head, headSize, maxPixels);
    case image_type::Png:
        // The IHDR chunk comes first: big-endian width and height at 16 and 20.
        // The chunk walk needs the whole file.
        return headSize >= 24 && FitsATexture(Be32(head + 16), Be32(head + 20)) && headSize == totalSize &&
               PngChunksInsideFile(head, headSize);
    default:
        // Every other reader DevIL has (DDS, TIFF, ICO, and the rarer ones it
        // picks by a file's extension) would get bytes nobody has looked at,
        // and the fuzzer cannot see inside DevIL to find where they run away.
        // Only the formats screened above are decoded.
        return false;
    }
}

}  // namespace velmor

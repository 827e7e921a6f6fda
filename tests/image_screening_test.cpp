// Images the decoders cannot be trusted with: headers claiming more pixels
// than any texture (DevIL's 32-bit block size then wraps and its decoder
// writes past the block), colour maps it sizes to gigabytes, and a decoder
// that never returns. The byte strings below are files that crashed or hung
// DevIL or stb_image under the fuzzer; the decoder must refuse each of them
// quickly, from memory and from a file, while ordinary pictures keep loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/image_files.h"
#include "image/image_decoding.h"
#include "image/image_screening.h"
#include "image/image_types.h"

namespace velmor::test {
namespace {

struct HostileFile {
    const char* what;
    const char* fileName;
    Bytes bytes;
};

// A Softimage PIC: the header up to its size, then `rest`.
Bytes Pic(uint16_t width, uint16_t height, const Bytes& rest) {
    Bytes b = {0x53, 0x80, 0xf6, 0x34, 0x40, 0x6d, 0x70, 0xa4};
    b.resize(88, 0);
    b.insert(b.end(), {'P', 'I', 'C', 'T', uint8_t(width >> 8), uint8_t(width), uint8_t(height >> 8), uint8_t(height)});
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

std::vector<HostileFile> HostileFiles() {
    return {
        {"TGA of 45822 x 34731 pixels: the block size wraps, the row flip runs off it",
         "wrap.tga",
         {0x00, 0x00, 0x02, 0x00, 0x2a, 0xfe, 0xb2, 0xab, 0x87, 0x01, 0x0d, 0x2a, 0xfe, 0xb2,
          0xab, 0x87, 0x18, 0x2e, 0x31, 0x3f, 0x00, 0x00, 0x0f, 0x08, 0x00, 0x18, 0x00}},
        {"TGA of 30325 x 65527 pixels",
         "wide.tga",
         {0x00, 0x00, 0x02, 0x00, 0x00, 0x5b, 0x00, 0x00, 0x62, 0x75, 0x76, 0x6a, 0x75,
          0xc1, 0xf7, 0xff, 0x18, 0x20, 0xff, 0xff, 0x00, 0x00, 0x00, 0x2b, 0xff}},
        {"colour-mapped TGA whose map entries have 0 bits: a map of nearly 4 GB",
         "map.tga",
         {0x00, 0x1a, 0x01, 0x00, 0x00, 0x00, 0xff, 0x20, 0x00, 0x00, 0x00,
          0x00, 0x08, 0x00, 0x08, 0x00, 0x18, 0x00, 0xff, 0x00, 0x47}},
        {"BMP whose pixels start 55 bytes before the file: DevIL reads outside the block",
         "offset.bmp",
         {0x42, 0x4d, 0x72, 0x00, 0x00, 0x00, 0xfc, 0xff, 0xff, 0xff, 0xc9, 0xff, 0xff, 0xff, 0x28, 0x00,
          0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x3c, 0x00, 0x00, 0x00, 0x1e, 0x14, 0x0a, 0x46, 0x3c, 0x82, 0x00, 0x00, 0x00}},
        {"colour-mapped TGA with 32-bit indices: a map of nearly 4 GB",
         "indices.tga",
         {0x25, 0x01, 0x01, 0x00, 0x00, 0xd8, 0xa0, 0x18, 0x00, 0x1a, 0x00, 0x00, 0x01, 0x00, 0x31, 0xd8, 0x20, 0x25}},
        {"PCX whose window is upside down: a block of gigabytes",
         "window.pcx",
         {0x0a, 0x00, 0x01, 0x02, 0x16, 0x00, 0x80, 0x0f, 0x0f, 0x0f, 0x00, 0x00, 0x02, 0x00, 0xff, 0xb1, 0x0f, 0x0f, 0x0f}},
        {"GIF of 8 bytes: DevIL reads the screen height from beyond the end",
         "short.gif",
         {'G', 'I', 'F', '8', '9', 'A', 0xff, 0xff}},
        {"SGI of 17737 x 2633 pixels of 32 channels",
         "channels.sgi",
         {0x01, 0xda, 0x01, 0x02, 0x4e, 0x44, 0x45, 0x49, 0x0a, 0x49, 0x00, 0x20, 0x6e, 0x01, 0x05, 0x49}},
        {"PGM whose header ends inside its words: DevIL never returns",
         "words.pgm",
         {0x50, 0x32, 0x47, 0x1a, 0x2c, 0x64, 0x49, 0x01, 0x00, 0x00, 0x20, 0x0d, 0x0a}},
        {"PPM whose samples run out: DevIL frees its block twice",
         "short.ppm",
         {'P', '6', '#', 'p', 'm', 'f', '\n', '5', '\n', '5', '5', '\n', '5', '\r', '\n', '\r', '\n', 'I', 'T', 0x1a, 'D'}},
        {"BMP of width -1, read by DevIL as an old header of 65535 x 65535",
         "fallback.bmp",
         {0x42, 0x4d, 0x66, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x28, 0x00,
          0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x57, 0x30,
          0x00, 0x00, 0x00, 0xee, 0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0xcc, 0x4c, 0xbd, 0x1e,
          0x00, 0x00, 0x00, 0xcd, 0xcc, 0x4c, 0x3f, 0x66}},
        {"Radiance HDR file claiming a huge picture: DevIL flips gigabytes",
         "light.hdr",
         {'#', '?', 'R', 'G', 'B', 'E', '\n', '\n', '-', 'Y', ' ', '9', '9', '9', '9', '9', ' ', '+', 'X', ' ', '9', '9', '9', '9', '9', '\n'}},
        {"Quake 2 texture of 0 x 0 pixels: DevIL frees its block twice",
         "zero.wal",
         Bytes(100, 0)},
        {"Photoshop file of 2 x 2 pixels whose compression is 200: DevIL follows a null pointer",
         "compression.psd",
         {0x38, 0x42, 0x50, 0x53, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
          0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0xc8, 0x14, 0x32, 0xf0, 0x1e, 0xd2, 0x3c, 0xe6, 0x0a, 0x28, 0xdc, 0x46}},
        {"Softimage PIC of 16973 x 2 pixels cut off in its pixels: stb_image reads from a null block",
         "cut.pic",
         Pic(16973, 2, {0x3f, 0x80, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00, 0xe0, 0xc8, 0x1e, 0x0a, 0x14,
                        0xd2, 0x28, 0x32, 0x3c, 0xdc, 0xf0, 0xe6, 0x46})},
        {"Softimage PIC whose channel packets chain on past the picture: DevIL never returns",
         "chain.pic",
         Pic(2, 2, {0x3f, 0x80, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x33, 0x00, 0x08, 0x00, 0xe0, 0xc8, 0x1e, 0x0a,
                    0x14, 0xd2, 0x28, 0x33, 0x3c, 0xdc, 0xf0, 0xe6, 0x46})},
        {"JPEG whose APP15 segment claims 65352 bytes of a 10-byte file: DevIL never returns",
         "segment.jpg",
         JpegSegmentPastTheEnd()},
        {"GIF whose 1 x 1 frame lies at (38400, 33420) of a 1 x 1 screen: DevIL writes far past its block",
         "frame.gif",
         {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
          0xff, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x96,
          0x8c, 0x82, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b}},
        {"PCX of 25 bytes: DevIL reads its 128-byte header from beyond the end",
         "short.pcx",
         {0x0a, 0x02, 0x01, 0x01, 0x05, 0x00, 0x00, 0x00, 0x00, 0xe6, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x00, 0x00, 0x04}},
        {"Apple icon file whose chunk length is 0: DevIL never returns",
         "icon.icns",
         {0x69, 0x63, 0x6e, 0x73, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
}

TEST(ImageScreeningTest, FilesThatCrashedOrHungTheDecoderAreRefused) {
    for (const HostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.what);
        DecodedImage fromMemory;
        EXPECT_FALSE(fromMemory.LoadMemory(hostile.bytes.data(), uint32_t(hostile.bytes.size()), image_type::Unknown));
        EXPECT_EQ(fromMemory.Pixels(), nullptr);
        const FixtureFile file(hostile.fileName, hostile.bytes);
        DecodedImage fromFile;
        EXPECT_FALSE(fromFile.LoadFile(file.c_str()));
    }
    // A type named by the caller is screened the same way.
    const Bytes tga = HostileFiles()[0].bytes;
    DecodedImage named;
    EXPECT_FALSE(named.LoadMemory(tga.data(), uint32_t(tga.size()), image_type::Tga));
    const Bytes zeros(64, 0);
    EXPECT_FALSE(named.LoadMemory(zeros.data(), uint32_t(zeros.size()), image_type::Wal));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Head(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + long(count)); }

Bytes TgaHeader(unsigned width, unsigned height, uint8_t mapType = 0, uint8_t imageType = 2, uint8_t entryBits = 0,
                uint8_t pixelBits = 24) {
    Bytes h(18, 0);
    h[1] = mapType;
    h[2] = imageType;
    h[7] = entryBits;
    h[12] = uint8_t(width), h[13] = uint8_t(width >> 8);
    h[14] = uint8_t(height), h[15] = uint8_t(height >> 8);
    h[16] = pixelBits;
    return h;
}

Bytes BmpHeader(uint32_t infoSize, int32_t width, int32_t height, uint32_t pixelsAt = 54, uint32_t colours = 0) {
    Bytes h(54, 0);
    h[0] = 'B', h[1] = 'M';
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = uint8_t(v >> (8 * i));
    };
    put32(10, pixelsAt);
    put32(14, infoSize);
    if (infoSize == 12) {
        h[18] = uint8_t(width), h[19] = uint8_t(width >> 8), h[20] = uint8_t(height), h[21] = uint8_t(height >> 8);
    } else {
        put32(18, uint32_t(width));
        put32(22, uint32_t(height));
        put32(46, colours);
    }
    return h;
}

Bytes PcxHeader(uint16_t xMin, uint16_t yMin, uint16_t xMax, uint16_t yMax) {
    Bytes h(128, 0);
    h[0] = 0x0a, h[1] = 5, h[2] = 1, h[3] = 8;
    const uint16_t window[] = {xMin, yMin, xMax, yMax};
    for (int i = 0; i < 4; ++i) h[4 + 2 * i] = uint8_t(window[i]), h[5 + 2 * i] = uint8_t(window[i] >> 8);
    return h;
}

// A Quake 2 texture: the 100-byte header, then `pixelBytes` bytes. The four
// mipmap levels are stored one after another from offset 100.
Bytes Wal(uint32_t width, uint32_t height, size_t pixelBytes) {
    Bytes h(100 + pixelBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = uint8_t(v >> (8 * i));
    };
    put32(32, width);
    put32(36, height);
    uint32_t offset = 100;
    for (int level = 0; level < 4; ++level) {
        put32(40 + 4 * size_t(level), offset);
        offset += std::max(width >> level, 1u) * std::max(height >> level, 1u);
    }
    return h;
}

// A PNG of its IHDR and IEND chunks only (checksums left 0): what the
// screening reads.
Bytes PngHeader(uint32_t width, uint32_t height) {
    Bytes h = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int i = 3; i >= 0; --i) h.push_back(uint8_t(v >> (8 * i)));
    h.insert(h.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    h.insert(h.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
    return h;
}

// The limit is 16384 x 16384 pixels whatever their shape, read from each
// format's own fields; a header cut short is no picture.
TEST(ImageScreeningTest, PixelLimitIsReadFromEachFormatsHeader) {
    const struct {
        const char* what;
        uint32_t type;
        Bytes head;
        bool allowed;
    } cases[] = {
        {"TGA at the limit", image_type::Tga, TgaHeader(16384, 16384), true},
        {"TGA one row over", image_type::Tga, TgaHeader(16384, 16385), false},
        {"TGA largest", image_type::Tga, TgaHeader(65535, 65535), false},
        {"TGA long and thin", image_type::Tga, TgaHeader(65535, 4096), true},
        {"TGA colour map of 24-bit entries", image_type::Tga, TgaHeader(8, 8, 1, 1, 24, 8), true},
        {"TGA colour map of 15-bit entries, RLE, 16-bit indices", image_type::Tga, TgaHeader(8, 8, 1, 9, 15, 16), true},
        {"TGA colour map of 8-bit entries", image_type::Tga, TgaHeader(8, 8, 1, 1, 8, 8), false},
        {"TGA colour map with 24-bit indices", image_type::Tga, TgaHeader(8, 8, 1, 1, 24, 24), false},
        {"TGA colour-mapped type without a map", image_type::Tga, TgaHeader(8, 8, 0, 1, 24, 8), false},
        {"TGA map type 2", image_type::Tga, TgaHeader(8, 8, 2, 2, 0), false},
        {"TGA map of 32767 entries", image_type::Tga, [] { Bytes h = TgaHeader(8, 8, 1, 1, 24, 16); h[5] = 0xff, h[6] = 0x7f; return h; }(), true},
        {"TGA map of 65280 entries", image_type::Tga, [] { Bytes h = TgaHeader(8, 8, 1, 1, 32, 8); h[6] = 0xff; return h; }(), false},
        {"TGA map starting at entry 32760 with 8 entries", image_type::Tga,
         [] { Bytes h = TgaHeader(8, 8, 1, 1, 24, 8); h[3] = 0xf8, h[4] = 0x7f, h[5] = 8; return h; }(), false},
        {"TGA true colour without a map ignores entry bits", image_type::Tga, TgaHeader(8, 8, 0, 2, 0), true},
        {"TGA header cut short", image_type::Tga, Bytes(10, 0), false},
        {"BMP at the limit, top-down", image_type::Bmp, BmpHeader(40, 16384, -16384), true},
        {"BMP one row over", image_type::Bmp, BmpHeader(40, 16384, 16385), false},
        {"BMP height INT_MIN", image_type::Bmp, BmpHeader(40, 1, INT_MIN), false},
        {"BMP v5 header, huge", image_type::Bmp, BmpHeader(124, 100000, 100000), false},
        {"BMP width -1: DevIL falls back to the old header's 16-bit sizes", image_type::Bmp, BmpHeader(40, -1, 0x180001), false},
        {"BMP OS/2 header", image_type::Bmp, BmpHeader(12, 640, 480), true},
        {"BMP OS/2 header, huge", image_type::Bmp, BmpHeader(12, 65535, 65535), false},
        {"BMP pixels past the end of the file", image_type::Bmp, BmpHeader(40, 8, 8, 55), false},
        {"BMP pixels inside the headers", image_type::Bmp, BmpHeader(40, 8, 8, 20), false},
        {"BMP header cut short", image_type::Bmp, Head(BmpHeader(40, 8, 8), 25), false},
        {"BMP info header cut short", image_type::Bmp, Head(BmpHeader(40, 8, 8, 50), 50), false},
        {"BMP palette of 65536 colours", image_type::Bmp, BmpHeader(40, 8, 8, 54, 65536), true},
        {"BMP palette of 797 million colours", image_type::Bmp, BmpHeader(40, 8, 8, 54, 0x2f891801), false},
        {"PCX of 640 x 480", image_type::Pcx, PcxHeader(0, 0, 639, 479), true},
        {"PCX window of one pixel", image_type::Pcx, PcxHeader(7, 7, 7, 7), true},
        {"PCX window inside out", image_type::Pcx, PcxHeader(10, 0, 9, 479), false},
        {"PCX of 65536 x 65536", image_type::Pcx, PcxHeader(0, 0, 65535, 65535), false},
        {"1-bit PCX whose lines hold 8 of its 9 pixels (found by the fuzz target)", image_type::Pcx,
         [] { Bytes b = PcxHeader(0, 0, 8, 0); b.resize(128, 0); b[3] = 1, b[65] = 4, b[66] = 1; return b; }(), false},
        {"1-bit PCX whose lines hold its 9 pixels", image_type::Pcx,
         [] { Bytes b = PcxHeader(0, 0, 8, 0); b.resize(128, 0); b[3] = 1, b[65] = 4, b[66] = 2; return b; }(), true},
        {"PNG at the limit", image_type::Png, PngHeader(16384, 16384), true},
        {"PNG of a million by one", image_type::Png, PngHeader(1000000, 1), true},
        {"PNG over", image_type::Png, PngHeader(65536, 65536), false},
        {"PNG of 2^32 - 1 squared", image_type::Png, PngHeader(0xffffffff, 0xffffffff), false},
        {"GIF screen of 4096 x 4096", image_type::Gif, Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0x10, 0, 0x10}, true},
        {"GIF screen of 65535 x 65535", image_type::Gif, Bytes{'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff}, false},
        {"GIF cut short", image_type::Gif, Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 1}, false},
        {"PNG cut short", image_type::Png, Head(PngHeader(8, 8), 20), false},
        {"SGI of 640 x 480, 3 channels", image_type::Sgi, Bytes{0x01, 0xda, 0, 1, 0, 3, 0x02, 0x80, 0x01, 0xe0, 0, 3}, true},
        {"SGI of 42 bytes per channel", image_type::Sgi, Bytes{0x01, 0xda, 0, 42, 0, 3, 0, 8, 0, 8, 0, 3}, false},
        {"SGI of 32 channels", image_type::Sgi, Bytes{0x01, 0xda, 1, 2, 0, 3, 0, 8, 0, 8, 0, 32}, false},
        {"SGI of 65535 x 65535", image_type::Sgi, Bytes{0x01, 0xda, 0, 1, 0, 3, 0xff, 0xff, 0xff, 0xff, 0, 4}, false},
        {"binary PPM, however well formed", image_type::Pnm, Text("P6 1 1 255\nxyz"), false},
        {"Photoshop file, however well formed", image_type::Psd, Text("8BPS"), false},
        {"Softimage PIC, however well formed", image_type::Pic, Pic(2, 2, Bytes(24, 0)), false},
        {"Radiance HDR", image_type::Hdr, Bytes{'#', '?', 'R', 'G', 'B', 'E', '\n'}, false},
        {"Apple icon", image_type::Icns, Bytes{'i', 'c', 'n', 's', 0, 0, 1, 0}, false},
        {"WAL of 8 x 8 with its four levels", image_type::Wal, Wal(8, 8, 64 + 16 + 4 + 1), true},
        {"WAL of 8 x 8 one byte short", image_type::Wal, Wal(8, 8, 64 + 16 + 4), false},
        {"WAL of 8 x 8 cut off in its first level", image_type::Wal, Wal(8, 8, 20), false},
        {"WAL of 0 x 0", image_type::Wal, Wal(0, 0, 100), false},
        {"WAL of 65536 x 65536", image_type::Wal, Wal(65536, 65536, 100), false},
        {"WAL header cut short", image_type::Wal, Head(Wal(8, 8, 85), 99), false},
        {"DDS, unscreened", image_type::Dds, [] { Bytes b = Text("DDS |"); b.resize(128, 0); return b; }(), false},
        {"TIFF, unscreened", image_type::Tiff, Bytes{'I', 'I', 42, 0, 8, 0, 0, 0}, false},
        {"icon, unscreened", image_type::Ico, Bytes{0, 0, 1, 0, 1, 0}, false},
        {"a type of no reader", image_type::Unknown, Bytes(16, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MayDecode(c.type, c.head.data(), c.head.size(), c.head.size()), c.allowed) << c.what;
    }
}

// A colour-mapped TGA whose 8-bit indices run past its map of 3 colours: the
// fuzz target found DevIL's conversion to RGBA reading past the palette. The
// DevIL build refuses it; stb_image reads such an index as colour 0.
TEST(ImageScreeningTest, IndicesPastTheColourMapAreRefusedByDevIL) {
    const auto Mapped = [](std::initializer_list<uint8_t> indices) {
        Bytes b = TgaHeader(4, 2, 1, 1, 32, 8);
        b[5] = 3;  // three map entries of 32 bits
        b.insert(b.end(), {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255});
        b.insert(b.end(), indices);
        return b;
    };
    const Bytes inside = Mapped({0, 1, 2, 0, 1, 2, 0, 1});
    const Bytes past = Mapped({0, 1, 2, 0, 1, 2, 0, 200});
    DecodedImage image;
    EXPECT_TRUE(image.LoadMemory(inside.data(), uint32_t(inside.size()), image_type::Tga));
    EXPECT_EQ(image.LoadMemory(past.data(), uint32_t(past.size()), image_type::Tga),
              BuiltImageDecoder() == ImageDecoder::Stb);
}

// Every frame of a GIF must lie inside its logical screen; the walk skips
// extensions and colour tables to reach each one.
TEST(ImageScreeningTest, GifFramesMustLieInsideTheScreen) {
    // A 4 x 4 screen with a global table of 2 colours, a graphic control
    // extension, then frames of w x h at (left, top) with 2 bytes of data.
    const auto Gif = [](std::initializer_list<std::array<uint8_t, 4>> frames, bool localTable = false) {
        Bytes b = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff};
        b.insert(b.end(), {0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00});
        for (const auto& [left, top, width, height] : frames) {
            b.insert(b.end(), {0x2c, left, 0, top, 0, width, 0, height, 0, uint8_t(localTable ? 0x80 : 0)});
            if (localTable) b.insert(b.end(), {1, 2, 3, 4, 5, 6});
            b.insert(b.end(), {0x02, 0x02, 0x44, 0x01, 0x00});
        }
        b.push_back(0x3b);
        return b;
    };
    const struct {
        const char* what;
        Bytes bytes;
        bool allowed;
    } cases[] = {
        {"one frame filling the screen", Gif({{0, 0, 4, 4}}), true},
        {"frames at the corners", Gif({{0, 0, 1, 1}, {3, 3, 1, 1}}), true},
        {"with a local colour table", Gif({{2, 2, 2, 2}}, true), true},
        {"no frame", Gif({}), true},
        {"a frame one column too wide", Gif({{1, 0, 4, 4}}), false},
        {"a frame one row too low", Gif({{0, 3, 1, 2}}), false},
        {"the second frame outside", Gif({{0, 0, 4, 4}, {200, 0, 1, 1}}), false},
        {"outside, after a local colour table", Gif({{0, 0, 1, 1}, {0, 0, 5, 1}}, true), false},
        // The fuzz target's: the control extension's terminator is 0x80, which
        // a sub-block walk takes for 128 bytes past the end, but DevIL reads the
        // extension as six bytes and goes on to a frame at (38400, 0).
        {"a control extension not ended by 0, then a frame outside",
         Bytes{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,
               0xff, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x80, 0x2c, 0x00, 0x96,
               0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b},
         false},
        // Where a frame's data ends is up to its codes, and DevIL may read on
        // past the empty sub-block: after it here, 0x01 is a block of one byte
        // and then comes another empty one, from which DevIL would go on to a
        // frame at (9, 0). The format's own reading stops at the 0x01.
        {"a frame outside, reached by reading on past the data's end", [&] {
             Bytes b = Gif({{0, 0, 1, 1}});
             b.pop_back();  // the trailer
             b.insert(b.end(), {0x01, 0x00, 0x00, 0x2c, 9, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b});
             return b;
         }(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MayDecode(image_type::Gif, c.bytes.data(), c.bytes.size(), c.bytes.size()), c.allowed) << c.what;
    }
}

// A PNG's chunks are walked up to IEND, each inside the file. The fuzz target
// found DevIL spending many seconds on a 117-byte file whose tRNS chunk claims
// 8 MB: it skips the missing bytes one short read at a time.
TEST(ImageScreeningTest, PngChunksMustLieInsideTheFile) {
    const Bytes good = EncodePng(3, 5, [](int x, int y) { return ImagePixel{uint8_t(40 * x), uint8_t(50 * y), 7}; });
    const size_t iend = good.size() - 12;  // IEND is the last chunk the writer makes
    const auto Append = [](Bytes b, std::initializer_list<uint8_t> more) {
        b.insert(b.end(), more);
        return b;
    };
    // The finding: IHDR of 3 x 5 with a palette, PLTE, then "tRNS" of 0x800004 bytes.
    const Bytes finding = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x08, 0x03, 0x00, 0x00, 0x00, 0xb7, 0xaf, 0xa6,
        0x90, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0x5a, 0x64, 0x6e, 0x82, 0x8c, 0x96, 0x0a,
        0x14, 0x1e, 0x32, 0x3c, 0x46, 0x43, 0x37, 0x31, 0xf4, 0x00, 0x80, 0x00, 0x04, 0x74, 0x52, 0x4e,
        0x53, 0x78, 0xa0, 0x28, 0x50, 0xf2, 0x56, 0x4c, 0xd7, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41,
        0x54, 0x08, 0x99, 0x63, 0x60, 0x60, 0x64, 0x64, 0x80, 0x61, 0x26, 0x66, 0x66, 0x10, 0x06, 0x00,
        0x00, 0xa3, 0x00, 0x17, 0x98, 0xbf, 0xdc, 0x11, 0x00, 0x00, 0x00, 0x00, 0x49, 0xb9, 0xb1, 0xbb,
        0x51, 0x42, 0x60, 0x82};
    Bytes longData = good;  // the IDAT chunk after IHDR claims one byte more than the file holds
    {
        const size_t idat = 8 + 25;
        const uint32_t claim = uint32_t(good.size() - idat - 12 + 1);
        for (int i = 0; i < 4; ++i) longData[idat + size_t(i)] = uint8_t(claim >> (24 - 8 * i));
    }
    const struct {
        const char* what;
        Bytes bytes;
        bool allowed;
    } cases[] = {
        {"well-formed", good, true},
        {"bytes after IEND", Append(good, {1, 2, 3}), true},
        {"the tRNS chunk of 8 MB that DevIL took seconds over", finding, false},
        {"a data chunk reaching one byte past the end", longData, false},
        {"no IEND", Head(good, iend), false},
        {"cut off inside IEND's checksum", Head(good, good.size() - 1), false},
        {"cut off inside a chunk's length", Append(Head(good, iend), {0, 0}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MayDecode(image_type::Png, c.bytes.data(), c.bytes.size(), c.bytes.size()), c.allowed) << c.what;
        // Only a whole file can be walked.
        EXPECT_FALSE(MayDecode(image_type::Png, c.bytes.data(), c.bytes.size() - 1, c.bytes.size())) << c.what;
        DecodedImage image;
        EXPECT_EQ(image.LoadMemory(c.bytes.data(), uint32_t(c.bytes.size()), image_type::Png), c.allowed) << c.what;
    }
}

// A JPEG's marker segments are walked up to the scan: each starts with 0xFF,
// has a length of at least 2 inside the file, and a sane frame comes first.
TEST(ImageScreeningTest, JpegSegmentsAreWalkedUpToTheScan) {
    const Bytes good = GreyJpeg8x8();
    // Offsets into GreyJpeg8x8: quantisation table at 2, frame at 71, Huffman
    // tables at 84 and 106, scan at 128.
    const auto With = [&](std::initializer_list<std::pair<size_t, uint8_t>> changes) {
        Bytes b = good;
        for (const auto& [at, value] : changes) b[at] = value;
        return b;
    };
    Bytes filled = good;  // fill bytes before a marker
    filled.insert(filled.begin() + 71, {0xFF, 0xFF});
    Bytes restart = good;  // a standalone marker between segments
    restart.insert(restart.begin() + 71, {0xFF, 0xD0});
    Bytes twoFrames = good;
    twoFrames.insert(twoFrames.begin() + 84, good.begin() + 71, good.begin() + 84);
    Bytes huge = With({{76, 0x40}, {77, 0x01}, {78, 0x40}, {79, 0x01}});  // 16385 x 16385
    const struct {
        const char* what;
        Bytes bytes;
        bool allowed;
    } cases[] = {
        {"well-formed", good, true},
        {"without its end marker", Head(good, good.size() - 2), true},
        {"cut off right after the scan header", Head(good, 138), true},
        {"fill bytes before a marker", filled, true},
        {"a restart marker between segments", restart, true},
        {"at the limit: 16384 x 16384", With({{76, 0x40}, {77, 0x00}, {78, 0x40}, {79, 0x00}}), true},
        {"12-bit samples", With({{75, 12}}), true},
        {"progressive frame", With({{72, 0xC2}}), true},
        {"the ten bytes that hung DevIL", JpegSegmentPastTheEnd(), false},
        {"start of image only", Bytes{0xFF, 0xD8}, false},
        {"no start of image", Bytes(good.begin() + 2, good.end()), false},
        {"a byte that is not 0xFF where a marker belongs", With({{71, 0x27}}), false},
        {"a segment length past the end", With({{73, 0xFF}}), false},
        {"a segment length of 1", With({{4, 0x00}, {5, 0x01}}), false},
        {"cut off inside a segment", Head(good, 90), false},
        {"cut off inside the scan header", Head(good, 135), false},
        {"scan before any frame", [&] { Bytes b = Head(good, 71); b.insert(b.end(), good.begin() + 128, good.end()); return b; }(), false},
        {"end of image before any scan", [&] { Bytes b = Head(good, 84); b.insert(b.end(), {0xFF, 0xD9}); return b; }(), false},
        {"a second start of image", [&] { Bytes b = good; b.insert(b.begin() + 2, {0xFF, 0xD8}); return b; }(), false},
        {"two frames", twoFrames, false},
        {"width 0", With({{78, 0}, {79, 0}}), false},
        {"height 0", With({{76, 0}, {77, 0}}), false},
        {"16385 x 16385", huge, false},
        {"16-bit samples", With({{75, 16}}), false},
        {"no components", With({{80, 0}}), false},
        {"five components", With({{80, 5}}), false},
        {"frame shorter than its components", With({{74, 0x08}}), false},
        {"scan of 0 components", With({{132, 0}}), false},
        // Huffman table at 84: length 0x14 at 86, class and slot at 88, counts
        // from 89, its one value at 105.
        {"Huffman table of class 2", With({{88, 0x20}}), false},
        {"Huffman table in slot 4", With({{88, 0x04}}), false},
        {"Huffman counts past the segment", With({{89, 0x02}}), false},
        // The fuzz target's: counts of 419 codes made stb_image write past its table.
        {"Huffman counts of more than 256 codes", [&] {
             // A segment long enough for 272 values, so that only the sum is wrong.
             Bytes b = With({{86, 0x01}, {87, 0x23}});
             b.insert(b.begin() + 106, 271, 0);
             for (size_t i = 0; i < 16; ++i) b[89 + i] = 0x11;  // 16 x 17 = 272 codes
             return b;
         }(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MayDecode(image_type::Jpeg, c.bytes.data(), c.bytes.size(), c.bytes.size()), c.allowed) << c.what;
        // Only a whole file can be walked.
        if (c.allowed) {
            EXPECT_FALSE(MayDecode(image_type::Jpeg, c.bytes.data(), c.bytes.size() - 1, c.bytes.size())) << c.what;
        }
    }
    // What the screening passes decodes as an 8 x 8 picture in both builds.
    DecodedImage image;
    ASSERT_TRUE(image.LoadMemory(good.data(), uint32_t(good.size()), image_type::Unknown));
    EXPECT_EQ(image.Width(), 8);
    EXPECT_EQ(image.Height(), 8);
}

}  // namespace
}  // namespace velmor::test

// The formats library's picture writers, checked by readers that are not the
// engine's: zlib inflates the PNG data stream, libpng decodes whole PNG files
// (checksums included), and the TGA and BMP layouts are read field by field.
// The engine's own decoding of the same fixtures is in texture_loading_test.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/image_writers.h"
#include "formats/zlib_stream.h"

namespace velmor::test {
namespace {

using formats::Bytes;
using formats::PngColour;

// Deterministic bytes that compress poorly.
Bytes Noise(size_t count, uint32_t seed) {
    Bytes out(count);
    for (uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return out;
}

Bytes Inflate(const Bytes& stream, size_t expectedSize) {
    Bytes out(expectedSize + 16);
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, stream.data(), uLong(stream.size())) != Z_OK) return {};
    out.resize(size);
    return out;
}

TEST(ZlibStreamTest, InflatesToTheInputWhateverItsShape) {
    Bytes repeatedRows;  // rows that repeat at a distance near the window's end
    const Bytes row = Noise(32000, 7);
    for (int i = 0; i < 4; ++i) repeatedRows.insert(repeatedRows.end(), row.begin(), row.end());
    Bytes mixed = Noise(5000, 3);
    mixed.insert(mixed.end(), 70000, 0x42);  // long runs: matches of the longest length
    const Bytes tail = Noise(300, 9);
    mixed.insert(mixed.end(), tail.begin(), tail.end());
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x7F}},
        {"three equal bytes", {1, 1, 1}},
        {"noise", Noise(100000, 1)},
        {"rows repeating 32000 bytes apart", repeatedRows},
        {"noise, a long run, noise", mixed},
        {"every byte value", [] {
             Bytes b;
             for (int i = 0; i < 256 * 3; ++i) b.push_back(uint8_t(i));
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes stream = formats::ZlibCompress(c.data);
        EXPECT_EQ(Inflate(stream, c.data.size()), c.data);
        EXPECT_EQ(formats::ZlibCompress(c.data), stream) << "the same input gives the same stream";
    }
    // Redundant data shrinks.
    EXPECT_LT(formats::ZlibCompress(mixed).size(), mixed.size() / 10);
    EXPECT_LT(formats::ZlibCompress(repeatedRows).size(), repeatedRows.size() / 3);
}

TEST(ZlibStreamTest, ChecksumsMatchZlibs) {
    for (const Bytes& data : {Bytes{}, Bytes{'a'}, Noise(10000, 5), Bytes(70000, 0xFF)}) {
        EXPECT_EQ(formats::Adler32(data), adler32(adler32(0, nullptr, 0), data.data(), uInt(data.size())));
        EXPECT_EQ(formats::Crc32(data), crc32(crc32(0, nullptr, 0), data.data(), uInt(data.size())));
    }
}

// A PNG decoded by libpng into the layout it was written from (8 bits, the
// same channels, rows top first); empty when libpng refuses the file.
Bytes DecodeWithLibpng(const Bytes& file, uint32_t format, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = format;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

// A smooth picture with edges, so that every row filter has a row it suits.
Bytes Picture(int width, int height, int channels) {
    Bytes out;
    const Bytes noise = Noise(size_t(width) * size_t(height), 11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const int band = (y / 7) % 4;
                const int v = band == 0 ? x * 3 + c * 40 : band == 1 ? y * 5 - c * 9 : band == 2 ? (x ^ y) + c : noise[size_t(y) * width + x];
                out.push_back(uint8_t(v));
            }
    return out;
}

TEST(PngWriterTest, LibpngReadsBackEveryEightBitLayout) {
    const struct {
        int channels;
        uint32_t format;
    } layouts[] = {{1, PNG_FORMAT_GRAY}, {2, PNG_FORMAT_GA}, {3, PNG_FORMAT_RGB}, {4, PNG_FORMAT_RGBA}};
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 5}, {64, 33}, {301, 200}};
    for (const auto& layout : layouts) {
        for (const auto& [w, h] : sizes) {
            SCOPED_TRACE(std::to_string(layout.channels) + " channels, " + std::to_string(w) + " x " + std::to_string(h));
            const Bytes pixels = Picture(w, h, layout.channels);
            const Bytes file = formats::EncodePng(w, h, layout.channels, pixels);
            int width = 0, height = 0;
            EXPECT_EQ(DecodeWithLibpng(file, layout.format, width, height), pixels);
            EXPECT_EQ(width, w);
            EXPECT_EQ(height, h);
        }
    }
}

TEST(PngWriterTest, PalettesAndSixteenBitSamples) {
    // Palette: indices 0 to 2, the third colour half transparent.
    formats::PngPicture palette;
    palette.width = 3;
    palette.height = 2;
    palette.colour = PngColour::Palette;
    const Bytes indices = {0, 1, 2, 2, 1, 0};
    palette.rows = indices;
    palette.palette = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    int width = 0, height = 0;
    const Bytes rgba = DecodeWithLibpng(formats::EncodePng(palette), PNG_FORMAT_RGBA, width, height);
    EXPECT_EQ(rgba, (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128, 0, 255, 0, 255, 255, 0, 0, 255}));
    // Opaque palettes need no transparency chunk.
    palette.palette[2].a = 255;
    const Bytes opaque = formats::EncodePng(palette);
    EXPECT_EQ(std::string(opaque.begin(), opaque.end()).find("tRNS"), std::string::npos);

    // Sixteen bits: each sample two bytes, high byte first. Only the
    // extremes are used: they stay 0 and 255 through libpng's reduction to
    // eight bits whatever gamma it assumes.
    formats::PngPicture deep;
    deep.width = 2;
    deep.height = 1;
    deep.colour = PngColour::Rgb;
    deep.bitDepth = 16;
    const Bytes samples = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    deep.rows = samples;
    const Bytes decoded = DecodeWithLibpng(formats::EncodePng(deep), PNG_FORMAT_RGB, width, height);
    EXPECT_EQ(decoded, (Bytes{0, 255, 0, 255, 0, 0}));
}

TEST(PngWriterTest, WhatCannotBeAPictureGivesNoBytes) {
    const Bytes four = {1, 2, 3, 4};
    formats::PngPicture paletteWithout;
    paletteWithout.width = paletteWithout.height = 1;
    paletteWithout.colour = PngColour::Palette;
    paletteWithout.rows = four;
    formats::PngPicture deepPalette = paletteWithout;
    deepPalette.palette = {{0, 0, 0, 255}};
    deepPalette.bitDepth = 16;
    EXPECT_TRUE(formats::EncodePng(0, 1, 3, four).empty());
    EXPECT_TRUE(formats::EncodePng(1, -1, 3, four).empty());
    EXPECT_TRUE(formats::EncodePng(2, 1, 3, four).empty()) << "six bytes needed, four given";
    EXPECT_TRUE(formats::EncodePng(1, 1, 5, Bytes(5)).empty());
    EXPECT_TRUE(formats::EncodePng(paletteWithout).empty());
    EXPECT_TRUE(formats::EncodePng(deepPalette).empty());
}

uint32_t Le(const Bytes& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

// A 3 x 2 picture, rows top first: red, green, blue over white, grey, black,
// alpha 10 to 60.
const Bytes SixPixels = {255, 0, 0, 10, 0, 255, 0, 20, 0, 0, 255, 30, 255, 255, 255, 40, 128, 128, 128, 50, 0, 0, 0, 60};

Bytes WithoutAlpha(const Bytes& rgba) {
    Bytes rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

TEST(TgaWriterTest, HeaderAndRowOrderFollowTheOrigin) {
    const Bytes bottomFirst = formats::EncodeTga(3, 2, 4, SixPixels);
    ASSERT_EQ(bottomFirst.size(), 18u + 24u);
    EXPECT_EQ(Bytes(bottomFirst.begin(), bottomFirst.begin() + 12), (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Le(bottomFirst, 12, 2), 3u);
    EXPECT_EQ(Le(bottomFirst, 14, 2), 2u);
    EXPECT_EQ(bottomFirst[16], 32);
    EXPECT_EQ(bottomFirst[17], 8) << "eight alpha bits, lower-left origin";
    // The bottom row (white, grey, black) is stored first, as BGRA.
    EXPECT_EQ(Bytes(bottomFirst.begin() + 18, bottomFirst.begin() + 26), (Bytes{255, 255, 255, 40, 128, 128, 128, 50}));
    EXPECT_EQ(Bytes(bottomFirst.begin() + 30, bottomFirst.begin() + 34), (Bytes{0, 0, 255, 10})) << "red";

    const Bytes topFirst = formats::EncodeTga(3, 2, 3, WithoutAlpha(SixPixels), formats::TgaOrigin::TopLeft);
    ASSERT_EQ(topFirst.size(), 18u + 18u);
    EXPECT_EQ(topFirst[16], 24);
    EXPECT_EQ(topFirst[17], 0x20) << "no alpha bits, upper-left origin";
    EXPECT_EQ(Bytes(topFirst.begin() + 18, topFirst.begin() + 24), (Bytes{0, 0, 255, 0, 255, 0})) << "red, green";

    EXPECT_TRUE(formats::EncodeTga(3, 2, 2, SixPixels).empty());
    EXPECT_TRUE(formats::EncodeTga(70000, 1, 3, Bytes(210000)).empty()) << "sizes are 16-bit fields";
    EXPECT_TRUE(formats::EncodeTga(3, 3, 4, SixPixels).empty());
}

TEST(BmpWriterTest, RowsGoBottomFirstPaddedToFourBytes) {
    const Bytes rgb = formats::EncodeBmp(3, 2, 3, WithoutAlpha(SixPixels));
    const size_t stride = 12;  // 9 bytes of pixels, 3 of padding
    ASSERT_EQ(rgb.size(), 54u + 2 * stride);
    EXPECT_EQ(rgb[0], 'B');
    EXPECT_EQ(rgb[1], 'M');
    EXPECT_EQ(Le(rgb, 2, 4), rgb.size());
    EXPECT_EQ(Le(rgb, 10, 4), 54u);
    EXPECT_EQ(Le(rgb, 14, 4), 40u);
    EXPECT_EQ(Le(rgb, 18, 4), 3u);
    EXPECT_EQ(Le(rgb, 22, 4), 2u) << "positive: bottom row first";
    EXPECT_EQ(Le(rgb, 28, 2), 24u);
    EXPECT_EQ(Le(rgb, 34, 4), 2 * stride);
    EXPECT_EQ(Bytes(rgb.begin() + 54, rgb.begin() + 54 + stride), (Bytes{255, 255, 255, 128, 128, 128, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(rgb.begin() + 54 + stride, rgb.end()), (Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));

    const Bytes rgba = formats::EncodeBmp(3, 2, 4, SixPixels);
    ASSERT_EQ(rgba.size(), 54u + 24u);
    EXPECT_EQ(Le(rgba, 28, 2), 32u);
    EXPECT_EQ(Bytes(rgba.begin() + 54, rgba.begin() + 58), (Bytes{255, 255, 255, 40})) << "alpha kept in the fourth byte";

    EXPECT_TRUE(formats::EncodeBmp(3, 2, 1, SixPixels).empty());
    EXPECT_TRUE(formats::EncodeBmp(4, 2, 3, WithoutAlpha(SixPixels)).empty());
}

}  // namespace
}  // namespace velmor::test

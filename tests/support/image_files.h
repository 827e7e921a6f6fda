// Image fixtures the tests make themselves: small PNG, TGA and BMP files (or
// their bytes, for loading from memory) written from a pixel function. The
// files themselves come from the formats library's writers, the same ones
// the data generator uses; what is here is the tests' own: pictures as
// functions, the grey, palette and 16-bit PNG variants, and fixture files.
//
// Coordinates are those of the picture as it should appear on screen: (0, 0)
// is its bottom-left pixel, y grows upwards. Each writer stores the rows in the
// order its format and origin call for, so an image that draws upright shows
// the function's picture with the engine's bottom-up read-back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/image_writers.h"

namespace velmor::test {

struct ImagePixel {
    uint8_t r, g, b, a = 255;
    bool operator==(const ImagePixel&) const = default;
};

using PixelSource = std::function<ImagePixel(int x, int y)>;
using Bytes = std::vector<uint8_t>;

// Rows listed bottom row first, `width` pixels each.
PixelSource FromRows(std::vector<ImagePixel> pixels, int width);
// One colour per quadrant, for checking orientation and channel order.
PixelSource Quadrants(int width, int height, ImagePixel bottomLeft, ImagePixel bottomRight, ImagePixel topLeft,
                      ImagePixel topRight);
// A single colour.
PixelSource Solid(ImagePixel colour);

enum class PngKind {
    Rgb,        // 8-bit RGB
    Rgba,       // 8-bit RGBA
    Grey,       // 8-bit grey: the average of r, g and b
    GreyAlpha,  // grey as above, plus alpha
    Palette,    // 8-bit palette with transparency entries; at most 256 colours
    Rgb16,      // 16-bit RGB, each byte v stored as v * 257
};
Bytes EncodePng(int width, int height, const PixelSource& pixel, PngKind kind = PngKind::Rgb);

using formats::TgaOrigin;
// Uncompressed true colour, 24 (BGR) or 32 (BGRA) bits per pixel.
Bytes EncodeTga(int width, int height, const PixelSource& pixel, int bits, TgaOrigin origin);

// Uncompressed bottom-up BMP, 24 or 32 bits per pixel (rows padded to 4 bytes).
Bytes EncodeBmp(int width, int height, const PixelSource& pixel, int bits);

// A baseline JPEG of 8 x 8 grey pixels of value 128, one component, written
// out segment by segment: quantisation, frame, one Huffman table for each of
// DC and AC (a single one-bit code each), the scan (one block: DC difference
// 0, end of block) and the end marker. Both decoders read it.
Bytes GreyJpeg8x8();
// The ten bytes that kept DevIL's JPEG reader waiting for input for ever: a
// start-of-image marker, a stray byte, then an APP15 segment claiming 65352
// bytes.
Bytes JpegSegmentPastTheEnd();

// One picture in every fixture format above, for tests that check a loader
// against all of them.
struct FixtureFormat {
    const char* name;
    const char* fileName;  // a name with the format's extension
    Bytes bytes;
    bool keepsAlpha;         // the picture's alpha survives (DevIL drops it from 32-bit BMP, stb_image keeps it)
    bool grey;               // stored as grey (the average of r, g and b)
    uint32_t decodedFormat;  // the GL source format the build's decoder gives it
    // The picture's pixel as it comes back from the file.
    ImagePixel Stored(ImagePixel p) const;
};
std::vector<FixtureFormat> EveryFixtureFormat(int width, int height, const PixelSource& pixel);

// A fresh path in the test's temporary directory ending in `name`.
std::string FixturePath(const std::string& name);
// Writes `bytes` to `path`; fails the running test when that is impossible.
void WriteFile(const std::string& path, const Bytes& bytes);

// A fixture file written on construction and removed on destruction.
class FixtureFile {
public:
    FixtureFile(const std::string& name, const Bytes& bytes);
    ~FixtureFile();
    FixtureFile(const FixtureFile&) = delete;
    FixtureFile& operator=(const FixtureFile&) = delete;

    const std::string& Path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};

}  // namespace velmor::test

// Writers for the three picture formats the examples and the tests read:
// PNG, uncompressed TGA and uncompressed BMP. Each takes pixels in memory,
// rows top row first (the order a picture is seen in), tightly packed with no
// padding at row ends, and returns the complete file. Invalid sizes, too few
// pixel bytes or an unsupported layout give no bytes at all.
//
// The writers produce the plain forms of each format, byte for byte the same
// on every run; the fixtures for unusual or damaged files are the tests' own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/byte_order.h"

namespace velmor::formats {

// ---- PNG ---------------------------------------------------------------------

// The PNG colour types; the value is the one the IHDR chunk stores.
enum class PngColour : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngPaletteEntry {
    uint8_t r, g, b, a;
};

struct PngPicture {
    int width = 0, height = 0;
    PngColour colour = PngColour::Rgb;
    // 8, or 16 for the direct colour types (each sample two bytes, high byte
    // first, as PNG stores it).
    int bitDepth = 8;
    // `height` rows, top first, each `width` samples per channel at `bitDepth`;
    // a palette picture holds one index byte per pixel.
    std::span<const uint8_t> rows;
    // Palette only: 1 to 256 entries. Their alphas are written (a tRNS chunk)
    // when any of them is below 255.
    std::vector<PngPaletteEntry> palette;
};

Bytes EncodePng(const PngPicture& picture);
// 8-bit pixels of 1 (grey), 2 (grey and alpha), 3 (RGB) or 4 (RGBA) channels.
Bytes EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels);

// ---- TGA ---------------------------------------------------------------------

// Where the first stored row lies: the format's usual lower-left origin stores
// the bottom row first.
enum class TgaOrigin { BottomLeft, TopLeft };

// Uncompressed true colour (image type 2) from RGB (3 channels: 24 bits per
// pixel) or RGBA pixels (4 channels: 32 bits, eight of them alpha), stored
// BGR(A); no image id, no colour map, no footer: 18 + width * height *
// channels bytes.
Bytes EncodeTga(int width, int height, int channels, std::span<const uint8_t> pixels,
                TgaOrigin origin = TgaOrigin::BottomLeft);

// ---- BMP ---------------------------------------------------------------------

// Uncompressed, with a 40-byte information header, from RGB (3 channels: 24
// bits per pixel) or RGBA pixels (4 channels: 32 bits, the alpha byte kept in
// the fourth byte); stored BGR(A), rows bottom first, each padded to a
// multiple of four bytes; 72 dots per inch.
Bytes EncodeBmp(int width, int height, int channels, std::span<const uint8_t> pixels);

}  // namespace velmor::formats

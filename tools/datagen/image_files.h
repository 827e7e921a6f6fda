// Encoders for the three file formats the examples read. Each takes pixels as
// the canvas holds them (rows top first, RGB or RGBA bytes) and returns the
// complete file; WriteFile puts bytes on disk, making its folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

using Bytes = std::vector<uint8_t>;

// PNG through libpng, 8 bits per channel, RGB (3 channels) or RGBA (4).
Bytes EncodePng(int width, int height, int channels, const Bytes& pixels);
// Uncompressed true-colour TGA (image type 2), 24 or 32 bits per pixel, no
// image id, no colour map, no footer: 18 + width * height * channels bytes.
// Rows are stored bottom first (the format's usual lower-left origin).
Bytes EncodeTga(int width, int height, int channels, const Bytes& pixels);
// 24-bit BMP (BITMAPINFOHEADER), rows bottom first, each padded to 4 bytes.
Bytes EncodeBmp(int width, int height, const Bytes& rgb);

// Writes `bytes` to `path`, creating missing folders; false on any failure.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace datagen

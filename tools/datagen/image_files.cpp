/*
 * Turns top-first RGB or RGBA pixel buffers into complete PNG, TGA and BMP files held in memory,
 * and writes byte buffers to disk. PNG goes through libpng with a write callback that appends to
 * the output vector; TGA and BMP headers are built byte by byte with the little-endian helpers,
 * and both formats flip the rows to bottom first and swap to BGR order. Only WriteFile touches the
 * disk.
 */
#include "image_files.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace datagen {
namespace {

// Low byte first; only the low 16 bits of v are written.
void PutLe16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutLe32(Bytes& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// libpng's write callback: the io pointer is the Bytes given to png_set_write_fn, so each encoded
// chunk is appended to its end.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

}  // namespace

Bytes EncodePng(int width, int height, int channels, const Bytes& pixels) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back here; the partly filled output is dropped and an empty
    // buffer signals the failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // pixels must hold at least height rows of width * channels bytes; nothing checks this.
    const size_t stride = size_t(width) * channels;
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(&pixels[size_t(y) * stride]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes EncodeTga(int width, int height, int channels, const Bytes& pixels) {
    Bytes out;
    out.reserve(18 + size_t(width) * height * channels);
    out.push_back(0);  // no image id
    out.push_back(0);  // no colour map
    out.push_back(2);  // uncompressed true colour
    for (int i = 0; i < 5; ++i) out.push_back(0);  // colour map fields (none)
    PutLe16(out, 0);   // x origin
    PutLe16(out, 0);   // y origin
    PutLe16(out, uint32_t(width));
    PutLe16(out, uint32_t(height));
    out.push_back(uint8_t(channels * 8));
    // Bits 4 and 5 left at zero select the lower-left origin, which is why the rows below run from
    // the bottom up.
    out.push_back(channels == 4 ? 8 : 0);  // alpha bits; origin lower left
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = &pixels[size_t(y) * width * channels];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * channels;
            // TGA stores each pixel as BGR(A), so red and blue trade places.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            if (channels == 4) out.push_back(p[3]);
        }
    }
    return out;
}

Bytes EncodeBmp(int width, int height, const Bytes& rgb) {
    // Each row rounds up to a multiple of 4 bytes: width 5 gives 15 bytes, padded to 16.
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * uint32_t(height);
    Bytes out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, which is also the offset of the
    // pixel data.
    PutLe32(out, 54 + imageSize);
    PutLe32(out, 0);
    PutLe32(out, 54);
    PutLe32(out, 40);
    PutLe32(out, uint32_t(width));
    PutLe32(out, uint32_t(height));  // positive: rows bottom first
    PutLe16(out, 1);
    PutLe16(out, 24);
    PutLe32(out, 0);  // BI_RGB
    PutLe32(out, imageSize);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            out.push_back(row[x * 3 + 2]);
            out.push_back(row[x * 3 + 1]);
            out.push_back(row[x * 3 + 0]);
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::error_code error;
    const std::filesystem::path target(path);
    // A failure to make the folders is ignored here; it then shows up as fopen failing.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, and its own failure also counts, since buffered bytes
    // may be lost on close.
    return std::fclose(file) == 0 && written;
}

}  // namespace datagen

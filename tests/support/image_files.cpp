#include "support/image_files.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace velmor::test {

PixelSource FromRows(std::vector<ImagePixel> pixels, int width) {
    return [pixels = std::move(pixels), width](int x, int y) { return pixels.at(size_t(y) * width + x); };
}

PixelSource Quadrants(int width, int height, ImagePixel bottomLeft, ImagePixel bottomRight, ImagePixel topLeft,
                      ImagePixel topRight) {
    return [=](int x, int y) {
        const bool right = x >= width / 2, top = y >= height / 2;
        return top ? (right ? topRight : topLeft) : (right ? bottomRight : bottomLeft);
    };
}

PixelSource Solid(ImagePixel colour) {
    return [colour](int, int) { return colour; };
}

namespace {

void Put16(Bytes& out, unsigned value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

uint8_t GreyOf(const ImagePixel& p) { return uint8_t((p.r + p.g + p.b + 1) / 3); }

// One PNG row (top row first in the file) in the layout of `kind`.
void AppendPngRow(Bytes& row, int width, int y, const PixelSource& pixel, PngKind kind,
                  std::vector<ImagePixel>& palette) {
    for (int x = 0; x < width; ++x) {
        const ImagePixel p = pixel(x, y);
        switch (kind) {
        case PngKind::Rgb: row.insert(row.end(), {p.r, p.g, p.b}); break;
        case PngKind::Rgba: row.insert(row.end(), {p.r, p.g, p.b, p.a}); break;
        case PngKind::Grey: row.push_back(GreyOf(p)); break;
        case PngKind::GreyAlpha: row.insert(row.end(), {GreyOf(p), p.a}); break;
        case PngKind::Rgb16:
            for (uint8_t v : {p.r, p.g, p.b}) row.insert(row.end(), {v, v});  // big-endian v * 257
            break;
        case PngKind::Palette: {
            size_t index = 0;
            while (index < palette.size() && !(palette[index] == p)) ++index;
            if (index == palette.size()) palette.push_back(p);
            if (palette.size() > 256) throw std::runtime_error("palette image with more than 256 colours");
            row.push_back(uint8_t(index));
            break;
        }
        }
    }
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Runs libpng over prepared rows; kept free of C++ objects with destructors
// because libpng reports errors with longjmp.
bool WritePng(Bytes* out, int width, int height, int bitDepth, int colourType, png_bytepp rows,
              const png_color* palette, int paletteSize, const png_byte* alphas, int alphaCount) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletteSize > 0) png_set_PLTE(png, info, palette, paletteSize);
    if (alphaCount > 0) png_set_tRNS(png, info, alphas, alphaCount, nullptr);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Bytes EncodePng(int width, int height, const PixelSource& pixel, PngKind kind) {
    std::vector<ImagePixel> palette;
    std::vector<Bytes> rowData(static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) AppendPngRow(rowData[size_t(row)], width, height - 1 - row, pixel, kind, palette);
    std::vector<png_bytep> rows;
    for (Bytes& row : rowData) rows.push_back(row.data());

    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const ImagePixel& p : palette) {
        colours.push_back({p.r, p.g, p.b});
        alphas.push_back(p.a);
    }
    const bool anyTransparent = kind == PngKind::Palette && std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a != 255; });

    int colourType = PNG_COLOR_TYPE_RGB;
    switch (kind) {
    case PngKind::Rgb:
    case PngKind::Rgb16: colourType = PNG_COLOR_TYPE_RGB; break;
    case PngKind::Rgba: colourType = PNG_COLOR_TYPE_RGB_ALPHA; break;
    case PngKind::Grey: colourType = PNG_COLOR_TYPE_GRAY; break;
    case PngKind::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
    case PngKind::Palette: colourType = PNG_COLOR_TYPE_PALETTE; break;
    }
    Bytes out;
    const bool written = WritePng(&out, width, height, kind == PngKind::Rgb16 ? 16 : 8, colourType, rows.data(),
                                  colours.data(), int(colours.size()), alphas.data(), anyTransparent ? int(alphas.size()) : 0);
    if (!written) throw std::runtime_error("libpng could not write the fixture");
    return out;
}

Bytes EncodeTga(int width, int height, const PixelSource& pixel, int bits, TgaOrigin origin) {
    Bytes out = {0, 0, 2, 0, 0, 0, 0, 0};  // no id, no colour map, uncompressed true colour
    Put16(out, 0);                           // x origin
    Put16(out, 0);                           // y origin
    Put16(out, unsigned(width));
    Put16(out, unsigned(height));
    out.push_back(uint8_t(bits));
    const uint8_t alphaBits = bits == 32 ? 8 : 0;
    out.push_back(uint8_t(alphaBits | (origin == TgaOrigin::TopLeft ? 0x20 : 0)));
    for (int row = 0; row < height; ++row) {
        const int y = origin == TgaOrigin::TopLeft ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const ImagePixel p = pixel(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
            if (bits == 32) out.push_back(p.a);
        }
    }
    return out;
}

Bytes EncodeBmp(int width, int height, const PixelSource& pixel, int bits) {
    const int bytesPerPixel = bits / 8;
    const int stride = (width * bytesPerPixel + 3) / 4 * 4;
    const uint32_t imageSize = uint32_t(stride) * uint32_t(height);
    const uint32_t offset = 14 + 40;
    Bytes out = {'B', 'M'};
    Put32(out, offset + imageSize);
    Put32(out, 0);  // reserved
    Put32(out, offset);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));  // positive: bottom row first
    Put16(out, 1);                 // planes
    Put16(out, unsigned(bits));
    Put32(out, 0);  // uncompressed
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = 0; y < height; ++y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const ImagePixel p = pixel(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
            if (bits == 32) out.push_back(p.a);
        }
        out.resize(rowStart + size_t(stride), 0);
    }
    return out;
}

ImagePixel FixtureFormat::Stored(ImagePixel p) const {
    if (grey) p.r = p.g = p.b = GreyOf(p);
    if (!keepsAlpha) p.a = 255;
    return p;
}

std::vector<FixtureFormat> EveryFixtureFormat(int w, int h, const PixelSource& pixel) {
    const auto tga = [&](int bits, TgaOrigin origin) { return EncodeTga(w, h, pixel, bits, origin); };
    return {
        {"png_rgb", "picture.png", EncodePng(w, h, pixel, PngKind::Rgb), false, false, GL_RGB},
        {"png_rgba", "picture.png", EncodePng(w, h, pixel, PngKind::Rgba), true, false, GL_RGBA},
        {"tga24_bottom_left", "picture.tga", tga(24, TgaOrigin::BottomLeft), false, false, GL_BGR},
        {"tga24_top_left", "picture.tga", tga(24, TgaOrigin::TopLeft), false, false, GL_BGR},
        {"tga32_bottom_left", "picture.tga", tga(32, TgaOrigin::BottomLeft), true, false, GL_BGRA},
        {"tga32_top_left", "picture.tga", tga(32, TgaOrigin::TopLeft), true, false, GL_BGRA},
        {"bmp24", "picture.bmp", EncodeBmp(w, h, pixel, 24), false, false, GL_BGR},
        {"bmp32", "picture.bmp", EncodeBmp(w, h, pixel, 32), false, false, GL_BGR},
        // Formats without a direct upload arrive as RGBA.
        {"png_grey", "picture.png", EncodePng(w, h, pixel, PngKind::Grey), false, true, GL_RGBA},
        {"png_grey_alpha", "picture.png", EncodePng(w, h, pixel, PngKind::GreyAlpha), true, true, GL_RGBA},
        {"png_palette", "picture.png", EncodePng(w, h, pixel, PngKind::Palette), true, false, GL_RGBA},
        {"png_16_bit", "picture.png", EncodePng(w, h, pixel, PngKind::Rgb16), false, false, GL_RGBA},
    };
}

std::string FixturePath(const std::string& name) {
    static int counter = 0;
    return testing::TempDir() + "velmor_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + name;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << "cannot create " << path;
    // An empty vector may hold no buffer at all, and fwrite takes no null pointer.
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    ASSERT_EQ(written, bytes.size()) << "short write to " << path;
}

FixtureFile::FixtureFile(const std::string& name, const Bytes& bytes) : path_(FixturePath(name)) {
    WriteFile(path_, bytes);
}

FixtureFile::~FixtureFile() { std::remove(path_.c_str()); }

}  // namespace velmor::test

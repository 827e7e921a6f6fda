/*
 * Builds the image files the tests load from PixelSource callbacks, which give a pixel for (x, y)
 * with y counted from the bottom. The Encode functions walk a source top row first, as the formats
 * writers take samples, and throw when a writer gives nothing back. EveryFixtureFormat encodes one
 * picture in each format the loader supports, paired with what the decoder keeps of it and the GL
 * format it is uploaded in. FixtureFile writes bytes to a fresh temporary path and deletes the
 * file when destroyed.
 */
#include "support/image_files.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "formats/file_access.h"
#include "image/image_decoding.h"

namespace velmor::test {

// Row y starts at index y * width, so the vector's first row is the bottom one; for width 4, (1,
// 2) reads index 9. at() throws on a position past the end.
PixelSource FromRows(std::vector<ImagePixel> pixels, int width) {
    return [pixels = std::move(pixels), width](int x, int y) { return pixels.at(size_t(y) * width + x); };
}

PixelSource Quadrants(int width, int height, ImagePixel bottomLeft, ImagePixel bottomRight, ImagePixel topLeft,
                      ImagePixel topRight) {
    return [=](int x, int y) {
        // Halves split at width / 2 and height / 2, so for an odd width of 5 columns 2 to 4 are
        // right: the right and top halves take the extra line.
        const bool right = x >= width / 2, top = y >= height / 2;
        return top ? (right ? topRight : topLeft) : (right ? bottomRight : bottomLeft);
    };
}

PixelSource Solid(ImagePixel colour) {
    return [colour](int, int) { return colour; };
}

namespace {

// Adding 1 before dividing by 3 rounds the mean to nearest: (255, 0, 0) gives 256 / 3 = 85, and
// (0, 255, 255) gives 511 / 3 = 170.
uint8_t GreyOf(const ImagePixel& p) { return uint8_t((p.r + p.g + p.b + 1) / 3); }

// The picture's samples as the writers take them: rows top first, each
// pixel's channels in order, through `put`.
template <class Put>
void EachPixelTopFirst(int width, int height, const PixelSource& pixel, Put put) {
    // Output row 0 reads y = height - 1, the top of the picture; for height 32 the last row
    // written reads y = 0.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) put(pixel(x, height - 1 - row));
}

// 8-bit RGB (3 channels) or RGBA (4), rows top first.
Bytes ColourBytes(int width, int height, const PixelSource& pixel, int channels) {
    Bytes out;
    out.reserve(size_t(width) * size_t(height) * size_t(channels));
    EachPixelTopFirst(width, height, pixel, [&](const ImagePixel& p) {
        out.insert(out.end(), {p.r, p.g, p.b});
        if (channels == 4) out.push_back(p.a);
    });
    return out;
}

Bytes Encoded(Bytes bytes, const char* format) {
    // An empty buffer is taken as a failed encoding, and throwing stops the test instead of
    // leaving an empty fixture behind.
    if (bytes.empty()) throw std::runtime_error(std::string("the ") + format + " fixture could not be encoded");
    return bytes;
}

}  // namespace

Bytes EncodePng(int width, int height, const PixelSource& pixel, PngKind kind) {
    formats::PngPicture picture;
    picture.width = width;
    picture.height = height;
    Bytes rows;
    switch (kind) {
    case PngKind::Rgb: picture.colour = formats::PngColour::Rgb; rows = ColourBytes(width, height, pixel, 3); break;
    case PngKind::Rgba: picture.colour = formats::PngColour::Rgba; rows = ColourBytes(width, height, pixel, 4); break;
    case PngKind::Grey:
        picture.colour = formats::PngColour::Grey;
        EachPixelTopFirst(width, height, pixel, [&](const ImagePixel& p) { rows.push_back(GreyOf(p)); });
        break;
    case PngKind::GreyAlpha:
        picture.colour = formats::PngColour::GreyAlpha;
        EachPixelTopFirst(width, height, pixel, [&](const ImagePixel& p) { rows.insert(rows.end(), {GreyOf(p), p.a}); });
        break;
    case PngKind::Rgb16:
        picture.colour = formats::PngColour::Rgb;
        picture.bitDepth = 16;
        EachPixelTopFirst(width, height, pixel, [&](const ImagePixel& p) {
            for (uint8_t v : {p.r, p.g, p.b}) rows.insert(rows.end(), {v, v});  // big-endian v * 257
        });
        break;
    case PngKind::Palette: {
        picture.colour = formats::PngColour::Palette;
        std::vector<ImagePixel> palette;
        EachPixelTopFirst(width, height, pixel, [&](const ImagePixel& p) {
            // Each new colour gets the next palette index by a linear search for an equal pixel,
            // so n distinct colours get indices 0 to n - 1 in the order met, top row first.
            size_t index = 0;
            while (index < palette.size() && !(palette[index] == p)) ++index;
            if (index == palette.size()) palette.push_back(p);
            // The check follows the push, so the 257th distinct colour throws before its index 256
            // could be truncated by the uint8_t cast.
            if (palette.size() > 256) throw std::runtime_error("palette image with more than 256 colours");
            rows.push_back(uint8_t(index));
        });
        for (const ImagePixel& p : palette) picture.palette.push_back({p.r, p.g, p.b, p.a});
        break;
    }
    }
    picture.rows = rows;
    return Encoded(formats::EncodePng(picture), "PNG");
}

Bytes EncodeTga(int width, int height, const PixelSource& pixel, int bits, TgaOrigin origin) {
    const int channels = bits / 8;
    return Encoded(formats::EncodeTga(width, height, channels, ColourBytes(width, height, pixel, channels), origin), "TGA");
}

Bytes GreyJpeg8x8() {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};  // start of image; table 0 of 8-bit steps
    jpeg.insert(jpeg.end(), 64, 0x01);                          // every step 1
    // Baseline frame: 8-bit samples, 8 x 8, one component (id 1, 1 x 1 sampling, table 0).
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00});
    for (const uint8_t tableClass : {uint8_t(0x00), uint8_t(0x10)}) {  // DC table 0, AC table 0: one code of one bit, for symbol 0
        jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, tableClass, 0x01});
        jpeg.insert(jpeg.end(), 16, 0x00);  // 15 more code-length counts of 0, then the symbol 0
    }
    // The scan of component 1 with tables 0 and 0, spectral 0..63; its data is
    // the bits 0 (DC category 0) and 0 (end of block), padded with ones.
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x3F, 0xFF, 0xD9});
    return jpeg;
}

Bytes JpegSegmentPastTheEnd() { return {0xFF, 0xD8, 0x27, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF, 0x48}; }

Bytes EncodeBmp(int width, int height, const PixelSource& pixel, int bits) {
    const int channels = bits / 8;
    return Encoded(formats::EncodeBmp(width, height, channels, ColourBytes(width, height, pixel, channels)), "BMP");
}

// Gives the pixel as the decoder keeps it in this format: grey formats read back the rounded mean
// in all three channels, and formats without alpha read back 255.
ImagePixel FixtureFormat::Stored(ImagePixel p) const {
    if (grey) p.r = p.g = p.b = GreyOf(p);
    if (!keepsAlpha) p.a = 255;
    return p;
}

std::vector<FixtureFormat> EveryFixtureFormat(int w, int h, const PixelSource& pixel) {
    const auto tga = [&](int bits, TgaOrigin origin) { return EncodeTga(w, h, pixel, bits, origin); };
    // The two decoders differ by design in two ways: DevIL keeps the BGR order
    // of TGA and BMP files where stb_image gives RGB, and DevIL drops the
    // alpha of 32-bit BMP files where stb_image keeps it.
    const bool stb = BuiltImageDecoder() == ImageDecoder::Stb;
    // With stb_image the TGA and BMP entries upload as RGB or RGBA; with DevIL as BGR or BGRA, and
    // a 32-bit BMP loses its alpha and uploads as BGR.
    const uint32_t fromBgr = stb ? GL_RGB : GL_BGR, fromBgra = stb ? GL_RGBA : GL_BGRA;
    // Each entry gives the name, the file name, the encoded bytes, whether alpha survives, whether
    // the picture turns grey, and the GL format of the upload.
    return {
        {"png_rgb", "picture.png", EncodePng(w, h, pixel, PngKind::Rgb), false, false, GL_RGB},
        {"png_rgba", "picture.png", EncodePng(w, h, pixel, PngKind::Rgba), true, false, GL_RGBA},
        {"tga24_bottom_left", "picture.tga", tga(24, TgaOrigin::BottomLeft), false, false, fromBgr},
        {"tga24_top_left", "picture.tga", tga(24, TgaOrigin::TopLeft), false, false, fromBgr},
        {"tga32_bottom_left", "picture.tga", tga(32, TgaOrigin::BottomLeft), true, false, fromBgra},
        {"tga32_top_left", "picture.tga", tga(32, TgaOrigin::TopLeft), true, false, fromBgra},
        {"bmp24", "picture.bmp", EncodeBmp(w, h, pixel, 24), false, false, fromBgr},
        {"bmp32", "picture.bmp", EncodeBmp(w, h, pixel, 32), stb, false, stb ? fromBgra : fromBgr},
        // Formats without a direct upload arrive as RGBA.
        {"png_grey", "picture.png", EncodePng(w, h, pixel, PngKind::Grey), false, true, GL_RGBA},
        {"png_grey_alpha", "picture.png", EncodePng(w, h, pixel, PngKind::GreyAlpha), true, true, GL_RGBA},
        {"png_palette", "picture.png", EncodePng(w, h, pixel, PngKind::Palette), true, false, GL_RGBA},
        {"png_16_bit", "picture.png", EncodePng(w, h, pixel, PngKind::Rgb16), false, false, GL_RGBA},
    };
}

std::string FixturePath(const std::string& name) {
    // The process id and a per-process counter keep every path distinct, both between calls here
    // and between test processes that share the temporary folder.
    static int counter = 0;
    return testing::TempDir() + "velmor_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + name;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(formats::WriteFileBytes(path, bytes)) << "cannot write " << path;
}

FixtureFile::FixtureFile(const std::string& name, const Bytes& bytes) : path_(FixturePath(name)) {
    WriteFile(path_, bytes);
}

// The result of std::remove is ignored, so a file that is already gone raises no error.
FixtureFile::~FixtureFile() { std::remove(path_.c_str()); }

}  // namespace velmor::test

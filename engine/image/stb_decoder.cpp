// The stb_image decoder: the Windows build's decoder, selectable on Linux with
// -DVELMOR_IMAGE_DECODER=stb. It reads PNG, TGA, BMP, JPEG and GIF (the first
// frame). Its readers of what the screening refuses in every build (portable
// anymaps, Radiance, Photoshop and Softimage pictures) are left out.
//
// stb_image recognises a picture by its content alone, trying its readers in
// a fixed order. The type is found here with stb_image's own tests in that
// same order, so the screening in front sees the type it will really decode
// as; a type id from the caller is only a hint. Files are read into memory
// and decoded the same way: stb_image does no file access of its own.
//
// What differs from DevIL: 32-bit BMP files keep their alpha (DevIL drops it),
// channels arrive in RGB order (DevIL gives TGA and BMP as BGR), and a file
// named with the wrong extension still decodes by its content.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "image/image_decoder.h"
#include "image/image_decoding.h"
#include "image/image_types.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_PNM
#define STBI_NO_PIC
#define STBI_NO_PSD
#include <stb_image.h>

namespace velmor {

ImageDecoder BuiltImageDecoder() { return ImageDecoder::Stb; }

namespace decoder {
namespace {

// Blocks handed out and not yet freed.
std::atomic<long> blocksHeld{0};

// A reader of stb_image as its loader picks it: the same tests, in the same
// order, with the header reading that gives the size before any pixel is
// decoded.
struct Reader {
    int32_t type;
    int (*test)(stbi__context*);
    int (*info)(stbi__context*, int* width, int* height, int* channels);
};
constexpr Reader Readers[] = {
    {image_type::Png, stbi__png_test, stbi__png_info},  {image_type::Bmp, stbi__bmp_test, stbi__bmp_info},
    {image_type::Gif, stbi__gif_test, stbi__gif_info},  {image_type::Jpeg, stbi__jpeg_test, stbi__jpeg_info},
    {image_type::Tga, stbi__tga_test, stbi__tga_info},
};

const Reader* ReaderFor(const uint8_t* data, int size) {
    for (const Reader& reader : Readers) {
        stbi__context context;
        stbi__start_mem(&context, data, size);
        if (reader.test(&context)) return &reader;
    }
    return nullptr;
}

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// DevIL hands palettes over as RGBA whatever their entries hold, and so does
// this build, so that a picture has the same layout in both.
bool StoresPalette(int32_t type, const uint8_t* data, std::size_t size) {
    switch (type) {
    case image_type::Png: return size > 25 && data[25] == 3;             // IHDR colour type 3
    case image_type::Tga: return size > 2 && (data[2] & 0xF7) == 1;      // colour-mapped, raw or RLE
    case image_type::Bmp: {
        if (size < 30) return false;
        const bool os2 = Le16(data + 14) == 12 && data[16] == 0 && data[17] == 0;
        return Le16(data + (os2 ? 24 : 28)) <= 8;                         // bits per pixel
    }
    default: return false;
    }
}

// RGBA to RGB in place, front to back: each pixel moves to an address no
// later than its own.
void PackToThreeBytes(uint8_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) pixels[3 * i + std::size_t(c)] = pixels[4 * i + std::size_t(c)];
}

void FlipRows(uint8_t* pixels, int width, int height, int bytesPerPixel) {
    const std::size_t row = std::size_t(width) * std::size_t(bytesPerPixel);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + row * std::size_t(top), pixels + row * std::size_t(top + 1),
                         pixels + row * std::size_t(bottom));
}

}  // namespace

namespace {

// DecodeMemory, saying whether the screening refused the picture or the
// decoder failed on it.
bool Decode(const uint8_t* data, std::size_t size, uint64_t maxPixels, Picture& picture, Failure& failure) {
    failure = Failure::Refused;
    if (size > std::size_t(INT_MAX)) return false;
    const int length = int(size);
    const Reader* reader = ReaderFor(data, length);
    if (!reader || !MayDecode(uint32_t(reader->type), data, size, size, maxPixels)) return false;
    failure = Failure::Undecodable;

    // The size from the header, for every format: stb_image itself only
    // refuses sides past 2^24 and would allocate whatever fits below that.
    int width = 0, height = 0, channels = 0;
    stbi__context context;
    stbi__start_mem(&context, data, length);
    if (!reader->info(&context, &width, &height, &channels)) return false;
    if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > maxPixels) return false;

    // Always four channels from stb_image, whose conversion to fewer reads
    // from a null block when a reader fails part-way and hands it over anyway
    // (its Softimage reader does); a file of 8-bit true colour without alpha
    // is then packed to three bytes a pixel here.
    const bool rgb = channels == 3 && !StoresPalette(reader->type, data, size) &&
                     !stbi_is_16_bit_from_memory(data, length);
    const int bytesPerPixel = rgb ? 3 : 4;
    int decodedWidth = 0, decodedHeight = 0, fileChannels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &fileChannels, 4);
    if (!pixels) return false;
    ++blocksHeld;
    picture = {decodedWidth, decodedHeight, rgb ? PixelOrder::Rgb : PixelOrder::Rgba, bytesPerPixel, pixels,
               reinterpret_cast<uintptr_t>(pixels)};
    // The header read above and the decoder agree, or the picture is refused.
    if (decodedWidth != width || decodedHeight != height) {
        Release(picture);
        return false;
    }
    if (rgb) PackToThreeBytes(pixels, std::size_t(width) * std::size_t(height));
    // stb_image delivers the top row first; the engine wants the bottom row first.
    FlipRows(pixels, width, height, bytesPerPixel);
    failure = Failure::None;
    return true;
}

}  // namespace

bool DecodeMemory(const uint8_t* data, std::size_t size, int32_t, uint64_t maxPixels, Picture& picture) {
    Failure failure;
    return Decode(data, size, maxPixels, picture, failure);
}

bool DecodeFile(const std::string& nativePath, Picture& picture, Failure& failure) {
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (!file) {
        failure = OpenFailure(errno);
        return false;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    const bool fits = size > 0 && size <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0;
    // Plain malloc, as the DevIL build's file reading has: the engine heap's
    // accounting and its test failures are about the engine's own objects.
    const std::unique_ptr<uint8_t, decltype(&std::free)> contents(
        static_cast<uint8_t*>(fits ? std::malloc(std::size_t(size)) : nullptr), &std::free);
    const bool read = contents && std::fread(contents.get(), 1, std::size_t(size), file) == std::size_t(size);
    std::fclose(file);
    // An empty file has nothing to screen: the screening refuses it.
    if (!read) {
        failure = size == 0 ? Failure::Refused : Failure::Unreadable;
        return false;
    }
    return Decode(contents.get(), std::size_t(size), MaxImagePixels, picture, failure);
}

void Release(Picture& picture) {
    if (picture.owner != 0) {
        stbi_image_free(reinterpret_cast<void*>(picture.owner));
        --blocksHeld;
    }
    picture = {};
}

bool HoldsNoPicture() { return blocksHeld.load() == 0; }

}  // namespace decoder
}  // namespace velmor

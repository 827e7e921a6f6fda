// The decoder interface: what a decoding library supplies to DecodedImage.
// Exactly one implementation is built, chosen with -DVELMOR_IMAGE_DECODER:
// devil_decoder.cpp (DevIL, the design's decoder and the Linux default) or
// stb_decoder.cpp (stb_image; the Windows build, and selectable on Linux).
//
// Each implementation screens its input with MayDecode under the type it will
// really decode as, so that the type screened is the type decoded, and hands
// over width x height tightly packed rows of unsigned bytes, bottom row first,
// in one of four layouts: files storing 8-bit true colour without alpha keep
// three bytes a pixel, everything else (alpha, grey, palettes, wider
// components) arrives as four.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmor::decoder {

enum class PixelOrder { Rgb, Bgr, Rgba, Bgra };

struct Picture {
    int width = 0, height = 0;
    PixelOrder order = PixelOrder::Rgba;
    int bytesPerPixel = 0;  // 3 for Rgb and Bgr, 4 for Rgba and Bgra
    const uint8_t* pixels = nullptr;
    uintptr_t owner = 0;  // what Release gives back: a DevIL image name, an stb_image block
};

// Why a file gave no picture, for the debug line of a failed load.
enum class Failure { None, NotFound, Unreadable, Refused, Undecodable };

// What a failed fopen for reading means, from errno.
inline Failure OpenFailure(int error) { return error == ENOENT || error == ENOTDIR ? Failure::NotFound : Failure::Unreadable; }

// A file by its native path; on failure `failure` says why.
bool DecodeFile(const std::string& nativePath, Picture& picture, Failure& failure);
// `size` bytes at `data` (non-null, size > 0); `typeId` is one of the
// accepted image type ids, image_type::Unknown to recognise the content.
// Pictures of more than `maxPixels` pixels are refused before decoding.
bool DecodeMemory(const uint8_t* data, std::size_t size, int32_t typeId, uint64_t maxPixels, Picture& picture);
// Gives the picture's pixels back to the decoder and empties it; an empty
// picture is left alone.
void Release(Picture& picture);
// Whether every picture decoded so far has been released (fuzz targets check
// that nothing piles up between inputs).
bool HoldsNoPicture();

}  // namespace velmor::decoder

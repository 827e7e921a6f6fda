// Decoding an image into pixels ready for glTexImage2D, shared by the sprite
// loaders, the particle emitter's loader and the editor's thumbnails. Images
// arrive bottom row first. Formats outside RGB, BGR, RGBA and BGRA, and
// components other than unsigned bytes, are converted to RGBA, so callers only
// ever see those four. The decoding itself is done by the decoder this build
// was made with (image_decoder.h), behind the same screening.
#pragma once

#include <cstdint>

#include "image/image_decoder.h"
#include "image/image_screening.h"

namespace velmor {

// The decoders a build can be made with (-DVELMOR_IMAGE_DECODER=devil|stb).
enum class ImageDecoder { DevIL, Stb };
ImageDecoder BuiltImageDecoder();

class DecodedImage {
public:
    DecodedImage();
    ~DecodedImage();  // gives the pixels back to the decoder
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // A file by name (backslashes accepted). DevIL goes by the file's
    // extension, then its content; stb_image by the content alone.
    bool LoadFile(const char* path);
    // `size` bytes at `data`; `imageType` is one of the ids of image_types.h
    // (DevIL's type constants, such as 0x042D for TGA), or image_type::Unknown
    // to recognise the type from the content. DevIL decodes as the id says;
    // stb_image takes it as a hint and goes by the content. A smaller
    // `maxPixels` lets a fuzzer skip pictures too slow to decode often.
    bool LoadMemory(const void* data, uint32_t size, int32_t imageType, uint64_t maxPixels = MaxImagePixels);

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    // GL_RGB, GL_BGR, GL_RGBA or GL_BGRA.
    uint32_t SourceFormat() const;
    // GL_RGB or GL_RGBA.
    int32_t InternalFormat() const;
    int BytesPerPixel() const { return picture_.bytesPerPixel; }
    bool HasAlpha() const { return picture_.bytesPerPixel == 4; }
    // Tightly packed rows, bottom row first; valid while this object lives.
    const uint8_t* Pixels() const { return picture_.pixels; }

private:
    void StartImage();
    bool Take(const decoder::Picture& picture);

    decoder::Picture picture_;
};

}  // namespace velmor

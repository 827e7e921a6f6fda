// Decoding an image with DevIL into pixels ready for glTexImage2D, shared by
// the sprite loaders and the particle emitter's loader. Images arrive bottom
// row first (the library sets DevIL's origin at start-up). Formats outside
// RGB, BGR, RGBA and BGRA, and components other than unsigned bytes, are
// converted to RGBA here, so callers only ever see those four.
#pragma once

#include <cstdint>

namespace velmor {

class DecodedImage {
public:
    DecodedImage();
    ~DecodedImage();  // deletes the DevIL image
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // A file by name (backslashes accepted), its type recognised by DevIL.
    bool LoadFile(const char* path);
    // `size` bytes at `data`; `imageType` is a DevIL type constant such as
    // IL_TGA, or IL_TYPE_UNKNOWN to recognise PNG, TGA and BMP from the content.
    bool LoadMemory(const void* data, uint32_t size, int32_t imageType);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // GL_RGB, GL_BGR, GL_RGBA or GL_BGRA.
    uint32_t SourceFormat() const { return sourceFormat_; }
    // GL_RGB or GL_RGBA.
    int32_t InternalFormat() const { return internalFormat_; }
    int BytesPerPixel() const { return bytesPerPixel_; }
    bool HasAlpha() const { return bytesPerPixel_ == 4; }
    // Tightly packed rows, bottom row first; valid while this object lives.
    const uint8_t* Pixels() const { return pixels_; }

private:
    void StartImage();
    bool TakeDecoded();

    uint32_t name_ = 0;
    int width_ = 0, height_ = 0;
    uint32_t sourceFormat_ = 0;
    int32_t internalFormat_ = 0;
    int bytesPerPixel_ = 0;
    const uint8_t* pixels_ = nullptr;
};

}  // namespace velmor

#include "image/image_decoding.h"

#include "gl/gl.h"

#include <string>

#include "image/image_types.h"
#include "platform/platform.h"

namespace velmor {

DecodedImage::DecodedImage() = default;

DecodedImage::~DecodedImage() { decoder::Release(picture_); }

// Nothing of an earlier load stays readable.
void DecodedImage::StartImage() { decoder::Release(picture_); }

bool DecodedImage::LoadFile(const char* path) {
    StartImage();
    if (!path) return false;
    decoder::Picture picture;
    if (!decoder::DecodeFile(platform::NativePath(path), picture)) return false;
    return Take(picture);
}

bool DecodedImage::LoadMemory(const void* data, uint32_t size, int32_t imageType, uint64_t maxPixels) {
    StartImage();
    if (!data || size == 0 || !image_type::IsAcceptedImageType(imageType)) return false;
    decoder::Picture picture;
    if (!decoder::DecodeMemory(static_cast<const uint8_t*>(data), size, imageType, maxPixels, picture)) return false;
    return Take(picture);
}

// The decoders promise these; a picture that breaks a promise is refused
// rather than handed to an upload that would read past its block.
bool DecodedImage::Take(const decoder::Picture& picture) {
    decoder::Picture taken = picture;
    const bool rgbOrder = picture.order == decoder::PixelOrder::Rgb || picture.order == decoder::PixelOrder::Bgr;
    const bool sound = picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
                       picture.bytesPerPixel == (rgbOrder ? 3 : 4);
    if (!sound) {
        decoder::Release(taken);
        return false;
    }
    picture_ = picture;
    return true;
}

uint32_t DecodedImage::SourceFormat() const {
    if (!picture_.pixels) return 0;
    switch (picture_.order) {
    case decoder::PixelOrder::Rgb: return GL_RGB;
    case decoder::PixelOrder::Bgr: return GL_BGR;
    case decoder::PixelOrder::Rgba: return GL_RGBA;
    case decoder::PixelOrder::Bgra: return GL_BGRA;
    }
    return 0;
}

int32_t DecodedImage::InternalFormat() const {
    if (!picture_.pixels) return 0;
    return picture_.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
}

}  // namespace velmor

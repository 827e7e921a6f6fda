/*
 * DecodedImage loads a picture from a file or from memory through the decoder this build was made
 * with, then checks it in Take before keeping it, and gives the GL formats the upload needs. Each
 * load first releases the picture held before, so a failed load leaves the object empty, and the
 * destructor releases whatever is left. LoadFile writes a debug line naming why it failed;
 * LoadMemory fails without one.
 */
#include "image/image_decoding.h"

#include "gl/gl.h"

#include <string>

#include "core/diagnostics.h"
#include "image/image_types.h"
#include "platform/platform.h"

namespace velmor {

DecodedImage::DecodedImage() = default;

DecodedImage::~DecodedImage() { decoder::Release(picture_); }

// Nothing of an earlier load stays readable.
void DecodedImage::StartImage() { decoder::Release(picture_); }

namespace {

const char* FailureText(decoder::Failure failure) {
    switch (failure) {
    case decoder::Failure::NotFound: return "not found";
    case decoder::Failure::Unreadable: return "cannot be read";
    case decoder::Failure::Refused: return "refused by the image screening (unknown type, or a damaged or oversized header)";
    case decoder::Failure::Undecodable: return "the decoder could not read it";
    case decoder::Failure::None: break;
    }
    return "not a usable picture";
}

}  // namespace

bool DecodedImage::LoadFile(const char* path) {
    StartImage();
    if (!path) {
        DiagnoseLoad("image not loaded: no file name");
        return false;
    }
    decoder::Picture picture;
    decoder::Failure failure = decoder::Failure::None;
    // When DecodeFile succeeds but Take refuses the picture, failure is still None, so the debug
    // line reads "not a usable picture".
    if (decoder::DecodeFile(platform::NativePath(path), picture, failure) && Take(picture)) return true;
    DiagnoseLoad("image \"%s\" not loaded: %s", path, FailureText(failure));
    return false;
}

bool DecodedImage::LoadMemory(const void* data, uint32_t size, int32_t imageType, uint64_t maxPixels) {
    StartImage();
    // These are DecodeMemory's preconditions (non-null data, size above zero), checked here before
    // the decoder sees them.
    if (!data || size == 0 || !image_type::IsAcceptedImageType(imageType)) return false;
    decoder::Picture picture;
    if (!decoder::DecodeMemory(static_cast<const uint8_t*>(data), size, imageType, maxPixels, picture)) return false;
    return Take(picture);
}

// The decoders promise these; a picture that breaks a promise is refused
// rather than handed to an upload that would read past its block.
bool DecodedImage::Take(const decoder::Picture& picture) {
    // A copy, because Release empties the picture it is given and the parameter is const.
    decoder::Picture taken = picture;
    const bool rgbOrder = picture.order == decoder::PixelOrder::Rgb || picture.order == decoder::PixelOrder::Bgr;
    const bool sound = picture.pixels != nullptr && picture.width > 0 && picture.height > 0 &&
                       picture.bytesPerPixel == (rgbOrder ? 3 : 4);
    if (!sound) {
        decoder::Release(taken);
        return false;
    }
    // From here picture_ holds the owner, which is released on the next load or at destruction.
    picture_ = picture;
    return true;
}

uint32_t DecodedImage::SourceFormat() const {
    // An object with no picture, never loaded or after a failed load, answers 0.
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
    // Three bytes a pixel (Rgb or Bgr) gives GL_RGB; four gives GL_RGBA.
    return picture_.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
}

}  // namespace velmor

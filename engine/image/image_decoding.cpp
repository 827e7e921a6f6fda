#include "image/image_decoding.h"

#include "gl/gl.h"
#include <IL/il.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "image/image_screening.h"

namespace velmor {

namespace {

struct PixelLayout {
    uint32_t sourceFormat;
    int32_t internalFormat;
    int bytesPerPixel;
};

// The DevIL formats that go to OpenGL as they are; anything else is converted.
bool LayoutOf(ILint format, PixelLayout& layout) {
    switch (format) {
    case IL_RGB: layout = {GL_RGB, GL_RGB, 3}; return true;
    case IL_BGR: layout = {GL_BGR, GL_RGB, 3}; return true;
    case IL_RGBA: layout = {GL_RGBA, GL_RGBA, 4}; return true;
    case IL_BGRA: layout = {GL_BGRA, GL_RGBA, 4}; return true;
    default: return false;
    }
}

// The type DevIL will decode a file as: the one its extension names, else
// the one its content shows.
ILenum FileType(const std::string& path) {
    const ILenum byName = ilTypeFromExt(path.c_str());
    return byName != IL_TYPE_UNKNOWN ? byName : ilDetermineType(path.c_str());
}

bool FileMayBeDecoded(const std::string& path) {
    uint8_t head[ScreenedHeaderBytes];
    std::size_t got = 0;
    long total = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        got = std::fread(head, 1, sizeof head, file);
        if (std::fseek(file, 0, SEEK_END) == 0) total = std::ftell(file);
        std::fclose(file);
    }
    return MayDecode(FileType(path), head, got, uint64_t(total > 0 ? total : 0));
}

}  // namespace

DecodedImage::DecodedImage() = default;

DecodedImage::~DecodedImage() {
    if (name_ != 0) ilDeleteImages(1, &name_);
}

// A fresh DevIL image per load; nothing of an earlier load stays readable.
void DecodedImage::StartImage() {
    if (name_ != 0) ilDeleteImages(1, &name_);
    name_ = 0;
    width_ = height_ = 0;
    sourceFormat_ = 0;
    internalFormat_ = 0;
    bytesPerPixel_ = 0;
    pixels_ = nullptr;
    ilGenImages(1, &name_);
    ilBindImage(name_);
}

bool DecodedImage::LoadFile(const char* path) {
    StartImage();
    if (!path) return false;
    const std::string native = platform::NativePath(path);
    if (!FileMayBeDecoded(native)) return false;
    if (!ilLoadImage(native.c_str())) return false;
    return TakeDecoded();
}

bool DecodedImage::LoadMemory(const void* data, uint32_t size, int32_t imageType) {
    StartImage();
    if (!data || size == 0) return false;
    // The content decides an unknown type here rather than inside DevIL, so
    // that the type screened is the type decoded.
    const ILenum type = imageType == IL_TYPE_UNKNOWN ? ilDetermineTypeL(data, size) : ILenum(imageType);
    if (type == IL_TYPE_UNKNOWN || !MayDecode(type, static_cast<const uint8_t*>(data), size, size)) return false;
    if (!ilLoadL(type, data, size)) return false;
    return TakeDecoded();
}

bool DecodedImage::TakeDecoded() {
    PixelLayout layout{};
    const bool bytes = ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE;
    if (!bytes || !LayoutOf(ilGetInteger(IL_IMAGE_FORMAT), layout)) {
        // Grey, grey with alpha, palettes and wider components have no direct
        // upload; RGBA keeps whatever transparency they carried.
        if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) return false;
        layout = {GL_RGBA, GL_RGBA, 4};
    }
    const int width = ilGetInteger(IL_IMAGE_WIDTH);
    const int height = ilGetInteger(IL_IMAGE_HEIGHT);
    const uint8_t* pixels = ilGetData();
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    // Callers read width x height tightly packed pixels. DevIL works out the
    // size of its block in 32 bits, which a hostile header can wrap round to
    // something far smaller than the picture it claims.
    const uint64_t needed = uint64_t(width) * uint64_t(height) * uint64_t(layout.bytesPerPixel);
    const uint64_t held = uint32_t(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
    if (ilGetInteger(IL_IMAGE_BPP) != layout.bytesPerPixel || held < needed) return false;
    width_ = width;
    height_ = height;
    sourceFormat_ = layout.sourceFormat;
    internalFormat_ = layout.internalFormat;
    bytesPerPixel_ = layout.bytesPerPixel;
    pixels_ = pixels;
    return true;
}

}  // namespace velmor

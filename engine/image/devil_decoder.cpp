// The DevIL decoder: the design's decoder and the Linux default. DevIL is
// started on first use, with its origin set so that every image arrives
// bottom row first whatever its file format: the first row then lies at t = 0
// along the bottom edge of what is drawn. Each picture is a DevIL image of its
// own, deleted on release.
#include <IL/il.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "image/image_decoder.h"
#include "image/image_decoding.h"
#include "image/image_types.h"

namespace velmor {

static_assert(image_type::Unknown == IL_TYPE_UNKNOWN && image_type::Bmp == IL_BMP && image_type::Ico == IL_ICO &&
              image_type::Jpeg == IL_JPG && image_type::Pcx == IL_PCX && image_type::Pic == IL_PIC &&
              image_type::Png == IL_PNG && image_type::Pnm == IL_PNM && image_type::Sgi == IL_SGI &&
              image_type::Tga == IL_TGA && image_type::Tiff == IL_TIF && image_type::Wal == IL_WAL && image_type::Gif == IL_GIF &&
              image_type::Dds == IL_DDS && image_type::Psd == IL_PSD && image_type::Hdr == IL_HDR &&
              image_type::Icns == IL_ICNS,
              "the engine's image type ids are DevIL's");

ImageDecoder BuiltImageDecoder() { return ImageDecoder::DevIL; }

namespace decoder {
namespace {

void StartDevIL() {
    static std::once_flag started;
    std::call_once(started, [] {
        ilInit();
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        ilEnable(IL_ORIGIN_SET);
    });
}

// A fresh DevIL image, bound; its name is the picture's owner.
ILuint NewImage() {
    StartDevIL();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    return name;
}

// The DevIL formats that go to OpenGL as they are; anything else is converted.
bool OrderOf(ILint format, PixelOrder& order, int& bytesPerPixel) {
    switch (format) {
    case IL_RGB: order = PixelOrder::Rgb, bytesPerPixel = 3; return true;
    case IL_BGR: order = PixelOrder::Bgr, bytesPerPixel = 3; return true;
    case IL_RGBA: order = PixelOrder::Rgba, bytesPerPixel = 4; return true;
    case IL_BGRA: order = PixelOrder::Bgra, bytesPerPixel = 4; return true;
    default: return false;
    }
}

// Whether every index of the bound colour-indexed image names a colour of its
// palette. DevIL's conversion to RGBA looks each index up unchecked, and a
// TGA may carry a map of 3 colours with 8-bit indices up to 255: the lookup
// then reads far past the palette's block (found by the image fuzz target).
bool IndicesInsidePalette() {
    if (ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE || ilGetInteger(IL_IMAGE_BPP) != 1) return false;
    const ILint colours = ilGetInteger(IL_PALETTE_NUM_COLS);
    const ILubyte* indices = ilGetData();
    const ILint count = ilGetInteger(IL_IMAGE_SIZE_OF_DATA);
    if (indices == nullptr || colours <= 0) return false;
    for (ILint i = 0; i < count; ++i)
        if (indices[i] >= colours) return false;
    return true;
}

// The bound image, as the engine takes it.
bool TakeBound(ILuint name, Picture& picture) {
    PixelOrder order{};
    int bytesPerPixel = 0;
    const bool bytes = ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE;
    if (ilGetInteger(IL_IMAGE_FORMAT) == IL_COLOUR_INDEX && !IndicesInsidePalette()) return false;
    if (!bytes || !OrderOf(ilGetInteger(IL_IMAGE_FORMAT), order, bytesPerPixel)) {
        // Grey, grey with alpha, palettes and wider components have no direct
        // upload; RGBA keeps whatever transparency they carried.
        if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) return false;
        order = PixelOrder::Rgba, bytesPerPixel = 4;
    }
    const int width = ilGetInteger(IL_IMAGE_WIDTH);
    const int height = ilGetInteger(IL_IMAGE_HEIGHT);
    const uint8_t* pixels = ilGetData();
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    // Callers read width x height tightly packed pixels. DevIL works out the
    // size of its block in 32 bits, which a hostile header can wrap round to
    // something far smaller than the picture it claims.
    const uint64_t needed = uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel);
    const uint64_t held = uint32_t(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
    if (ilGetInteger(IL_IMAGE_BPP) != bytesPerPixel || held < needed) return false;
    picture = {width, height, order, bytesPerPixel, pixels, name};
    return true;
}

// Decodes into a new image and keeps it only when it becomes a picture.
template <typename Load>
bool DecodeInto(Picture& picture, Load load) {
    ILuint name = NewImage();
    if (load() && TakeBound(name, picture)) return true;
    ilDeleteImages(1, &name);
    return false;
}

// The type DevIL will decode a file as: the one its extension names, else
// the one its content shows.
ILenum FileType(const std::string& path) {
    StartDevIL();
    const ILenum byName = ilTypeFromExt(path.c_str());
    return byName != IL_TYPE_UNKNOWN ? byName : ilDetermineType(path.c_str());
}

Failure FileMayBeDecoded(const std::string& path) {
    const ILenum type = FileType(path);
    std::vector<uint8_t> head(ScreenedHeaderBytes);
    long total = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return OpenFailure(errno);
    std::size_t got = std::fread(head.data(), 1, head.size(), file);
    bool readable = !std::ferror(file);
    if (std::fseek(file, 0, SEEK_END) == 0) total = std::ftell(file);
    // JPEG, PNG and GIF screening walks the whole file; every other format its header.
    if (readable && ScreensWholeFile(type) && total > long(got) && std::fseek(file, long(got), SEEK_SET) == 0) {
        head.resize(std::size_t(total));
        got += std::fread(head.data() + got, 1, head.size() - got, file);
        readable = !std::ferror(file);
    }
    std::fclose(file);
    if (!readable) return Failure::Unreadable;
    head.resize(got);
    return MayDecode(type, head.data(), head.size(), uint64_t(total > 0 ? total : 0)) ? Failure::None : Failure::Refused;
}

}  // namespace

bool DecodeFile(const std::string& nativePath, Picture& picture, Failure& failure) {
    failure = FileMayBeDecoded(nativePath);
    if (failure != Failure::None) return false;
    if (DecodeInto(picture, [&] { return ilLoadImage(nativePath.c_str()) == IL_TRUE; })) return true;
    failure = Failure::Undecodable;
    return false;
}

bool DecodeMemory(const uint8_t* data, std::size_t size, int32_t typeId, uint64_t maxPixels, Picture& picture) {
    if (size > UINT32_MAX) return false;
    StartDevIL();
    // The content decides an unknown type here rather than inside DevIL, so
    // that the type screened is the type decoded.
    const ILenum type = typeId == image_type::Unknown ? ilDetermineTypeL(data, ILuint(size)) : ILenum(typeId);
    if (type == IL_TYPE_UNKNOWN || !MayDecode(type, data, size, size, maxPixels)) return false;
    return DecodeInto(picture, [&] { return ilLoadL(type, data, ILuint(size)) == IL_TRUE; });
}

void Release(Picture& picture) {
    if (picture.owner != 0) {
        ILuint name = ILuint(picture.owner);
        ilDeleteImages(1, &name);
    }
    picture = {};
}

// DevIL hands out the lowest free image name, so a name that keeps growing
// means images pile up in its table.
bool HoldsNoPicture() {
    static ILuint first = 0;
    StartDevIL();
    ILuint name = 0;
    ilGenImages(1, &name);
    ilDeleteImages(1, &name);
    if (first == 0) first = name;
    return name == first;
}

}  // namespace decoder
}  // namespace velmor

#include "image/image_types.h"

#include "velmor/velmor.h"

namespace velmor::image_type {

static_assert(Unknown == VEL_IMAGE_UNKNOWN && Bmp == VEL_IMAGE_BMP && Png == VEL_IMAGE_PNG && Tga == VEL_IMAGE_TGA,
              "the public image type ids are the engine's");

bool IsAcceptedImageType(int32_t id) {
    if (id == Unknown) return true;
    // 0x0420 (BMP) to 0x0452 (MP3-embedded covers), less the gaps below.
    if (id < 0x0420 || id > 0x0452) return false;
    switch (id) {
    case 0x042F:  // C header: written, never read
    case 0x0433:  // no format
    case 0x0438:  // multi-page PCX
    case 0x043A:  // EXIF
    case 0x0441:  // JPEG 2000
    case 0x0442:  // OpenEXR
    case 0x0443:  // HD Photo
        return false;
    default:
        return true;
    }
}

}  // namespace velmor::image_type

// The image path from memory, as LoadFromMemory and the .pmf reader take it:
// the build's decoder (DevIL or stb_image) recognises the type from the
// content, the engine converts whatever arrives to one of its four byte
// layouts, and the decoded size goes through the power-of-two rounding that
// resampling uses. The first eight bytes are also read as a side pair, so the
// rounding sees the whole int32 range.
#include <sanitizer/asan_interface.h>

#include <cstring>

#include "fuzz_support.h"
#include "image/image_decoding.h"
#include "image/image_types.h"
#include "image/power_of_two.h"

namespace {

using velmor::fuzz::Require;

void CheckRounding(int32_t a, int32_t b) {
    const int32_t side = velmor::NearestPowerOfTwo(a, b);
    const int64_t m = a > b ? a : b;
    // A texture side: a positive power of two that an int32 holds, never more
    // than twice the larger side, and itself for a power of two.
    Require(side > 0 && (side & (side - 1)) == 0);
    if (m >= 1) Require(int64_t(side) <= 2 * m);
    if (velmor::IsPowerOfTwo(int32_t(m))) Require(side == m);
}

void CheckDecoded(const velmor::DecodedImage& image) {
    const int w = image.Width(), h = image.Height(), bpp = image.BytesPerPixel();
    Require(w > 0 && h > 0 && (bpp == 3 || bpp == 4));
    Require(image.Pixels() != nullptr);
    // Every byte an upload of w x h tightly packed rows reads lies inside the
    // decoded image.
    const size_t bytes = size_t(w) * size_t(h) * size_t(bpp);
    Require(__asan_region_is_poisoned(const_cast<uint8_t*>(image.Pixels()), bytes) == nullptr);
    CheckRounding(w, h);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmor::fuzz::StartLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 8) {
        int32_t sides[2];
        std::memcpy(sides, data, sizeof sides);
        CheckRounding(sides[0], sides[1]);
    }

    // Pictures past 2048 x 2048 decode for up to a second each, which would
    // starve the search; the tests cover the screening of large ones.
    constexpr uint64_t FuzzMaxPixels = uint64_t(2048) * 2048;
    {
        velmor::DecodedImage image;
        if (image.LoadMemory(data, uint32_t(size), velmor::image_type::Unknown, FuzzMaxPixels)) CheckDecoded(image);
    }
    velmor::fuzz::RequireNoImageLeft();
    return 0;
}


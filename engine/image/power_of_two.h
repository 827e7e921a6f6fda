// The engine's two power-of-two roundings of a texture side: the nearest one
// on a logarithmic scale, used when an image is resampled for upload, and the
// next one up, the side of the square the motion-blur effect captures. The
// first and IsPowerOfTwo follow the engine's single-precision logarithm, so
// sizes land exactly where they always have.
#pragma once

#include <cstdint>

namespace velmor {

// Whether n equals 2 raised to ceil(log2 n).
bool IsPowerOfTwo(int32_t n);
// The side of the square a w x h image is resampled to: the power of two
// nearest to the larger side on a logarithmic scale (300 -> 256, 363 -> 512).
int32_t NearestPowerOfTwo(int32_t a, int32_t b);
// The smallest power of two not below the larger of a and b, so that one
// texel covers one pixel. Sizes of 0 or less give 1; the result stops at
// 2^30, the largest that an int32 holds.
int32_t NextPowerOfTwo(int32_t a, int32_t b);

}  // namespace velmor

// The power-of-two rounding used when an image is resampled for upload. Both
// follow the engine's single-precision logarithm, so sizes land exactly where
// they always have.
#pragma once

#include <cstdint>

namespace velmor {

// Whether n equals 2 raised to ceil(log2 n).
bool IsPowerOfTwo(int32_t n);
// The side of the square a w x h image is resampled to: the power of two
// nearest to the larger side on a logarithmic scale (300 -> 256, 363 -> 512).
int32_t NearestPowerOfTwo(int32_t a, int32_t b);

}  // namespace velmor

// Screen effects of the context (slots in effects.cpp) and the rounding they
// need.
#pragma once

#include <cstdint>

namespace velmor {

// The smallest power of two not below the larger of a and b: the side of the
// square MotionBlur captures, so one texel covers one pixel. Sizes of 0 or
// less give 1; the result stops at 2^30, the largest that an int32 holds.
int32_t NextPowerOfTwo(int32_t a, int32_t b);

}  // namespace velmor

// Float-to-integer conversion as the engine's numbers expect it: to the
// nearest integer with halves to the even neighbour (the default rounding
// mode), and values beyond int32 (or NaN) giving INT32_MIN, the processor's
// "indefinite integer", instead of undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>

namespace velmor {

inline int32_t RoundToInt32(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
    return int32_t(rounded);
}

}  // namespace velmor

// Float-to-int32 conversion as the engine's numbers expect it. Every helper
// rounds to the nearest integer with halves to the even neighbour (the default
// rounding mode: 10.5 gives 10, 11.5 gives 12); they differ only in what a
// value with no int32 result gives, where a plain conversion would be
// undefined, and each name says which rule it follows.
#pragma once

#include <cmath>
#include <cstdint>

namespace velmor {

// NaN and values beyond int32 give INT32_MIN, the processor's "indefinite
// integer" (what a 32-bit conversion instruction gives for them).
inline int32_t RoundToInt32OrIndefinite(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
    return int32_t(rounded);
}

// Values beyond int32 give the nearer limit, NaN gives 0.
inline int32_t RoundToInt32Clamped(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= double(INT32_MIN)) return INT32_MIN;
    if (rounded >= double(INT32_MAX)) return INT32_MAX;
    return int32_t(rounded);
}

}  // namespace velmor

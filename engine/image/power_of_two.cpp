#include "image/power_of_two.h"

#include <cmath>

namespace velmor {

namespace {
float Log2Single(int32_t n) { return std::log(float(n)) / std::log(2.0f); }
}  // namespace

bool IsPowerOfTwo(int32_t n) {
    if (n < 1) return false;
    const int exponent = int(std::ceil(Log2Single(n)));
    return exponent < 31 && n == (int32_t(1) << exponent);
}

int32_t NearestPowerOfTwo(int32_t a, int32_t b) {
    const int32_t m = a > b ? a : b;
    // Below 1 the logarithm has no finite value; the smallest texture side serves.
    if (m <= 1) return 1;
    const float k = std::ceil(Log2Single(m));
    const double distance = double(k) - std::log(double(m)) / std::log(2.0);
    const float exponent = distance >= 0.5 ? std::floor(Log2Single(m)) : k;
    // 2^31 does not fit the result: the largest side an int32 holds serves.
    if (exponent > 30.0f) return int32_t(1) << 30;
    return int32_t(std::lround(std::pow(2.0, double(exponent))));
}

int32_t NextPowerOfTwo(int32_t a, int32_t b) {
    const int32_t larger = a > b ? a : b;
    int32_t power = 1;
    while (power < larger && power < (int32_t(1) << 30)) power <<= 1;
    return power;
}

}  // namespace velmor

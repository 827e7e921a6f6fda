// The library-wide record and the pseudo-random generator over its state.
#include "core/library.h"

namespace velmor {

Library& library() {
    // Built on first use, so that the start-up routine may run before this
    // file's static objects would have been constructed.
    static Library state;
    return state;
}

namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// xoshiro128** : small, fast, and good enough for effect randomness.
uint32_t NextRandom() {
    uint32_t* s = library().randomState;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}
}  // namespace

void SeedRandom(uint32_t seed) {
    uint32_t* state = library().randomState;
    // splitmix32 spreads one 32-bit seed over the whole state.
    uint32_t z = seed;
    for (int i = 0; i < 4; ++i) {
        z += 0x9E3779B9u;
        uint32_t v = z;
        v = (v ^ (v >> 16)) * 0x85EBCA6Bu;
        v = (v ^ (v >> 13)) * 0xC2B2AE35u;
        state[i] = v ^ (v >> 16);
    }
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t RandomUpTo(uint32_t n) {
    // Rejection sampling without modulo bias: the draws below 2^32 mod (n + 1)
    // are thrown away, so every remainder has the same number of draws behind it.
    const uint64_t span = uint64_t(n) + 1;
    const uint32_t threshold = uint32_t((uint64_t(1) << 32) % span);
    uint32_t draw;
    do {
        draw = NextRandom();
    } while (draw < threshold);
    return uint32_t(draw % span);
}

}  // namespace velmor

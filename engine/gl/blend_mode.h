// The blend mode of a sprite or a particle emitter as OpenGL's blend
// function: one mapping for every draw that takes a blend mode. Enabling and
// disabling GL_BLEND stays with the draws.
#pragma once

#include <cstdint>

namespace velmor {

// Mode 1 adds the source's colour to the background (source alpha, one).
constexpr int32_t AdditiveBlendMode = 1;

// Sets glBlendFunc for `mode`: additive for AdditiveBlendMode, ordinary alpha
// blending (source alpha, one minus source alpha) for every other value.
void SetBlendFunction(int32_t mode);

}  // namespace velmor

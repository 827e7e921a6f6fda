// UpdateAndDraw as one immediate-mode quad per particle, each with its own
// matrix push and pop, blend switch, bind and colour: the plain form of what
// the batched slot draws. Not in the method table; the drawing tests compare
// the slot's frames with it and the benchmark measures the slot against it.
#pragma once

#include <cstdint>

#include "particles/particle_emitter.h"

namespace velmor {

int32_t EmitterUpdateAndDrawPerQuad(ParticleEmitter* self);

}  // namespace velmor

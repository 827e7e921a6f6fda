// One particle's step of UpdateAndDraw, shared by the batched drawing and the
// per-quad drawing kept beside it for comparison.
#pragma once

#include "particles/particle_emitter.h"

namespace velmor {

// Moves and fades the particle in `slot`. Returns it while it is still alive;
// releases it, empties the slot and returns null once its alpha is used up.
Particle* AdvanceParticle(ParticleEmitter* self, int slot);

}  // namespace velmor

// The motion of one particle per UpdateAndDraw call: gravity, velocity, fade,
// retirement. Motion and fading are per call, so the caller's frame rate sets
// the pace of an effect.
#include "particles/particle_motion.h"

#include "core/engine_heap.h"

namespace velmor {

Particle* AdvanceParticle(ParticleEmitter* self, int slot) {
    Particle* particle = self->particles[slot];
    if (!particle) return nullptr;
    particle->vy += particle->gravity;
    particle->x += particle->vx;
    particle->y += particle->vy;
    // Single precision on purpose: a life of 1.0 is drawn in exactly 100 calls.
    particle->alpha -= 0.01f;
    // "Not above 0" rather than "at or below 0", so that a particle born
    // with a NaN life is retired at once instead of living for ever.
    if (!(particle->alpha > 0.0f)) {
        EngineHeap::Release(particle);
        self->particles[slot] = nullptr;
        return nullptr;
    }
    return particle;
}

}  // namespace velmor

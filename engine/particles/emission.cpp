// Birth of particles (slots 4 and 5): the lowest free slot, a random
// whole-degree direction inside the emitter's fan, and the timer that paces
// EmitTimed. At most one particle is born per call.
#include <cmath>
#include <cstdint>

#include "core/engine_heap.h"
#include "core/library.h"
#include "particles/particle_emitter.h"
#include "platform/platform.h"

namespace velmor {
namespace {

// angle - range / 2 + r with r uniform in 0..range: a fan of range + 1 whole
// degrees, the odd degree on the upper side. The halving truncates toward zero.
// A negative range is taken as the fan of its magnitude; used as it stands it
// would ask the generator for a range of nearly 2^32 degrees. The sum is
// formed in 64 bits so that no angle/range pair can overflow.
int64_t RandomDirection(int32_t angle, int32_t angleRange) {
    const int64_t range = angleRange < 0 ? -int64_t(angleRange) : int64_t(angleRange);
    const int64_t r = RandomUpTo(uint32_t(range));
    return int64_t(angle) - range / 2 + r;
}

void GiveBirth(ParticleEmitter* self) {
    int slot = 0;
    while (slot < ParticleSlotsUsed && self->particles[slot]) ++slot;
    if (slot == ParticleSlotsUsed) return;

    auto* particle = static_cast<Particle*>(EngineHeap::Allocate(sizeof(Particle)));
    if (!particle) return;  // out of memory: no particle this time, as with a full table
    particle->x = self->x;
    particle->y = self->y;
    const float degrees = float(RandomDirection(self->angle, self->angleRange));
    // Kept in exactly this single-precision form so that directions match the
    // emitter files and effects made with it; 0 degrees gives 0 radians.
    const float radians = 6.2831855f / (360.0f / degrees);
    particle->vx = std::cos(radians) * self->speed;
    particle->vy = std::sin(radians) * self->speed;
    particle->gravity = self->gravity;
    particle->alpha = self->life;
    self->particles[slot] = particle;
}

// Whether more than emitTime milliseconds have passed since the last timed
// emission. The difference of two tick counts is taken modulo 2^32, so the
// pace survives the counter passing 2^31 and wrapping to 0 (the counter
// wraps every 49.7 days). lastEmitTick 0 means no timed emission yet: the
// first call after creation emits at once, whatever the counter reads.
bool IntervalPassed(const ParticleEmitter* self, uint32_t now) {
    if (self->lastEmitTick == 0) return true;
    const uint32_t elapsed = now - uint32_t(self->lastEmitTick);
    return int64_t(elapsed) > int64_t(self->emitTime);
}

}  // namespace

int32_t EmitterEmitParticle(ParticleEmitter* self) {
    GiveBirth(self);
    return 0;
}

int32_t EmitterEmitTimed(ParticleEmitter* self) {
    if (self->emitting != 1) return 0;
    const uint32_t now = platform::TickCount();
    if (!IntervalPassed(self, now)) return 0;
    // 0 stands for "none yet"; an emission exactly at tick 0 is remembered one
    // millisecond early rather than as none.
    self->lastEmitTick = now != 0 ? int32_t(now) : -1;
    // The timer is reset before the birth, so a full table still starts a new
    // interval.
    GiveBirth(self);
    return 0;
}

}  // namespace velmor

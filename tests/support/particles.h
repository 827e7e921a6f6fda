// Particle emitters in tests: owned through the delete export, and counted.
#pragma once

#include <memory>
#include <vector>

#include "particles/particle_emitter.h"

namespace velmor::test {

struct EmitterDeleter {
    void operator()(ParticleEmitter* emitter) const { velDeleteParticleEmitter(emitter); }
};
using EmitterPtr = std::unique_ptr<ParticleEmitter, EmitterDeleter>;

inline EmitterPtr NewEmitter() { return EmitterPtr(velCreateParticleEmitter()); }

// Live particles, in slot order.
inline std::vector<const Particle*> LiveParticles(const ParticleEmitter& emitter) {
    std::vector<const Particle*> live;
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        if (emitter.particles[slot]) live.push_back(emitter.particles[slot]);
    }
    return live;
}

}  // namespace velmor::test

// Particle emitters in tests: owned through the delete export, and counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "particles/particle_emitter.h"
#include "particles/emitter_file.h"

namespace velmor::test {

struct EmitterDeleter {
    void operator()(ParticleEmitter* emitter) const { velDeleteParticleEmitter(emitter); }
};
using EmitterPtr = std::unique_ptr<ParticleEmitter, EmitterDeleter>;

// The .pmf layout's names, which the emitter tests use unqualified.
using formats::PmfCannotOpen;
using formats::PmfContents;
using formats::PmfNotEmitterFile;
using formats::PmfRead;
using formats::PmfReadResult;
using formats::PmfSettings;

inline EmitterPtr NewEmitter() { return EmitterPtr(velCreateParticleEmitter()); }

// Live particles, in slot order.
inline std::vector<const Particle*> LiveParticles(const ParticleEmitter& emitter) {
    std::vector<const Particle*> live;
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        if (emitter.particles[slot]) live.push_back(emitter.particles[slot]);
    }
    return live;
}

// Every setting a .pmf file carries, compared exactly; `actual` is another
// PmfSettings or an emitter, whose fields bear the same names.
template <class Settings>
void ExpectSameSettings(const Settings& actual, const PmfSettings& expected) {
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
    EXPECT_EQ(actual.zoom, expected.zoom);
    EXPECT_EQ(int(actual.blendMode), int(expected.blendMode));
    EXPECT_EQ(actual.angle, expected.angle);
    EXPECT_EQ(actual.angleRange, expected.angleRange);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.gravity, expected.gravity);
    EXPECT_EQ(actual.emitTime, expected.emitTime);
    EXPECT_EQ(actual.life, expected.life);
}

}  // namespace velmor::test

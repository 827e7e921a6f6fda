/*
 * Fills the ParticleEmitter method table with its slot functions, in slot order from Init to
 * SetEmitTime.
 */
#include "particles/particle_emitter.h"

namespace velmor {

// The table starts null; nothing in this file sets it.
const ParticleEmitterMethods* ParticleEmitterTable = nullptr;

void FillParticleEmitterMethods(ParticleEmitterMethods& t) {
    t.Init = EmitterInit;
    t.Free = EmitterFree;
    t.Setup = EmitterSetup;
    t.LoadFromFile = EmitterLoadFromFile;
    t.EmitParticle = EmitterEmitParticle;
    t.EmitTimed = EmitterEmitTimed;
    t.UpdateAndDraw = EmitterUpdateAndDraw;
    t.SetPositionX = EmitterSetPositionX;
    t.SetPositionY = EmitterSetPositionY;
    t.SetZoom = EmitterSetZoom;
    t.SetSpeed = EmitterSetSpeed;
    t.SetGravity = EmitterSetGravity;
    t.SetLife = EmitterSetLife;
    t.SetBlendMode = EmitterSetBlendMode;
    t.SetQuality = EmitterSetQuality;
    t.SetColor = EmitterSetColor;
    t.SetAngle = EmitterSetAngle;
    t.SetAngleRange = EmitterSetAngleRange;
    t.SetEmitTime = EmitterSetEmitTime;
}

// Adding or removing a slot breaks the build here until the count is updated, which catches a
// table whose layout changed.
static_assert(sizeof(ParticleEmitterMethods) == 19 * sizeof(void*), "ParticleEmitter has 19 slots");

}  // namespace velmor

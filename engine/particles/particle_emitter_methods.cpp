#include "particles/particle_emitter.h"

namespace velmor {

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

static_assert(sizeof(ParticleEmitterMethods) == 19 * sizeof(void*), "ParticleEmitter has 19 slots");

// Not built yet: these slots exist and answer 0 until their code lands.
int32_t EmitterSetup(ParticleEmitter*, const char*, int32_t, float, int32_t, int32_t, int32_t, int32_t, int32_t, float,
                     float, float, float) {
    return 0;
}
int32_t EmitterLoadFromFile(ParticleEmitter*, const char*) { return 0; }

}  // namespace velmor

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
int32_t EmitterInit(ParticleEmitter*) { return 0; }
int32_t EmitterFree(ParticleEmitter*) { return 0; }
int32_t EmitterSetup(ParticleEmitter*, const char*, int32_t, float, int32_t, int32_t, int32_t, int32_t, int32_t, float,
                     float, float, float) {
    return 0;
}
int32_t EmitterLoadFromFile(ParticleEmitter*, const char*) { return 0; }
int32_t EmitterEmitParticle(ParticleEmitter*) { return 0; }
int32_t EmitterEmitTimed(ParticleEmitter*) { return 0; }
int32_t EmitterUpdateAndDraw(ParticleEmitter*) { return 0; }
int32_t EmitterSetPositionX(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetPositionY(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetZoom(ParticleEmitter*, float) { return 0; }
int32_t EmitterSetSpeed(ParticleEmitter*, float) { return 0; }
int32_t EmitterSetGravity(ParticleEmitter*, float) { return 0; }
int32_t EmitterSetLife(ParticleEmitter*, float) { return 0; }
int32_t EmitterSetBlendMode(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetQuality(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetColor(ParticleEmitter*, float, float, float) { return 0; }
int32_t EmitterSetAngle(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetAngleRange(ParticleEmitter*, int32_t) { return 0; }
int32_t EmitterSetEmitTime(ParticleEmitter*, int32_t) { return 0; }

}  // namespace velmor

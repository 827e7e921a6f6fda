// `ParticleEmitter`: a fixed table of textured particles sprayed in a fan. Its
// record, the `Particle` record, the method table and the slot functions.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

struct Particle {
    float x, y;
    float alpha;
    float vx, vy;
    float gravity;
};

// Slots declared in the table; only the first ParticleSlotsUsed are used.
constexpr int ParticleTableSize = 10000;
constexpr int ParticleSlotsUsed = 5001;

struct ParticleEmitter {
    const ParticleEmitterMethods* methods;
    float x;
    float y;
    uint32_t texture;
    float speed;
    int32_t angle;
    int32_t angleRange;
    float gravity;
    float zoom;
    float life;
    Particle* particles[ParticleTableSize];
    float textureWidth;
    float textureHeight;
    int32_t blendMode;
    float red, green, blue;
    int32_t emitTime;
    int32_t lastEmitTick;
    int32_t emitting;
};

namespace velmor {

extern const ParticleEmitterMethods* ParticleEmitterTable;
void FillParticleEmitterMethods(ParticleEmitterMethods& table);

int32_t EmitterInit(ParticleEmitter* self);
int32_t EmitterFree(ParticleEmitter* self);
int32_t EmitterSetup(ParticleEmitter* self, const char* imageFile, int32_t emitting, float zoom, int32_t blendMode,
                     int32_t x, int32_t y, int32_t angle, int32_t angleRange, float speed, float gravity,
                     float emitTime, float life);
int32_t EmitterLoadFromFile(ParticleEmitter* self, const char* file);
int32_t EmitterEmitParticle(ParticleEmitter* self);
int32_t EmitterEmitTimed(ParticleEmitter* self);
int32_t EmitterUpdateAndDraw(ParticleEmitter* self);
int32_t EmitterSetPositionX(ParticleEmitter* self, int32_t x);
int32_t EmitterSetPositionY(ParticleEmitter* self, int32_t y);
int32_t EmitterSetZoom(ParticleEmitter* self, float zoom);
int32_t EmitterSetSpeed(ParticleEmitter* self, float speed);
int32_t EmitterSetGravity(ParticleEmitter* self, float gravity);
int32_t EmitterSetLife(ParticleEmitter* self, float life);
int32_t EmitterSetBlendMode(ParticleEmitter* self, int32_t mode);
int32_t EmitterSetQuality(ParticleEmitter* self, int32_t quality);
int32_t EmitterSetColor(ParticleEmitter* self, float red, float green, float blue);
int32_t EmitterSetAngle(ParticleEmitter* self, int32_t degrees);
int32_t EmitterSetAngleRange(ParticleEmitter* self, int32_t degrees);
int32_t EmitterSetEmitTime(ParticleEmitter* self, int32_t milliseconds);

class DecodedImage;
// Deletes the emitter's texture, if any, and uploads `image` at its own size
// as the new one; the loaders' common last step.
void ReplaceEmitterTexture(ParticleEmitter* self, const DecodedImage& image);

}  // namespace velmor

// The plain setters of a ParticleEmitter (slots 7 to 13 and 15 to 18). They
// make no OpenGL call and only store their field, so the editor may call them
// from its interface thread while the preview thread draws. Arguments are
// stored as given.
#include "particles/particle_emitter.h"

namespace velmor {

int32_t EmitterSetPositionX(ParticleEmitter* self, int32_t x) {
    self->x = float(x);
    return 0;
}

int32_t EmitterSetPositionY(ParticleEmitter* self, int32_t y) {
    self->y = float(y);
    return 0;
}

int32_t EmitterSetZoom(ParticleEmitter* self, float zoom) {
    self->zoom = zoom;
    return 0;
}

int32_t EmitterSetSpeed(ParticleEmitter* self, float speed) {
    self->speed = speed;
    return 0;
}

// Only particles born from now on fall with the new value.
int32_t EmitterSetGravity(ParticleEmitter* self, float gravity) {
    self->gravity = gravity;
    return 0;
}

int32_t EmitterSetLife(ParticleEmitter* self, float life) {
    self->life = life;
    return 0;
}

int32_t EmitterSetBlendMode(ParticleEmitter* self, int32_t mode) {
    self->blendMode = mode;
    return 0;
}

int32_t EmitterSetColor(ParticleEmitter* self, float red, float green, float blue) {
    self->red = red;
    self->green = green;
    self->blue = blue;
    return 0;
}

int32_t EmitterSetAngle(ParticleEmitter* self, int32_t degrees) {
    self->angle = degrees;
    return 0;
}

int32_t EmitterSetAngleRange(ParticleEmitter* self, int32_t degrees) {
    self->angleRange = degrees;
    return 0;
}

int32_t EmitterSetEmitTime(ParticleEmitter* self, int32_t milliseconds) {
    self->emitTime = milliseconds;
    return 0;
}

}  // namespace velmor

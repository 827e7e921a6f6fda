// UpdateAndDraw (slot 6): moves, fades, retires and draws every live particle
// in slot order, one immediate-mode quad each. Motion and fading are per call,
// so the caller's frame rate sets the pace of an effect.
#include <GL/gl.h>

#include "context/engine_heap.h"
#include "context/unit_quad.h"
#include "particles/particle_emitter.h"

namespace velmor {
namespace {

// The particle's position is the lower-left corner of an unrotated quad of
// the texture's size times the zoom. Colour, zoom, texture and blend mode
// come from the emitter at every draw, so changing them acts on all live
// particles at once.
void DrawParticle(const ParticleEmitter& emitter, const Particle& particle) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    glColor4f(emitter.red, emitter.green, emitter.blue, particle.alpha);
    glTranslatef(particle.x, particle.y, 0.0f);
    glScalef(emitter.textureWidth * emitter.zoom, emitter.textureHeight * emitter.zoom, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, emitter.blendMode == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    DrawUnitQuad();
    glDisable(GL_BLEND);
    glPopMatrix();
}

}  // namespace

int32_t EmitterUpdateAndDraw(ParticleEmitter* self) {
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        Particle* particle = self->particles[slot];
        if (!particle) continue;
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
            continue;
        }
        DrawParticle(*self, *particle);
    }
    return 0;
}

}  // namespace velmor

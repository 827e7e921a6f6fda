// UpdateAndDraw (slot 6): moves, fades and retires every live particle in slot
// order and draws the survivors as one batch of quads, one primitive for the
// whole call. The particle's position is the lower-left corner of an
// unrotated quad of the texture's size times the zoom; colour, zoom, texture
// and blend mode come from the emitter at every call, so changing them acts on
// all live particles at once.
#include "gl/blend_mode.h"
#include "gl/gl.h"
#include "particles/particle_motion.h"

namespace velmor {
namespace {

// The state every particle shares, set once, when the first survivor is
// found: a call that draws nothing makes no OpenGL call at all.
void BeginBatch(const ParticleEmitter& emitter) {
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    SetBlendFunction(emitter.blendMode);
    glBegin(GL_QUADS);
}

// The corners in the order of the unit quad, clockwise on screen as the
// context's culling of front faces requires; the colour carries the
// particle's alpha and stays the current colour after the batch.
void AddParticle(const ParticleEmitter& emitter, const Particle& particle, float width, float height) {
    const float left = particle.x, bottom = particle.y;
    const float right = left + width, top = bottom + height;
    glColor4f(emitter.red, emitter.green, emitter.blue, particle.alpha);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, bottom);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(left, top);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(right, top);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(right, bottom);
}

}  // namespace

int32_t EmitterUpdateAndDraw(ParticleEmitter* self) {
    const float width = self->textureWidth * self->zoom, height = self->textureHeight * self->zoom;
    bool drawing = false;
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        const Particle* particle = AdvanceParticle(self, slot);
        if (!particle) continue;
        if (!drawing) {
            BeginBatch(*self);
            drawing = true;
        }
        AddParticle(*self, *particle, width, height);
    }
    if (drawing) {
        glEnd();
        glDisable(GL_BLEND);
    }
    return 0;
}

}  // namespace velmor

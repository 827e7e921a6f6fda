// UpdateAndDraw drawn the long way: every particle its own quad under its own
// modelview transform, with the blend switch, bind and colour repeated. The
// batched slot must put the same pixels on the screen and leave the same state.
#include "gl/blend_mode.h"
#include "gl/gl.h"
#include "gl/unit_quad.h"
#include "particles/particle_motion.h"
#include "particles/per_quad_drawing.h"

namespace velmor {
namespace {

void DrawParticle(const ParticleEmitter& emitter, const Particle& particle) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, emitter.texture);
    glColor4f(emitter.red, emitter.green, emitter.blue, particle.alpha);
    glTranslatef(particle.x, particle.y, 0.0f);
    glScalef(emitter.textureWidth * emitter.zoom, emitter.textureHeight * emitter.zoom, 0.0f);
    SetBlendFunction(emitter.blendMode);
    DrawUnitQuad();
    glDisable(GL_BLEND);
    glPopMatrix();
}

}  // namespace

int32_t EmitterUpdateAndDrawPerQuad(ParticleEmitter* self) {
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        if (const Particle* particle = AdvanceParticle(self, slot)) DrawParticle(*self, *particle);
    }
    return 0;
}

}  // namespace velmor

// Creation and deletion of a ParticleEmitter (slots 0 and 1): the emitter owns
// every live particle record and its texture, and gives both back in Free.
#include "gl/gl.h"
#include "core/engine_heap.h"
#include "particles/particle_emitter.h"

namespace velmor {

int32_t EmitterInit(ParticleEmitter* self) {
    self->red = self->green = self->blue = 1.0f;
    self->emitting = 1;
    return 0;
}

int32_t EmitterFree(ParticleEmitter* self) {
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
        EngineHeap::Release(self->particles[slot]);
        self->particles[slot] = nullptr;
    }
    if (self->texture != 0) {
        const GLuint name = self->texture;
        glDeleteTextures(1, &name);
        self->texture = 0;
    }
    return 0;
}

}  // namespace velmor

// The emitter's texture: replacing it with a decoded image, and its filter
// (SetQuality, slot 14). Unlike a sprite's texture it keeps the image's own
// size, takes no mask colour and has no mipmaps.
#include "gl/gl.h"
#include "particles/particle_emitter.h"
#include "image/image_decoding.h"
#include "gl/pixel_store.h"
#include "gl/textures.h"

namespace velmor {
void ReplaceEmitterTexture(ParticleEmitter* self, const DecodedImage& image) {
    if (self->texture != 0) {
        const GLuint old = self->texture;
        glDeleteTextures(1, &old);
    }
    self->texture = CreateLinearTexture();
    {
        const ScopedPixelAlignment alignment;
        // Bottom row first, so the image's first row runs along the bottom edge of each quad.
        glTexImage2D(GL_TEXTURE_2D, 0, image.InternalFormat(), image.Width(), image.Height(), 0,
                     image.SourceFormat(), GL_UNSIGNED_BYTE, image.Pixels());
    }
    self->textureWidth = float(image.Width());
    self->textureHeight = float(image.Height());
}

int32_t EmitterSetQuality(ParticleEmitter* self, int32_t quality) {
    SetTextureFilter(self->texture, quality);
    return 0;
}

}  // namespace velmor

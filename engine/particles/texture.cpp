// The emitter's texture: replacing it with a decoded image, and its filter
// (SetQuality, slot 14). Unlike a sprite's texture it keeps the image's own
// size, takes no mask colour and has no mipmaps.
#include <GL/gl.h>

#include "particles/particle_emitter.h"
#include "texture/image_decoding.h"

namespace velmor {
namespace {

// Rows of three-byte pixels are not 4-byte aligned in general.
class UnpackAlignmentOne {
public:
    UnpackAlignmentOne() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~UnpackAlignmentOne() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }
    UnpackAlignmentOne(const UnpackAlignmentOne&) = delete;
    UnpackAlignmentOne& operator=(const UnpackAlignmentOne&) = delete;

private:
    GLint previous_ = 4;
};

}  // namespace

void ReplaceEmitterTexture(ParticleEmitter* self, const DecodedImage& image) {
    if (self->texture != 0) {
        const GLuint old = self->texture;
        glDeleteTextures(1, &old);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    self->texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    {
        UnpackAlignmentOne alignment;
        // Bottom row first, so the image's first row runs along the bottom edge of each quad.
        glTexImage2D(GL_TEXTURE_2D, 0, image.InternalFormat(), image.Width(), image.Height(), 0,
                     image.SourceFormat(), GL_UNSIGNED_BYTE, image.Pixels());
    }
    self->textureWidth = float(image.Width());
    self->textureHeight = float(image.Height());
}

int32_t EmitterSetQuality(ParticleEmitter* self, int32_t quality) {
    const GLint filter = quality == 1 ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, self->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return 0;
}

}  // namespace velmor

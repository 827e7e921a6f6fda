// Texture filtering: smooth (linear) or blocky (nearest) sampling.
#include <GL/gl.h>

#include "sprite/sprite.h"

namespace velmor {

int32_t SpriteSetQuality(Sprite* self, int32_t quality) {
    const GLint filter = quality == 1 ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, self->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return 0;
}

}  // namespace velmor

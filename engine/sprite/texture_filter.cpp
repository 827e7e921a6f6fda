#include "sprite/texture_filter.h"

#include <GL/gl.h>

#include "sprite/sprite.h"

namespace velmor {

void SetTextureFilter(uint32_t texture, int32_t quality) {
    const GLint filter = quality == 1 ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

int32_t SpriteSetQuality(Sprite* self, int32_t quality) {
    SetTextureFilter(self->texture, quality);
    return 0;
}

}  // namespace velmor

/*
 * Creates texture names in the engine's starting state and switches their filtering. Both calls
 * leave the named texture bound to GL_TEXTURE_2D for the caller's next calls.
 */
#include "gl/textures.h"

#include "gl/gl.h"

namespace velmor {

uint32_t CreateLinearTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

void SetTextureFilter(uint32_t texture, int32_t quality) {
    // Only 1 means linear; 0, 2 and -1 all take the nearest texel.
    const GLint filter = quality == 1 ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace velmor

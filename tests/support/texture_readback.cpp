/*
 * Reads the level-0 size, alpha depth, filters and RGBA texels of a texture in the current OpenGL
 * context. DescribeTexture leaves the texture bound, and glGetTexImage depends on that.
 */
#include "support/texture_readback.h"

#include <GL/gl.h>

namespace velmor::test {

TextureLevel DescribeTexture(uint32_t name) {
    TextureLevel level;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &level.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &level.alphaBits);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &level.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &level.magFilter);
    return level;
}

std::vector<uint8_t> ReadTexture(uint32_t name) {
    const TextureLevel level = DescribeTexture(name);
    std::vector<uint8_t> texels(size_t(level.width) * size_t(level.height) * 4);
    GLint previous = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previous);
    // Alignment 1 keeps rows tight to fit the buffer. With an alignment of 8, a 3-texel row of 12
    // bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previous);
    return texels;
}

Rgba TexelAt(const std::vector<uint8_t>& texels, int width, int x, int y) {
    // For example, (1, 2) in a 4-wide level starts at byte 36. at() throws for an index past the
    // end.
    const uint8_t* p = &texels.at((size_t(y) * width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace velmor::test

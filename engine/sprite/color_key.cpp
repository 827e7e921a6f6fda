// Colour keying: every texel of one exact colour gets a chosen alpha. Keys
// accumulate, because each pass starts from the texture as it now is.
#include "gl/gl.h"
#include "sprite/sprite.h"
#include "core/heap_buffer.h"
#include "gl/pixel_store.h"

namespace velmor {

int32_t SpriteSetMaskColor(Sprite* self, int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    const uint8_t r = uint8_t(red & 0xFF), g = uint8_t(green & 0xFF), b = uint8_t(blue & 0xFF);
    const uint8_t keyAlpha = uint8_t(alpha & 0xFF);
    glBindTexture(GL_TEXTURE_2D, self->texture);
    const bool hadAlpha = self->hasAlpha != 0;
    self->hasAlpha = 1;

    // The read-back fills the texture's real level 0, which is larger than the
    // sprite's recorded size when the name came from another sprite.
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0) return 0;
    const size_t n = size_t(width) * size_t(height);
    const size_t inStride = hadAlpha ? 4 : 3;

    HeapBuffer input(n * inStride), output(n * 4);
    if (!input.data() || !output.data()) return 0;
    const ScopedPixelAlignment alignment;
    glGetTexImage(GL_TEXTURE_2D, 0, hadAlpha ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, input.data());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* in = input.data() + i * inStride;
        uint8_t* out = output.data() + i * 4;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        const bool keyed = in[2] == r && in[1] == g && in[0] == b;
        out[3] = keyed ? keyAlpha : (hadAlpha ? in[3] : uint8_t(255));
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, output.data());
    return 0;
}

}  // namespace velmor

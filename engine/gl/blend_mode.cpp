/*
 * Maps a blend mode to glBlendFunc: additive, or ordinary alpha blending.
 */
#include "gl/blend_mode.h"

#include "gl/gl.h"

namespace velmor {

void SetBlendFunction(int32_t mode) {
    glBlendFunc(GL_SRC_ALPHA, mode == AdditiveBlendMode ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace velmor

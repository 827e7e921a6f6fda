// The engine's pixel buffers hold tightly packed rows. OpenGL's default
// 4-byte row alignment would read and write past the end of rows of 3-byte
// pixels whose length is not a multiple of four, so every transfer of such
// rows runs inside this guard, which puts back the host's own setting.
#pragma once

#include "gl/gl.h"

namespace velmor {

class ScopedPixelAlignment {
public:
    ScopedPixelAlignment() {
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~ScopedPixelAlignment() {
        glPixelStorei(GL_PACK_ALIGNMENT, pack_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack_);
    }
    ScopedPixelAlignment(const ScopedPixelAlignment&) = delete;
    ScopedPixelAlignment& operator=(const ScopedPixelAlignment&) = delete;

private:
    GLint pack_ = 4, unpack_ = 4;
};

}  // namespace velmor

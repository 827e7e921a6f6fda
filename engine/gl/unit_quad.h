// The one primitive every textured draw sends: the unit square under the
// current modelview transform, clockwise on screen as the context's culling of
// front faces requires, its texture coordinates the vertex coordinates shifted
// by (s, t). Callers set the matrix, texture, colour and blending around it.
#pragma once

#include "gl/gl.h"

namespace velmor {

inline void DrawUnitQuad(float s = 0.0f, float t = 0.0f) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f + s, 0.0f + t);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glTexCoord2f(0.0f + s, 1.0f + t);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f + s, 1.0f + t);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f + s, 0.0f + t);
    glVertex3f(1.0f, 0.0f, 0.0f);
    glEnd();
}

}  // namespace velmor

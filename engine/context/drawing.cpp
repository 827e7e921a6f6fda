// Screen-level drawing helpers of the context: text with a Font's display
// lists and filled rectangles (Vel slots 8 and 25).
#include <cstring>

#include "gl/gl.h"
#include "gl/unit_quad.h"
#include "context/vel.h"

namespace velmor {

int32_t VelDrawText(Vel*, const char* text, int32_t x, int32_t y, float red, float green, float blue,
                    int32_t listBase) {
    if (!text || text[0] == '\0') return 0;
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glColor3f(red, green, blue);
    // A raster position outside the viewport is invalid and would drop every
    // bitmap after it: start at a valid one and move there with an empty bitmap.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glRasterPos2f(float(x), float(y));
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) {
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
        glRasterPos2f(0.0f, 0.0f);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        // Window coordinates of the wanted position under the current transform.
        GLdouble modelview[16], projection[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        double in[4] = {double(x), double(y), 0.0, 1.0}, eye[4], clip[4];
        for (int r = 0; r < 4; ++r) {
            eye[r] = modelview[r] * in[0] + modelview[4 + r] * in[1] + modelview[8 + r] * in[2] + modelview[12 + r] * in[3];
        }
        for (int r = 0; r < 4; ++r) {
            clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                      projection[12 + r] * eye[3];
        }
        const double w = clip[3] != 0.0 ? clip[3] : 1.0;
        const double windowX = viewport[0] + (clip[0] / w + 1.0) * 0.5 * viewport[2];
        const double windowY = viewport[1] + (clip[1] / w + 1.0) * 0.5 * viewport[3];
        glBitmap(0, 0, 0.0f, 0.0f, float(windowX - viewport[0]), float(windowY - viewport[1]), nullptr);
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(GLuint(listBase - 32));
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    glPopMatrix();
    glEnable(GL_TEXTURE_2D);
    return 0;
}

int32_t VelDrawRect(Vel*, int32_t x, int32_t y, int32_t width, int32_t height, float red, float green, float blue,
                    float alpha) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    glTranslatef(float(x), float(y), 0.0f);
    glScalef(float(width), float(height), 0.0f);
    DrawUnitQuad();
    glPopMatrix();
    return 0;
}

}  // namespace velmor

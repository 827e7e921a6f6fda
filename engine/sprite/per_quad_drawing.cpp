// Draw and DrawFrame the long way round: the sprite's placement and its
// texture window built as matrices on the OpenGL stacks for every draw. The
// slots compute the same corners themselves; this form stays as the measure
// of what they must draw and of the state they must leave.
#include "gl/blend_mode.h"
#include "gl/gl.h"
#include "gl/unit_quad.h"
#include "sprite/per_quad_drawing.h"
#include "sprite/sprite_geometry.h"

namespace velmor {
namespace {

void PushScrolledTextureMatrix(const Sprite* self) {
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glTranslatef(Ratio(self->scrollX, self->width), Ratio(self->scrollY, self->height), 0.0f);
}

// The quad w x h (before zoom) at the sprite's position, rotated clockwise
// about its centre; pops the texture matrix pushed before it.
void DrawQuad(const Sprite* self, float w, float h) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_BLEND);

    const float width = w * self->zoom, height = h * self->zoom;
    glTranslatef(self->x + width / 2.0f, self->y + height / 2.0f, 0.0f);
    glRotatef(-self->rotation, 0.0f, 0.0f, 1.0f);
    glTranslatef(-width / 2.0f, -height / 2.0f, 0.0f);
    glScalef(width, height, 0.0f);

    glBindTexture(GL_TEXTURE_2D, self->texture);
    SetBlendFunction(self->blendMode);
    glColor4f(self->red, self->green, self->blue, self->alpha);

    DrawUnitQuad();

    glDisable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
}

}  // namespace

int32_t SpriteDrawPerQuad(Sprite* self, int32_t x, int32_t y) {
    RememberDraw(self, x, y);
    PushScrolledTextureMatrix(self);
    DrawQuad(self, self->width, self->height);
    return 0;
}

int32_t SpriteDrawFramePerQuad(Sprite* self, int32_t x, int32_t y, int32_t column, int32_t row) {
    RememberFrameDraw(self, x, y, column, row);
    PushScrolledTextureMatrix(self);
    const float cellS = Ratio(self->frameWidth, self->width), cellT = Ratio(self->frameHeight, self->height);
    glTranslatef(cellS * float(column), cellT * float(row), 0.0f);
    glScalef(cellS, cellT, 0.0f);
    DrawQuad(self, self->frameWidth, self->frameHeight);
    return 0;
}

}  // namespace velmor

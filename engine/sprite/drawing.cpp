// Drawing a sprite: the whole image (Draw) or one cell of its frame grid
// (DrawFrame), as one blended, tinted quad whose corners and texture
// coordinates are worked out here, so that a draw touches no matrix. The quad
// goes through the host's current modelview and texture matrices unchanged
// (a host may move the modelview between frames itself). Both leave the
// matrix mode at GL_TEXTURE, as every drawing operation selects the mode it
// needs first.
#include <cmath>

#include "gl/blend_mode.h"
#include "gl/gl.h"
#include "sprite/sprite.h"
#include "sprite/sprite_geometry.h"

namespace velmor {
namespace {

// The part of the texture the quad shows: s from s0 to s0 + spanS, t likewise.
struct TextureWindow {
    float s0, t0, spanS, spanT;
};

TextureWindow ScrolledWindow(const Sprite* self) {
    return {Ratio(self->scrollX, self->width), Ratio(self->scrollY, self->height), 1.0f, 1.0f};
}

// The quad w x h (before zoom) at the sprite's position, rotated clockwise
// about its centre by `rotation` degrees. The placement is worked out in
// single precision in the order OpenGL composes the same transform on its
// matrix stack (translate to the centre, rotate, translate back, scale the
// unit square), so that its figures are the very ones that stack would hold.
void DrawQuad(const Sprite* self, float w, float h, const TextureWindow& window) {
    const float width = w * self->zoom, height = h * self->zoom;
    const float centreX = self->x + width / 2.0f, centreY = self->y + height / 2.0f;
    const double radians = double(-self->rotation) * M_PI / 180.0;
    const float s = std::sin(float(radians)), c = std::cos(float(radians));
    const float halfX = -width / 2.0f, halfY = -height / 2.0f;
    // Columns of the placement: where the unit square's x and y axes go, and its origin.
    const float axisXx = c * width, axisXy = s * width;
    const float axisYx = -s * height, axisYy = c * height;
    const float originX = c * halfX + -s * halfY + centreX;
    const float originY = s * halfX + c * halfY + centreY;

    const float s1 = window.spanS + window.s0, t1 = window.spanT + window.t0;

    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, self->texture);
    SetBlendFunction(self->blendMode);
    glColor4f(self->red, self->green, self->blue, self->alpha);

    // (0, 0), (0, 1), (1, 1), (1, 0) of the unit square: clockwise on screen,
    // as the context's culling of front faces requires.
    glBegin(GL_QUADS);
    glTexCoord2f(window.s0, window.t0);
    glVertex2f(originX, originY);
    glTexCoord2f(window.s0, t1);
    glVertex2f(axisYx + originX, axisYy + originY);
    glTexCoord2f(s1, t1);
    glVertex2f(axisXx + axisYx + originX, axisXy + axisYy + originY);
    glTexCoord2f(s1, window.t0);
    glVertex2f(axisXx + originX, axisXy + originY);
    glEnd();
    // The current texture coordinate a unit-square draw leaves behind.
    glTexCoord2f(1.0f, 0.0f);

    glDisable(GL_BLEND);
    glMatrixMode(GL_TEXTURE);
}

}  // namespace

int32_t SpriteDraw(Sprite* self, int32_t x, int32_t y) {
    RememberDraw(self, x, y);
    DrawQuad(self, self->width, self->height, ScrolledWindow(self));
    return 0;
}

// Columns and rows past the image's edge wrap through the repeating texture,
// and a frame larger than the image tiles it.
int32_t SpriteDrawFrame(Sprite* self, int32_t x, int32_t y, int32_t column, int32_t row) {
    RememberFrameDraw(self, x, y, column, row);
    TextureWindow window = ScrolledWindow(self);
    window.spanS = Ratio(self->frameWidth, self->width);
    window.spanT = Ratio(self->frameHeight, self->height);
    window.s0 = window.spanS * float(column) + window.s0;
    window.t0 = window.spanT * float(row) + window.t0;
    DrawQuad(self, self->frameWidth, self->frameHeight, window);
    return 0;
}

}  // namespace velmor

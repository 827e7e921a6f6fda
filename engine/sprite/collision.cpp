// Collision tests between two sprites (Collide, PixelCollide) and filling a
// sprite's texture from the frame buffer (CreateTexture, CaptureScreen).
// Both tests use the positions of each sprite's last draw, so a host draws
// first and tests afterwards in the same frame. The other sprite is reached
// only through its method table.
#include "gl/gl.h"
#include "gl/textures.h"
#include "core/library.h"
#include "sprite/sprite.h"

namespace velmor {
namespace {

// The one query object PixelCollide counts with, named once for the process.
// A context opened later takes the same name: a name that was never generated
// in a context becomes a query object there on its first begin.
uint32_t CollisionQuery() {
    Library& state = library();
    if (!state.collisionQueryNamed) {
        state.extensions.genQueries(1, &state.collisionQuery);
        state.collisionQueryNamed = true;
    }
    return state.collisionQuery;
}

// Redraws a sprite where, and as, it was last drawn.
void DrawAgain(Sprite* sprite, int32_t x, int32_t y) {
    const SpriteMethods* m = sprite->methods;
    if (m->HasFrames(sprite)) {
        m->DrawFrame(sprite, x, y, m->GetFrameColumn(sprite), m->GetFrameRow(sprite));
    } else {
        m->Draw(sprite, x, y);
    }
}

}  // namespace

int32_t SpriteCollide(Sprite* self, Sprite* other) {
    // Unzoomed, unrotated image rectangles; closed intervals, so a shared
    // edge counts as contact.
    const float ax = self->x, ay = self->y, aw = self->width, ah = self->height;
    const SpriteMethods* m = other->methods;
    const float bx = float(m->GetPositionX(other)), by = float(m->GetPositionY(other));
    const float bw = float(m->GetWidth(other)), bh = float(m->GetHeight(other));
    const bool xOverlap = (bx <= ax && ax <= bx + bw) || (ax <= bx && bx <= ax + aw);
    const bool yOverlap = (by <= ay && ay <= by + bh) || (ay <= by && by <= ay + ah);
    return (xOverlap && yOverlap) ? 1 : 0;
}

int32_t SpritePixelCollide(Sprite* self, Sprite* other) {
    // Without occlusion queries there is nothing to count with: the rectangle
    // test is the best answer left.
    if (!library().extensions.hasOcclusionQuery) return self->methods->Collide(self, other);

    const int32_t ax = self->methods->GetPositionX(self), ay = self->methods->GetPositionY(self);
    const int32_t bx = other->methods->GetPositionX(other), by = other->methods->GetPositionY(other);

    // This sprite's visible fragments (the alpha test drops transparent ones)
    // mark the stencil buffer; nothing reaches the colour buffer.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawAgain(self, ax, ay);

    // The other sprite's fragments that land on the mark are counted.
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const ExtensionEntryPoints& queries = library().extensions;
    const uint32_t query = CollisionQuery();
    queries.beginQuery(GL_SAMPLES_PASSED, query);
    DrawAgain(other, bx, by);
    queries.endQuery(GL_SAMPLES_PASSED);
    uint32_t samples = 0;
    queries.getQueryObjectuiv(query, GL_QUERY_RESULT, &samples);

    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return int32_t(samples);
}

int32_t SpriteCreateTexture(Sprite* self, int32_t width, int32_t height) {
    self->width = float(width);
    self->height = float(height);
    // A new name; the old one may be shared with other sprites (SetTexture),
    // so it is left alone.
    self->texture = CreateLinearTexture();
    return 0;
}

int32_t SpriteCaptureScreen(Sprite* self, int32_t x, int32_t y, int32_t width, int32_t height) {
    glBindTexture(GL_TEXTURE_2D, self->texture);
    // RGB: the copy is opaque wherever it is drawn. The drawn size stays the
    // one CreateTexture gave.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, x, y, width, height, 0);
    return 0;
}

}  // namespace velmor

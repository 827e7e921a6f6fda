// A sprite's start and end: the defaults every new sprite draws with, and the
// release of its texture name.
#include "gl/gl.h"
#include "sprite/sprite.h"

namespace velmor {

int32_t SpriteInit(Sprite* self) {
    self->rotation = 0.0f;
    self->alpha = 1.0f;
    self->blendMode = 0;
    self->texture = 0;
    self->width = self->height = 0.0f;
    self->x = self->y = 0.0f;
    self->zoom = 1.0f;
    self->red = self->green = self->blue = 1.0f;
    self->frameWidth = self->frameHeight = 0.0f;
    self->textureWidth = self->textureHeight = 0;
    self->hasFrames = 0;
    self->frameColumn = self->frameRow = 0;
    self->hasAlpha = 0;
    self->scrollX = self->scrollY = 0.0f;
    return 0;
}

// Names are not counted: a name shared through SetTexture goes with whichever
// sprite is freed first. The field is cleared so that a second Free cannot
// delete a name OpenGL has since handed out again.
int32_t SpriteFree(Sprite* self) {
    if (self->texture != 0) glDeleteTextures(1, &self->texture);
    self->texture = 0;
    return 0;
}

}  // namespace velmor

// The plain settings and queries of a sprite. Setters take their values as
// they come; OpenGL sees an alpha above 1 or a negative zoom unchanged.
#include "core/rounding.h"
#include "sprite/sprite.h"

namespace velmor {

int32_t SpriteSetFrameSize(Sprite* self, int32_t width, int32_t height) {
    self->frameWidth = float(width);
    self->frameHeight = float(height);
    self->hasFrames = 1;
    return 0;
}

int32_t SpriteSetRotation(Sprite* self, int32_t degrees) {
    self->rotation = float(degrees);
    return 0;
}

// Never wrapped to 0..360: a sprite turned every frame keeps counting.
int32_t SpriteRotate(Sprite* self, int32_t degrees) {
    self->rotation += float(degrees);
    return 0;
}

int32_t SpriteSetAlpha(Sprite* self, float alpha) {
    self->alpha = alpha;
    return 0;
}

int32_t SpriteGetPositionX(Sprite* self) { return RoundToInt32OrIndefinite(self->x); }
int32_t SpriteGetPositionY(Sprite* self) { return RoundToInt32OrIndefinite(self->y); }
int32_t SpriteGetWidth(Sprite* self) { return RoundToInt32OrIndefinite(self->width); }
int32_t SpriteGetHeight(Sprite* self) { return RoundToInt32OrIndefinite(self->height); }

int32_t SpriteSetBlendMode(Sprite* self, int32_t mode) {
    self->blendMode = mode;
    return 0;
}

int32_t SpriteSetZoom(Sprite* self, float zoom) {
    self->zoom = zoom;
    return 0;
}

int32_t SpriteSetColor(Sprite* self, float red, float green, float blue) {
    self->red = red;
    self->green = green;
    self->blue = blue;
    return 0;
}

int32_t SpriteGetTextureWidth(Sprite* self) { return self->textureWidth; }
int32_t SpriteGetTextureHeight(Sprite* self) { return self->textureHeight; }
uint32_t SpriteGetTexture(Sprite* self) { return self->texture; }

// Only the name changes: sizes stay those of the sprite's own image, and the
// previous name stays allocated.
int32_t SpriteSetTexture(Sprite* self, uint32_t name) {
    self->texture = name;
    return 0;
}

int32_t SpriteHasFrames(Sprite* self) { return self->hasFrames; }
int32_t SpriteGetFrameColumn(Sprite* self) { return self->frameColumn; }
int32_t SpriteGetFrameRow(Sprite* self) { return self->frameRow; }

int32_t SpriteSetTextureOffset(Sprite* self, int32_t x, int32_t y) {
    self->scrollX = float(x);
    self->scrollY = float(y);
    return 0;
}

}  // namespace velmor

// A BitmapFont's glyph sheet and advances (slots 1 and 2). The sheet lives in
// a Sprite the font creates and owns; every setting goes through the sprite's
// own method table.
#include <cstring>

#include "core/object_model.h"
#include "sprite/sprite.h"
#include "text/bitmap_font.h"

namespace velmor {

int32_t BitmapFontFree(BitmapFont* self) {
    DeleteObject(self->glyphSprite);
    self->glyphSprite = nullptr;
    return 0;
}

int32_t BitmapFontLoad(BitmapFont* self, const char* file, int32_t cellWidth, int32_t cellHeight,
                       const int8_t* advances, int32_t maskRed, int32_t maskGreen, int32_t maskBlue, float alpha,
                       float zoom) {
    self->cellWidth = cellWidth;
    self->cellHeight = cellHeight;
    self->zoom = zoom;

    // A font loaded again keeps one sheet, not two.
    BitmapFontFree(self);
    Sprite* sprite = CreateObject<Sprite>(SpriteTable, FillSpriteMethods);
    self->glyphSprite = sprite;
    if (sprite) {
        const SpriteMethods* m = sprite->methods;
        m->LoadFromFile(sprite, file, 0, 0);
        m->SetFrameSize(sprite, cellWidth, cellHeight);
        m->SetZoom(sprite, zoom);
        m->SetMaskColor(sprite, maskRed, maskGreen, maskBlue, 0);
        m->SetAlpha(sprite, alpha);
    }

    // No table from the caller: every glyph leaves the pen where it is.
    if (advances) {
        std::memcpy(self->advances, advances, sizeof self->advances);
    } else {
        std::memset(self->advances, 0, sizeof self->advances);
    }
    return 0;
}

}  // namespace velmor

// Drawing text with a BitmapFont (slot 3): one sprite frame per byte, the pen
// moved by the zoomed advance and kept on whole pixels.
#include "core/rounding.h"
#include "sprite/sprite.h"
#include "text/bitmap_font.h"

namespace velmor {

int32_t BitmapFontDrawText(BitmapFont* self, const char* text, int32_t x, int32_t y) {
    Sprite* sprite = self->glyphSprite;
    // Before Load there is no sheet to draw from.
    if (!sprite || !text) return 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        sprite->methods->DrawFrame(sprite, x, y, int32_t(*p), 0);
        // In single precision, as the design computes it; 110.5 lands on 110.
        const float pen = float(x) + float(self->advances[*p]) * self->zoom;
        x = RoundToInt32OrIndefinite(pen);
    }
    return 0;
}

}  // namespace velmor

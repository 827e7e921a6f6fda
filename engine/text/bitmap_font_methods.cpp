#include "text/bitmap_font.h"

namespace velmor {

const BitmapFontMethods* BitmapFontTable = nullptr;

void FillBitmapFontMethods(BitmapFontMethods& t) {
    t.Init = BitmapFontInit;
    t.Free = BitmapFontFree;
    t.Load = BitmapFontLoad;
    t.DrawText = BitmapFontDrawText;
}

static_assert(sizeof(BitmapFontMethods) == 4 * sizeof(void*), "BitmapFont has 4 slots");

// Not built yet: these slots exist and answer 0 until their code lands.
int32_t BitmapFontInit(BitmapFont*) { return 0; }
int32_t BitmapFontFree(BitmapFont*) { return 0; }
int32_t BitmapFontLoad(BitmapFont*, const char*, int32_t, int32_t, const int8_t*, int32_t, int32_t, int32_t, float,
                       float) {
    return 0;
}
int32_t BitmapFontDrawText(BitmapFont*, const char*, int32_t, int32_t) { return 0; }

}  // namespace velmor

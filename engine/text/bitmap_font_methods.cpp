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

// The record starts zero-filled, which is all a font needs before Load.
int32_t BitmapFontInit(BitmapFont*) { return 0; }

}  // namespace velmor

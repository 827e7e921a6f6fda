// `BitmapFont`: text from a glyph sheet held by an owned Sprite, with 256
// signed per-character advances.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

struct BitmapFont {
    const BitmapFontMethods* methods;
    int32_t cellWidth;
    int32_t cellHeight;
    float zoom;
    int8_t advances[256];
    Sprite* glyphSprite;
};

namespace velmor {

extern const BitmapFontMethods* BitmapFontTable;
void FillBitmapFontMethods(BitmapFontMethods& table);

int32_t BitmapFontInit(BitmapFont* self);
int32_t BitmapFontFree(BitmapFont* self);
int32_t BitmapFontLoad(BitmapFont* self, const char* file, int32_t cellWidth, int32_t cellHeight,
                       const int8_t* advances, int32_t maskRed, int32_t maskGreen, int32_t maskBlue, float alpha,
                       float zoom);
int32_t BitmapFontDrawText(BitmapFont* self, const char* text, int32_t x, int32_t y);

}  // namespace velmor

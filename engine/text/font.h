// `Font`: text from an installed system font, as 96 bitmap display lists for
// the character codes 32 to 127. The context's DrawText draws them.
#pragma once

#include <cstdint>

#include "velmor/velmor.h"

struct Font {
    const FontMethods* methods;
    uint32_t listBase;
    VelHandle deviceContext;
};

namespace velmor {

extern const FontMethods* FontTable;
void FillFontMethods(FontMethods& table);

int32_t FontInit(Font* self, Vel* context);
int32_t FontLoadFont(Font* self, const char* face, int32_t size, uint8_t bold, uint8_t italic, uint8_t underline);
uint32_t FontGetListBase(Font* self);
int32_t FontFree(Font* self);

}  // namespace velmor

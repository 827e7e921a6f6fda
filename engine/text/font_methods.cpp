#include "text/font.h"

namespace velmor {

const FontMethods* FontTable = nullptr;

void FillFontMethods(FontMethods& t) {
    t.Init = FontInit;
    t.LoadFont = FontLoadFont;
    t.GetListBase = FontGetListBase;
    t.Free = FontFree;
}

static_assert(sizeof(FontMethods) == 4 * sizeof(void*), "Font has 4 slots");

// Not built yet: these slots exist and answer 0 until their code lands.
int32_t FontInit(Font*, Vel*) { return 0; }
int32_t FontLoadFont(Font*, const char*, int32_t, uint8_t, uint8_t, uint8_t) { return 0; }
uint32_t FontGetListBase(Font* self) { return self->listBase; }
int32_t FontFree(Font*) { return 0; }

}  // namespace velmor

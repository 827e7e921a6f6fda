#include "text/font.h"

#include "context/vel.h"

namespace velmor {

const FontMethods* FontTable = nullptr;

void FillFontMethods(FontMethods& t) {
    t.Init = FontInit;
    t.LoadFont = FontLoadFont;
    t.GetListBase = FontGetListBase;
    t.Free = FontFree;
}

static_assert(sizeof(FontMethods) == 4 * sizeof(void*), "Font has 4 slots");

int32_t FontInit(Font* self, Vel* context) {
    if (context) self->deviceContext = context->methods->GetDeviceContext(context);
    return 0;
}

uint32_t FontGetListBase(Font* self) { return self->listBase; }

// The lists belong to the GL context and outlive the Font.
int32_t FontFree(Font*) { return 0; }

}  // namespace velmor

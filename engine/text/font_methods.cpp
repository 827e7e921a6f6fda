// The Font method table and its slots besides LoadFont (font_loading.cpp).
// Init keeps the context's device context, asked for through the Vel's
// public slots: the Vel's record belongs to the layer above.
#include "text/font.h"

#include "core/object_model.h"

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
    if (context) self->deviceContext = MethodsOf<VelMethods>(context)->GetDeviceContext(context);
    return 0;
}

uint32_t FontGetListBase(Font* self) { return self->listBase; }

// The lists belong to the GL context and outlive the Font.
int32_t FontFree(Font*) { return 0; }

}  // namespace velmor

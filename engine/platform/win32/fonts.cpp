// System fonts: a GDI font from CreateFontA, turned by wglUseFontBitmapsA into
// one bitmap display list per character in the GL context current on the
// device context's window. The font mapper substitutes unknown face names.
//
// Not done here: choosing the list names (the caller owns them) or drawing.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {

bool BuildFontBitmapLists(void* deviceContext, const FontRequest& request, int first, int count,
                          uint32_t listBase) {
    const auto dc = static_cast<HDC>(deviceContext);
    if (!dc || count <= 0 || first < 0) return false;
    const HFONT font = CreateFontA(request.height, 0, 0, 0, request.weight, request.italic ? TRUE : FALSE,
                                   request.underline ? TRUE : FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                   request.face ? request.face : "");
    if (!font) return false;
    const HGDIOBJ previous = SelectObject(dc, font);
    if (!previous || previous == HGDI_ERROR) {
        DeleteObject(font);
        return false;
    }
    const bool built = wglUseFontBitmapsA(dc, DWORD(first), DWORD(count), DWORD(listBase)) != 0;
    SelectObject(dc, previous);
    DeleteObject(font);
    return built;
}

}  // namespace velmor::platform

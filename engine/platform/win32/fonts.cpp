// System fonts: a GDI font from CreateFontA, turned by wglUseFontBitmapsA into
// one bitmap display list per character in the GL context current on the
// device context's window. The font mapper substitutes unknown face names.
//
// Two lists are recorded again here from the same GDI glyphs, so that the
// text is what the X11 backend draws:
//  - blank characters (the space): wglUseFontBitmapsA records them as a
//    glBitmap of 0 x 0 pixels with no pixel data, which some GL drivers refuse
//    while compiling a list (GL_OUT_OF_MEMORY, an empty list): the space would
//    then not move the pen at all;
//  - every character of an underlined font: glyph bitmaps carry no underline,
//    so the font's underline stroke is drawn into each across its advance.
//
// Not done here: choosing the list names (the caller owns them) or drawing.
#include "platform/win32/win32_internal.h"

#include <GL/gl.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace velmor::platform {
namespace {

// Rows of the underline as pixel rows counted upwards from the baseline (row
// r covers y from r to r + 1): `top` is one past the highest.
struct UnderlineRows {
    int top = 0, bottom = 0;
};

UnderlineRows Underline(HDC dc) {
    OUTLINETEXTMETRICA metrics{};
    metrics.otmSize = sizeof metrics;
    UnderlineRows line{0, -1};
    if (GetOutlineTextMetricsA(dc, sizeof metrics, &metrics) != 0) {
        // The font gives the top of the stroke; it always lies below the baseline.
        const int rows = std::max(1, int(metrics.otmsUnderscoreSize));
        line.top = std::min(0, int(metrics.otmsUnderscorePosition));
        line.bottom = line.top - rows;
    }
    return line;
}

// A 1-bit picture in pen-relative pixels (y upwards), shaped for glBitmap.
class GlyphCanvas {
public:
    GlyphCanvas(int left, int bottom, int right, int top)
        : left_(left), bottom_(bottom), width_(right - left), height_(top - bottom), rowBytes_((width_ + 7) / 8),
          bits_(size_t(rowBytes_) * size_t(height_), 0) {}

    void Set(int x, int y) {
        const int column = x - left_, row = y - bottom_;
        bits_[size_t(row) * rowBytes_ + column / 8] |= uint8_t(0x80u >> (column % 8));
    }

    // Records the picture as the current list's one glBitmap, moving the pen by `advance`.
    void Record(int advance) const {
        glBitmap(width_, height_, float(-left_), float(-bottom_), float(advance), 0.0f, bits_.data());
    }

private:
    int left_, bottom_, width_, height_, rowBytes_;
    std::vector<uint8_t> bits_;
};

// Records list `list` for `character` from the GDI glyph, with the underline
// when `line` is given. False when GDI has no glyph for it.
bool RecordGlyph(HDC dc, int character, GLuint list, const UnderlineRows* line) {
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineA(dc, UINT(character), GGO_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return false;
    std::vector<uint8_t> source(size);
    if (size != 0 &&
        GetGlyphOutlineA(dc, UINT(character), GGO_BITMAP, &metrics, size, source.data(), &identity) == GDI_ERROR)
        return false;

    const int advance = metrics.gmCellIncX;
    // A blank glyph's box is a nominal 1 x 1 with nothing in it.
    const bool inked = size != 0;
    const int glyphLeft = metrics.gmptGlyphOrigin.x, glyphTop = metrics.gmptGlyphOrigin.y;
    const int glyphWidth = int(metrics.gmBlackBoxX), glyphHeight = int(metrics.gmBlackBoxY);
    const bool lined = line && advance > 0;

    // One empty pixel when there is nothing to draw: a bitmap with data, which
    // every driver records, that only moves the pen.
    int left = 0, right = 1, bottom = 0, top = 1;
    if (inked) {
        left = glyphLeft;
        right = glyphLeft + glyphWidth;
        bottom = glyphTop - glyphHeight;
        top = glyphTop;
    } else if (lined) {
        right = advance;
        bottom = line->bottom;
        top = line->top;
    }
    if (lined) {
        left = std::min(left, 0);
        right = std::max(right, advance);
        bottom = std::min(bottom, line->bottom);
        top = std::max(top, line->top);
    }
    GlyphCanvas canvas(left, bottom, right, top);
    if (inked) {
        // GDI's rows run top-down, each padded to four bytes, leftmost pixel in the high bit.
        const size_t pitch = (size_t(glyphWidth) + 31) / 32 * 4;
        for (int row = 0; row < glyphHeight && size_t(row + 1) * pitch <= source.size(); ++row) {
            const uint8_t* bits = source.data() + size_t(row) * pitch;
            for (int column = 0; column < glyphWidth; ++column)
                if (bits[column / 8] & (0x80u >> (column % 8))) canvas.Set(glyphLeft + column, glyphTop - 1 - row);
        }
    }
    if (lined) {
        for (int y = line->bottom; y < line->top; ++y)
            for (int x = 0; x < advance; ++x) canvas.Set(x, y);
    }
    glNewList(list, GL_COMPILE);
    canvas.Record(advance);
    glEndList();
    return true;
}

// Records again the lists that wglUseFontBitmapsA left without a move or an underline.
void AmendLists(HDC dc, bool underline, int first, int count, uint32_t listBase) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    const UnderlineRows line = underline ? Underline(dc) : UnderlineRows{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < count; ++i) {
        GLYPHMETRICS metrics{};
        const bool blank =
            GetGlyphOutlineA(dc, UINT(first + i), GGO_BITMAP, &metrics, 0, nullptr, &identity) == 0;
        if (!underline && !blank) continue;
        try {
            RecordGlyph(dc, first + i, GLuint(listBase + i), underline ? &line : nullptr);
        } catch (const std::exception&) {
            // A glyph too large to hold (an absurd size): its list stays as
            // wglUseFontBitmapsA made it.
        }
    }
    glPopClientAttrib();
    // The refused empty bitmaps left their error behind; the lists are whole now.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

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
    if (built) AmendLists(dc, request.underline, first, count, listBase);
    SelectObject(dc, previous);
    DeleteObject(font);
    return built;
}

}  // namespace velmor::platform

// System fonts as display lists on this backend, the part that GDI and
// wglUseFontBitmapsA play on Windows: fontconfig finds the face
// (font_faces.cpp), FreeType renders each character (posix/glyph_raster.cpp),
// and each becomes one display list of a single glBitmap whose origin sits on
// the baseline and whose move is the character's advance.
#include <GL/gl.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/posix/glyph_raster.h"
#include "platform/x11/font_faces.h"
#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

// Bitmap rows are packed to the byte; a list captures the unpacking state
// when it is compiled, so it only has to hold while the lists are built.
class TightUnpacking {
public:
    TightUnpacking() {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    }
    ~TightUnpacking() { glPopClientAttrib(); }
    TightUnpacking(const TightUnpacking&) = delete;
    TightUnpacking& operator=(const TightUnpacking&) = delete;
};

// Every glyph is rendered before any list is built, so that a failure
// leaves every list empty.
bool RenderCharacters(const FontRequest& request, int first, int count, std::vector<posix::GlyphBitmap>& glyphs) {
    posix::FontFile face;
    if (!x11::FindFontFace(request, face)) return false;
    try {
        std::vector<char32_t> codePoints;
        for (int i = 0; i < count; ++i) codePoints.push_back(x11::Cp1252CodePoint(static_cast<unsigned char>(first + i)));
        return posix::RasteriseGlyphs(face, request.height, request.underline, codePoints, glyphs);
    } catch (const std::bad_alloc&) {
        return false;  // an absurd size
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace

// The lists go into whichever GL context is current: on this backend the
// device context is the window itself, whose context the engine made current.
bool BuildFontBitmapLists(void* deviceContext, const FontRequest& request, int first, int count,
                          uint32_t listBase) {
    if (!deviceContext || count < 0) return false;
    std::vector<posix::GlyphBitmap> glyphs;
    if (!RenderCharacters(request, first, count, glyphs)) return false;
    TightUnpacking unpacking;
    for (int i = 0; i < count; ++i) {
        const posix::GlyphBitmap& glyph = glyphs[size_t(i)];
        glNewList(GLuint(listBase) + GLuint(i), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, float(glyph.originX), float(glyph.originY), float(glyph.advance), 0.0f,
                 glyph.rows.empty() ? nullptr : glyph.rows.data());
        glEndList();
    }
    return true;
}

}  // namespace velmor::platform

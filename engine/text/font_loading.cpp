// Building a Font's character display lists from a system face (Font slot 1).
// The platform finds and renders the face; this file owns the GL side: one
// list per character, each a single glBitmap whose origin sits on the
// baseline and whose move is the character's advance.
#include <new>
#include <stdexcept>
#include <vector>

#include "gl/gl.h"
#include "platform/fonts.h"
#include "text/font.h"

namespace velmor {
namespace {

constexpr int FirstCharacter = 32;
constexpr int CharacterCount = 96;

// Bitmap rows are packed to the byte; the list captures the unpacking state
// at compile time, so it only has to hold while the lists are built.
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

bool RenderCharacters(const char* face, int32_t size, bool bold, bool italic, bool underline,
                      std::vector<platform::GlyphBitmap>& glyphs) {
    platform::FontRequest request;
    request.face = face ? face : "";
    // A negative height asks for the character height rather than the cell height.
    request.height = size == INT32_MIN ? INT32_MAX : -size;
    request.weight = bold ? 700 : 400;
    request.italic = italic;
    request.underline = underline;
    try {
        return platform::RenderFontGlyphs(request, FirstCharacter, CharacterCount, glyphs);
    } catch (const std::bad_alloc&) {
        return false;  // an absurd size: the lists stay empty
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace

int32_t FontLoadFont(Font* self, const char* face, int32_t size, uint8_t bold, uint8_t italic, uint8_t underline) {
    // Without a window there is no GL context to own the lists.
    if (!self->deviceContext) return 0;
    const GLuint base = glGenLists(CharacterCount);
    if (base == 0) return 0;
    self->listBase = base;

    std::vector<platform::GlyphBitmap> glyphs;
    if (!RenderCharacters(face, size, bold != 0, italic != 0, underline != 0, glyphs)) return 0;
    TightUnpacking unpacking;
    for (int i = 0; i < CharacterCount; ++i) {
        const platform::GlyphBitmap& glyph = glyphs[size_t(i)];
        glNewList(base + GLuint(i), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, float(glyph.originX), float(glyph.originY), float(glyph.advance), 0.0f,
                 glyph.rows.empty() ? nullptr : glyph.rows.data());
        glEndList();
    }
    return 0;
}

}  // namespace velmor

// Building a Font's character display lists from a system face (Font slot 1).
// The lists are named here; the platform fills them, one list per
// character, each a single bitmap whose origin sits on the baseline and whose
// move is the character's advance.
#include <cstdint>

#include "gl/gl.h"
#include "platform/platform.h"
#include "text/font.h"

namespace velmor {
namespace {

constexpr int FirstCharacter = 32;
constexpr int CharacterCount = 96;

}  // namespace

int32_t FontLoadFont(Font* self, const char* face, int32_t size, uint8_t bold, uint8_t italic, uint8_t underline) {
    // Without a window there is no GL context to own the lists.
    if (!self->deviceContext) return 0;
    const GLuint base = glGenLists(CharacterCount);
    if (base == 0) return 0;
    self->listBase = base;

    platform::FontRequest request{};
    request.face = face ? face : "";
    // A negative height asks for the character height rather than the cell height.
    request.height = size == INT32_MIN ? INT32_MAX : -size;
    request.weight = bold ? 700 : 400;
    request.italic = italic != 0;
    request.underline = underline != 0;
    // A face that cannot be opened leaves the lists empty; nothing is reported.
    platform::BuildFontBitmapLists(self->deviceContext, request, FirstCharacter, CharacterCount, base);
    return 0;
}

}  // namespace velmor

// System fonts: finding an installed face by name, weight and slant, and
// rendering characters of it as 1-bit bitmaps ready for glBitmap. Kept apart
// from platform.h because only the Font type needs it; the types here are
// plain C++ so that no font-library header leaks into engine code.
//
// What it does not do: any OpenGL. The engine turns each glyph into a display
// list itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::platform {

struct FontRequest {
    std::string face;  // Windows-1252 face name; unknown names fall back to a similar face
    // Pixels, signed as the design's font calls take it: negative asks for the
    // character (em) height, positive for the cell height (ascent plus
    // descent), 0 for a default size.
    int height;
    int weight;       // 100 to 900; 400 normal, 700 bold
    bool italic;
    bool underline;   // drawn into every glyph, across its advance
};

// One character, shaped as glBitmap takes it.
struct GlyphBitmap {
    int width = 0, height = 0;     // pixels; 0 x 0 for a blank glyph
    int rowBytes = 0;              // bytes per row, no padding beyond the last whole byte
    int originX = 0, originY = 0;  // glBitmap's xorig / yorig: the pen sits this far right
                                   // of and above the bitmap's lower-left corner
    int advance = 0;               // pen movement in x after the glyph, pixels
    std::vector<uint8_t> rows;     // bottom row first, most significant bit leftmost
};

// Renders `count` consecutive single-byte character codes starting at `first`
// (code c is the character c in Windows-1252) and appends them to `glyphs`.
// False, with nothing appended, when no face can be opened at all.
bool RenderFontGlyphs(const FontRequest& request, int first, int count, std::vector<GlyphBitmap>& glyphs);

}  // namespace velmor::platform

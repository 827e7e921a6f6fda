// Rendering characters of a font file as 1-bit bitmaps shaped for glBitmap
// (FreeType). Used by backends whose window system has no font call of its
// own that builds display lists; plain C++ types, so that no font-library
// header leaks out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::platform::posix {

// A face as the window system's font configuration resolved it.
struct FontFile {
    std::string path;
    int index = 0;          // the face inside the file
    bool embolden = false;  // bold asked for, the face is not
    bool oblique = false;   // italic asked for, the face is upright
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

// Renders one glyph per code point and appends them to `glyphs`. `height` is
// signed as the design's font call takes it: negative for the character (em)
// height, positive for the cell height (ascent plus descent), 0 for a default
// size. With `underline`, the face's underline is drawn into every glyph
// across its advance. False, with nothing appended, when the face cannot be
// opened at that size.
bool RasteriseGlyphs(const FontFile& file, int height, bool underline, const std::vector<char32_t>& codePoints,
                     std::vector<GlyphBitmap>& glyphs);

}  // namespace velmor::platform::posix

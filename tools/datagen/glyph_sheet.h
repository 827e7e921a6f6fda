// The bitmap font of the text example: one row of 256 glyph cells on the key
// colour magenta, character code c in cell c (Windows-1252 codes), rendered
// from an installed TrueType face, and the advance of each code in pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct GlyphSheet {
    static constexpr int CellWidth = 28;
    static constexpr int CellHeight = 32;
    static constexpr int Width = CellWidth * 256;
    static constexpr int Height = CellHeight;
    std::vector<uint8_t> rgb;     // Width x Height, rows top first
    std::vector<int> advances;    // 256 entries, 0 for codes without a glyph
    std::string fontFile;         // the face the glyphs came from
};

// Finds a bold sans-serif face through fontconfig and renders the sheet;
// false (with a reason) when no usable face is installed.
bool MakeGlyphSheet(GlyphSheet& sheet, std::string& error);

// The description file: one advance per line, CR LF line ends.
std::string AdvanceLines(const std::vector<int>& advances);

}  // namespace datagen

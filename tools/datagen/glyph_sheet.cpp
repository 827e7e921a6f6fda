#include "glyph_sheet.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "formats/cp1252.h"

namespace datagen {
namespace {

// Pixel size of the face: capitals about 15 pixels high, the widest glyphs
// and the deepest descenders with their outline still inside the cell.
constexpr int PixelSize = 20;
// Row of the baseline inside a cell, counted from the top; leaves room for
// descenders below.
constexpr int Baseline = 24;
// Left margin of the pen inside a cell: room for the outline.
constexpr int PenStart = 3;
// Width of the outline around each glyph.
constexpr int OutlineRadius = 2;

// The Unicode code point drawn for a character code (a Windows-1252 byte);
// 0 for the control codes, which have no glyph: below 32, 127, and the C1
// range 0x80 to 0x9F, where the code page's five undefined bytes land.
uint32_t CodePoint(int code) {
    const char32_t point = velmor::formats::Cp1252CodePoint(uint8_t(code));
    if (point < 32 || point == 127 || (point >= 0x80 && point < 0xA0)) return 0;
    return uint32_t(point);
}

// The first installed face of a preference list, as fontconfig resolves it.
std::string FindFace() {
    static const char* const wanted[] = {"DejaVu Sans:bold", "Liberation Sans:bold", "sans-serif:bold"};
    if (!FcInit()) return "";
    std::string file;
    for (const char* name : wanted) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        if (!pattern) continue;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPattern* family = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcChar8* path = nullptr;
        FcChar8* foundFamily = nullptr;
        FcChar8* wantedFamily = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // Take a substitute only for the generic last entry: a named
            // family that is missing should fall through to the next one.
            const bool generic = name == wanted[std::size(wanted) - 1];
            const bool sameFamily = FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
                                    FcPatternGetString(family, FC_FAMILY, 0, &wantedFamily) == FcResultMatch &&
                                    FcStrCmpIgnoreCase(foundFamily, wantedFamily) == 0;
            if (generic || sameFamily) file = reinterpret_cast<const char*>(path);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(family);
        FcPatternDestroy(pattern);
        if (!file.empty()) break;
    }
    return file;
}

// Paints one glyph's coverage into its cell: a warm white-to-gold face with a
// dark outline. Outline pixels are either fully there or not at all, so every
// pixel is the key colour exactly or clearly part of a glyph. The border row
// and column of the cell stay key-coloured: the sheet is drawn filtered and
// repeating, and a glyph touching its cell's edge would bleed into the
// neighbouring cell and into the opposite edge of its own.
void PaintCell(std::vector<uint8_t>& rgb, int cell, const std::vector<float>& coverage) {
    constexpr int W = GlyphSheet::CellWidth, H = GlyphSheet::CellHeight;
    const Rgba outline{0.16f, 0.05f, 0.07f, 1};
    for (int y = 1; y < H - 1; ++y) {
        const float t = Clamp01(float(y - (Baseline - 15)) / 15.0f);
        const Rgba face = Mix(Rgba{1.0f, 0.98f, 0.88f, 1}, Rgba{1.0f, 0.74f, 0.22f, 1}, t);
        for (int x = 1; x < W - 1; ++x) {
            float around = 0;
            for (int dy = -OutlineRadius; dy <= OutlineRadius; ++dy) {
                for (int dx = -OutlineRadius; dx <= OutlineRadius; ++dx) {
                    if (dx * dx + dy * dy > OutlineRadius * OutlineRadius + 1) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                    around = std::max(around, coverage[size_t(sy) * W + sx]);
                }
            }
            const float own = coverage[size_t(y) * W + x];
            if (around < 0.35f && own <= 0) continue;
            const Rgba c = Mix(outline, face, own);
            uint8_t* p = &rgb[(size_t(y) * GlyphSheet::Width + size_t(cell) * W + x) * 3];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
        }
    }
}

}  // namespace

bool MakeGlyphSheet(GlyphSheet& sheet, std::string& error) {
    sheet.fontFile = FindFace();
    if (sheet.fontFile.empty()) {
        error = "no sans-serif face found through fontconfig";
        return false;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    if (FT_New_Face(library, sheet.fontFile.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, PixelSize) != 0) {
        error = "cannot open " + sheet.fontFile;
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return false;
    }

    constexpr int W = GlyphSheet::CellWidth, H = GlyphSheet::CellHeight;
    sheet.rgb.assign(size_t(GlyphSheet::Width) * GlyphSheet::Height * 3, 0);
    for (size_t i = 0; i < sheet.rgb.size(); i += 3) {
        sheet.rgb[i] = 255;  // magenta, the key colour
        sheet.rgb[i + 2] = 255;
    }
    sheet.advances.assign(256, 0);
    for (int code = 0; code < 256; ++code) {
        // A no-break space looks like a space.
        const uint32_t point = code == 0xA0 ? 0x20 : CodePoint(code);
        const FT_UInt index = point ? FT_Get_Char_Index(face, point) : 0;
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        std::vector<float> coverage(size_t(W) * H, 0.0f);
        const int left = std::max(PenStart + glyph->bitmap_left, 1 + OutlineRadius);
        const int top = Baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + int(column), y = top + int(row);
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                coverage[size_t(y) * W + x] = float(bitmap.buffer[row * unsigned(bitmap.pitch) + column]) / 255.0f;
            }
        }
        PaintCell(sheet.rgb, code, coverage);
        // The outline widens every glyph; keep neighbours' outlines apart.
        sheet.advances[size_t(code)] = int(std::lround(double(glyph->advance.x) / 64.0)) + OutlineRadius;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

std::string AdvanceLines(const std::vector<int>& advances) {
    std::string text;
    for (int advance : advances) text += std::to_string(advance) + "\r\n";
    return text;
}

}  // namespace datagen

// Glyph rasterising with FreeType: a face file at a pixel height, each
// character as a 1-bit bitmap shaped for glBitmap, with the underline drawn
// into it from the face's own metrics and a missing weight or slant
// synthesised as a font mapper would.
//
// Not done here: finding the face (that is the window system's font
// configuration), kerning, any OpenGL.
#include "platform/posix/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <memory>

namespace velmor::platform::posix {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// Sizes the face so that its em (or, for a positive height, its ascent plus
// descent) covers the requested pixels.
bool SetHeight(FT_Face face, int height) {
    if (!FT_IS_SCALABLE(face)) {
        if (face->num_fixed_sizes <= 0) return false;
        // Bitmap-only face: the nearest strike it has.
        const int wanted = std::abs(height);
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::abs(face->available_sizes[i].height - wanted) <
                std::abs(face->available_sizes[best].height - wanted)) {
                best = i;
            }
        }
        return FT_Select_Size(face, best) == 0;
    }
    FT_Size_RequestRec size = {};
    size.type = height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    const int pixels = height == 0 ? 16 : std::abs(height);
    size.height = FT_Long(pixels) * 64;
    return FT_Request_Size(face, &size) == 0;
}

// Rows of the underline, as pixel rows counted upwards from the baseline
// (row r covers y from r to r + 1): `top` is one past the highest.
struct UnderlineRows {
    int top = 0, bottom = 0;
};

UnderlineRows Underline(FT_Face face) {
    double position = -0.1 * face->size->metrics.y_ppem, thickness = 1.0;
    if (FT_IS_SCALABLE(face) && face->underline_thickness > 0) {
        position = FT_MulFix(face->underline_position, face->size->metrics.y_scale) / 64.0;
        thickness = FT_MulFix(face->underline_thickness, face->size->metrics.y_scale) / 64.0;
    }
    const int rows = std::max(1, int(std::lround(thickness)));
    // The face gives the centre of the stroke; it always lies below the baseline.
    const int top = std::min(0, int(std::lround(position + thickness / 2.0)));
    return {top, top - rows};
}

class Canvas {
public:
    Canvas(int left, int bottom, int right, int top)
        : left_(left), bottom_(bottom), width_(right - left), height_(top - bottom),
          rowBytes_((width_ + 7) / 8), bits_(size_t(rowBytes_) * height_, 0) {}

    // (x, y): pen-relative pixel, y upwards.
    void Set(int x, int y) {
        const int column = x - left_, row = y - bottom_;
        bits_[size_t(row) * rowBytes_ + column / 8] |= uint8_t(0x80u >> (column % 8));
    }

    void MoveInto(GlyphBitmap& glyph) {
        glyph.width = width_;
        glyph.height = height_;
        glyph.rowBytes = rowBytes_;
        glyph.originX = -left_;
        glyph.originY = -bottom_;
        glyph.rows = std::move(bits_);
    }

private:
    int left_, bottom_, width_, height_, rowBytes_;
    std::vector<uint8_t> bits_;
};

GlyphBitmap RenderGlyph(FT_Face face, char32_t code, const FontFile& resolved, bool underline) {
    GlyphBitmap glyph;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Outlines rather than embedded strikes, so that synthesised styles apply.
    const FT_Int32 flags = FT_LOAD_TARGET_MONO | (FT_IS_SCALABLE(face) ? FT_LOAD_NO_BITMAP : 0);
    if (FT_Load_Glyph(face, index, flags) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (resolved.oblique) FT_GlyphSlot_Oblique(slot);
    if (resolved.embolden) FT_GlyphSlot_Embolden(slot);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
    glyph.advance = int((slot->advance.x + 32) >> 6);

    const FT_Bitmap& bitmap = slot->bitmap;
    const bool inked = bitmap.rows > 0 && bitmap.width > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    const int glyphLeft = slot->bitmap_left, glyphTop = slot->bitmap_top;
    const int glyphRight = glyphLeft + int(bitmap.width), glyphBottom = glyphTop - int(bitmap.rows);
    UnderlineRows line;
    if (underline) line = Underline(face);
    const bool lined = underline && glyph.advance > 0;
    if (!inked && !lined) return glyph;

    int left = inked ? glyphLeft : 0, right = inked ? glyphRight : glyph.advance;
    int bottom = inked ? glyphBottom : line.bottom, top = inked ? glyphTop : line.top;
    if (lined) {
        left = std::min(left, 0);
        right = std::max(right, glyph.advance);
        bottom = std::min(bottom, line.bottom);
        top = std::max(top, line.top);
    }
    Canvas canvas(left, bottom, right, top);
    if (inked) {
        for (int row = 0; row < int(bitmap.rows); ++row) {
            const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            for (int column = 0; column < int(bitmap.width); ++column) {
                if (source[column / 8] & (0x80u >> (column % 8))) canvas.Set(glyphLeft + column, glyphTop - 1 - row);
            }
        }
    }
    if (lined) {
        for (int y = line.bottom; y < line.top; ++y) {
            for (int x = 0; x < glyph.advance; ++x) canvas.Set(x, y);
        }
    }
    canvas.MoveInto(glyph);
    return glyph;
}

}  // namespace

bool RasteriseGlyphs(const FontFile& file, int height, bool underline, const std::vector<char32_t>& codePoints,
                     std::vector<GlyphBitmap>& glyphs) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) return false;
    Library library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.path.c_str(), file.index, &rawFace) != 0) return false;
    Face face(rawFace);
    FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE);
    if (!SetHeight(face.get(), height)) return false;

    glyphs.reserve(glyphs.size() + codePoints.size());
    for (const char32_t code : codePoints) glyphs.push_back(RenderGlyph(face.get(), code, file, underline));
    return true;
}

}  // namespace velmor::platform::posix

// Bitmap fonts: the owned glyph sprite, the copied advances and the pen that
// moves by the rounded, zoomed advance. The pen is checked exactly through a
// sprite table that writes down each call the font makes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/engine_heap.h"
#include "sprite/sprite.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/recording_sprite.h"
#include "text/bitmap_font.h"

namespace velmor::test {
namespace {

using Calls = SpriteCalls;

// Glyph sprites created while a test runs get the recording table.
class BitmapFontPenTest : public testing::Test {
protected:
    // Installs the recording table before the font exists, so the glyph sprite that Load later
    // creates carries the recording methods, as the load test checks. Draining the calls clears
    // anything left over, and zeroed advances keep the pen still for every byte a test does not
    // set.
    void SetUp() override {
        saved = SpriteTable;
        SpriteTable = RecordingSpriteMethods();
        TakeSpriteCalls();
        font = velCreateBitmapFont();
        ASSERT_NE(font, nullptr);
        std::memset(advances, 0, sizeof advances);
    }

    // The font is deleted while the recording table is still installed. The saved table goes back
    // afterwards, so later tests see the table they started with.
    void TearDown() override {
        velDeleteBitmapFont(font);
        SpriteTable = saved;
    }

    // Loads with 28 x 32 cells, a magenta key and alpha 1, then drains the load's calls so that a
    // following Draw returns only drawing calls.
    void Load(float zoom, const int8_t* table) {
        font->methods->Load(font, "Data\\font.bmp", 28, 32, table, 255, 0, 255, 1.0f, zoom);
        TakeSpriteCalls();
    }

    // Draining before drawing leaves only the calls made by DrawText in the returned list.
    Calls Draw(const char* text, int x, int y) {
        TakeSpriteCalls();
        font->methods->DrawText(font, text, x, y);
        return TakeSpriteCalls();
    }

    const SpriteMethods* saved = nullptr;
    BitmapFont* font = nullptr;
    // Indexed by the byte value of a character; entries are signed, so bytes above 127 hold
    // negative advances.
    int8_t advances[256];
};

// After the advance table come the three key components, then alpha, then zoom. The mask always
// gets alpha 0, and the 0.5 reaches SetAlpha as the last call.
TEST_F(BitmapFontPenTest, LoadSetsUpItsOwnSprite) {
    font->methods->Load(font, "Data\\font.bmp", 28, 32, advances, 255, 0, 255, 0.5f, 2.0f);
    EXPECT_EQ(TakeSpriteCalls(), (Calls{"LoadFromFile(Data\\font.bmp,0,0)", "SetFrameSize(28,32)", "SetZoom(2)",
                            "SetMaskColor(255,0,255,0)", "SetAlpha(0.5)"}));
    ASSERT_NE(font->glyphSprite, nullptr);
    EXPECT_EQ(font->glyphSprite->methods, RecordingSpriteMethods());
    EXPECT_EQ(font->cellWidth, 28);
    EXPECT_EQ(font->cellHeight, 32);
    EXPECT_EQ(font->zoom, 2.0f);
}

TEST_F(BitmapFontPenTest, ThePenMovesByTheRoundedZoomedAdvance) {
    const struct {
        const char* what;
        float zoom;
        unsigned char code;
        int8_t advance;
        int x;
        int secondX;
    } cases[] = {
        {"zoom 2, advance 20", 2.0f, 'A', 20, 100, 140},
        {"10.5 from 100: 110.5 rounds to even", 1.5f, 'A', 7, 100, 110},
        {"10.5 from 101: 111.5 rounds to even", 1.5f, 'A', 7, 101, 112},
        {"byte 200 is -56", 2.0f, 200, int8_t(200), 300, 300 - 112},
        {"byte 255 is -1", 1.0f, 255, int8_t(255), 300, 299},
        {"advance 0 draws on top", 2.0f, 'A', 0, 100, 100},
        {"negative halves round to even too", 0.5f, 'A', -5, 100, 98},
        {"zoom 1.1", 1.1f, 'A', 9, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reset for each case so that only the code under test has an advance.
        std::memset(advances, 0, sizeof advances);
        advances[c.code] = c.advance;
        Load(c.zoom, advances);
        // Two copies of the same byte; each DrawFrame should use the code itself as the column and
        // row 0.
        const char text[] = {char(c.code), char(c.code), 0};
        const std::string column = std::to_string(int(c.code));
        EXPECT_EQ(Draw(text, c.x, 568), (Calls{"DrawFrame(" + std::to_string(c.x) + ",568," + column + ",0)",
                                              "DrawFrame(" + std::to_string(c.secondX) + ",568," + column + ",0)"}));
    }
}

// Trace for "vel": 'v' (118) is drawn at 100, then 10 * 2 = 20 moves the pen to 120 for 'e' (101),
// then 12 * 2 = 24 moves it to 144 for 'l' (108).
TEST_F(BitmapFontPenTest, EachByteIsOneCellOfTheFirstRow) {
    advances['v'] = 10;
    advances['e'] = 12;
    advances['l'] = 5;
    Load(2.0f, advances);
    EXPECT_EQ(Draw("velmor", 100, 568).size(), 6u);
    EXPECT_EQ(Draw("vel", 100, 568),
              (Calls{"DrawFrame(100,568,118,0)", "DrawFrame(120,568,101,0)", "DrawFrame(144,568,108,0)"}));
    EXPECT_EQ(Draw("", 100, 568), Calls{});
    EXPECT_EQ(Draw(nullptr, 100, 568), Calls{});
}

// The font keeps its own copy, so the later 50 has no effect and the step stays 20.
TEST_F(BitmapFontPenTest, AdvancesAreCopiedAtLoad) {
    advances['A'] = 20;
    Load(1.0f, advances);
    advances['A'] = 50;  // the caller's table may change or go away afterwards
    EXPECT_EQ(Draw("AA", 0, 0), (Calls{"DrawFrame(0,0,65,0)", "DrawFrame(20,0,65,0)"}));
}

// A reload without a table discards the earlier advances, so every glyph is drawn at the starting
// pen.
TEST_F(BitmapFontPenTest, WithoutAnAdvanceTableThePenStays) {
    advances['A'] = 20;
    Load(1.0f, advances);
    Load(1.0f, nullptr);
    EXPECT_EQ(Draw("AB", 7, 9), (Calls{"DrawFrame(7,9,65,0)", "DrawFrame(7,9,66,0)"}));
}

// Before any Load there is no glyph sprite, and DrawText makes no sprite call.
TEST_F(BitmapFontPenTest, DrawingBeforeLoadDrawsNothing) {
    EXPECT_EQ(Draw("AB", 100, 568), Calls{});
    EXPECT_EQ(font->glyphSprite, nullptr);
}

// Heap blocks are counted around a second font. Two blocks after the reload means the old sprite
// is gone, and only the font and its current sprite remain.
TEST_F(BitmapFontPenTest, TheGlyphSpriteIsFreedOnReloadAndDelete) {
    const size_t live = EngineHeap::LiveBlocks();
    BitmapFont* other = velCreateBitmapFont();
    other->methods->Load(other, "a.bmp", 8, 8, advances, 0, 0, 0, 1.0f, 1.0f);
    TakeSpriteCalls();
    other->methods->Load(other, "b.bmp", 8, 8, advances, 0, 0, 0, 1.0f, 1.0f);
    const Calls reload = TakeSpriteCalls();
    ASSERT_FALSE(reload.empty());
    EXPECT_EQ(reload.front(), "Free()") << "the earlier sheet goes before the new one loads";
    EXPECT_NE(other->glyphSprite, nullptr);
    EXPECT_EQ(EngineHeap::LiveBlocks(), live + 2);  // the font and one sprite

    EXPECT_EQ(velDeleteBitmapFont(other), 0);
    EXPECT_EQ(TakeSpriteCalls(), Calls{"Free()"});
    EXPECT_EQ(EngineHeap::LiveBlocks(), live);
}

// ---- on screen, with the real sprite ---------------------------------------------

// A sheet of four 8 x 8 cells, each a solid square inside a 2-pixel magenta
// frame: cell 0 blue, 1 red, 2 green, 3 white. The texture repeats, so code c
// shows cell c mod 4: 'A' (65) is red, 'B' (66) green.
Bytes GlyphSheet() {
    // Column x / 8 selects the cell's ink. Pixels within 2 of a cell edge are magenta, so each
    // square spans cx 2..5 and y 2..5, which is 4 x 4 texels.
    const ImagePixel inks[4] = {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 255}};
    return EncodeBmp(32, 8, [&](int x, int y) {
        const int cx = x % 8;
        const bool frame = cx < 2 || cx > 5 || y < 2 || y > 5;
        return frame ? ImagePixel{255, 0, 255} : inks[x / 8];
    }, 24);
}

// Uses a real window and the real sprite table, and writes a fresh sheet file for each test.
class BitmapFontScreenTest : public EngineWindowTest {
protected:
    void SetUp() override {
        EngineWindowTest::SetUp();
        font = velCreateBitmapFont();
        ASSERT_NE(font, nullptr);
        std::memset(advances, 0, sizeof advances);
    }

    void TearDown() override {
        velDeleteBitmapFont(font);
        EngineWindowTest::TearDown();
    }

    // 8 x 8 cells, keyed on the sheet's magenta.
    void Load(float zoom, float alpha = 1.0f) {
        font->methods->Load(font, sheet.c_str(), 8, 8, advances, 255, 0, 255, alpha, zoom);
    }

    FixtureFile sheet{"glyphs.bmp", GlyphSheet()};
    BitmapFont* font = nullptr;
    int8_t advances[256];
};

// At zoom 2, 'A' at 100 covers 100..115 with its red square at 104..111, and rows 576 and up lie
// inside it. Its advance of 20 * 2 puts 'B' (66 mod 4 = 2, green) at 140, with its square at
// 144..151.
TEST_F(BitmapFontScreenTest, GlyphCellsLandAtThePen) {
    advances['A'] = 20;
    Load(2.0f);
    font->methods->DrawText(font, "AB", 100, 568);
    const Rgba red{255, 0, 0, -1}, green{0, 255, 0, -1}, black{0, 0, 0, -1};
    // Each cell is 16 x 16 at zoom 2; its square covers the middle 8 x 8.
    EXPECT_PIXEL_NEAR(ReadPixel(108, 576), red, 2);
    EXPECT_PIXEL_NEAR(ReadPixel(148, 576), green, 2);
    Box a{}, b{};
    ASSERT_TRUE(FindBoundingBox(90, 560, 40, 40, Rgba{0, 0, 0, -1}, a));
    ASSERT_TRUE(FindBoundingBox(130, 560, 40, 40, Rgba{0, 0, 0, -1}, b));
    EXPECT_EQ(b.left - a.left, 40);
    EXPECT_EQ(b.bottom, a.bottom);
    // The magenta frame is keyed out: only the squares show.
    EXPECT_NEAR(a.right - a.left + 1, 8, 2);
    // The point (101, 569) lies in the keyed frame, and x = 125 lies in the gap between the
    // glyphs.
    EXPECT_PIXEL_NEAR(ReadPixel(101, 569), black, 0);
    EXPECT_PIXEL_NEAR(ReadPixel(125, 576), black, 0);

    // The sprite keeps the position of the last glyph: 101 + 10.5 -> 112.
    advances['A'] = 7;
    // This matches the rounding case above. The stored column is the code 65 itself, not the
    // repeated cell.
    Load(1.5f);
    font->methods->DrawText(font, "AA", 101, 0);
    Sprite* glyphs = font->glyphSprite;
    EXPECT_EQ(glyphs->methods->GetPositionX(glyphs), 112);
    EXPECT_EQ(glyphs->methods->GetFrameColumn(glyphs), 'A');
}

// Each Load creates a new texture and deletes the previous one, and deleting the font deletes the
// last one.
TEST_F(BitmapFontScreenTest, ReloadAndDeleteReleaseTheSheet) {
    Load(1.0f);
    const uint32_t first = font->glyphSprite->texture;
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsTexture(first));
    Load(1.0f);
    const uint32_t second = font->glyphSprite->texture;
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(glIsTexture(second));
    velDeleteBitmapFont(font);
    // Cleared so TearDown does not delete the same font a second time.
    font = nullptr;
    EXPECT_FALSE(glIsTexture(second));
}

// The load fails to read the file, leaving texture 0, but the cell size, zoom, alpha and advances
// are still set. The pen still moves: four glyphs at 10 * 2 each leave the last one at 100 + 3 *
// 20 = 160.
TEST_F(BitmapFontScreenTest, AMissingSheetStillConfiguresTheFont) {
    advances['A'] = 10;
    font->methods->Load(font, "no such sheet.bmp", 8, 8, advances, 255, 0, 255, 0.5f, 2.0f);
    Sprite* glyphs = font->glyphSprite;
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->texture, 0u);
    EXPECT_EQ(glyphs->frameWidth, 8.0f);
    EXPECT_EQ(glyphs->zoom, 2.0f);
    EXPECT_EQ(glyphs->alpha, 0.5f);
    EXPECT_EQ(font->advances['A'], 10);
    font->methods->DrawText(font, "AAAA", 100, 100);
    EXPECT_EQ(glyphs->methods->GetPositionX(glyphs), 160);
}

}  // namespace
}  // namespace velmor::test

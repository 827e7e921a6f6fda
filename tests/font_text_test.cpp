// System-font text: a Font's character lists drawn by the context's DrawText.
// The face behind "Arial" is whatever metric-compatible face the system maps
// it to, so sizes are checked against its proportions with a pixel of slack.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/engine_heap.h"
#include "support/engine_window.h"
#include "text/font.h"

namespace velmor::test {
namespace {

const Rgba Black{0, 0, 0, 255};

class FontTextTest : public EngineWindowTest {
protected:
    void TearDown() override {
        for (Font* font : fonts) velDeteleFont(font);
        EngineWindowTest::TearDown();
    }

    uint32_t Load(const char* face, int size, bool bold = false, bool italic = false, bool underline = false) {
        Font* font = velCreateFont(vel);
        EXPECT_NE(font, nullptr);
        fonts.push_back(font);
        font->methods->LoadFont(font, face, size, bold, italic, underline);
        return font->methods->GetListBase(font);
    }

    void Draw(const char* text, int x, int y, uint32_t listBase, float r = 1.0f, float g = 1.0f, float b = 1.0f) {
        m->DrawText(vel, text, x, y, r, g, b, int32_t(listBase));
    }

    // Bounding box of everything drawn so far in the area around (x, y).
    Box Ink(int x = 0, int y = 0, int width = 400, int height = 200) {
        Box box{};
        EXPECT_TRUE(FindBoundingBox(x, y, width, height, Black, box)) << "nothing drawn";
        return box;
    }

    int InkCount(int x = 0, int y = 0, int width = 400, int height = 200) {
        return CountDifferent(x, y, width, height, Black);
    }

    std::vector<Font*> fonts;
};

TEST_F(FontTextTest, Arial25DrawsCharacterHeightGlyphsOnTheBaselineInTheGivenColour) {
    const uint32_t base = Load("Arial", 25);
    ASSERT_NE(base, 0u);
    Draw("H", 100, 100, base, 1.0f, 0.5f, 0.25f);

    const Box h = Ink(50, 50, 200, 100);
    // The raster position is the start of the baseline: H stands on it, just
    // right of it.
    EXPECT_EQ(h.bottom, 100);
    EXPECT_GE(h.left, 100);
    EXPECT_LE(h.left, 104);
    // A capital is about 0.69 em high: 17 pixels for an em of 25. A size
    // taken as the cell height instead would give 15.
    EXPECT_NEAR(h.top - h.bottom + 1, 17, 1);

    // 1-bit glyphs: every pixel is either background or exactly the colour.
    const auto pixels = ReadRect(h.left, h.bottom, h.right - h.left + 1, h.top - h.bottom + 1);
    int coloured = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const Rgba p{pixels[i], pixels[i + 1], pixels[i + 2], -1};
        if (Near(p, Rgba{0, 0, 0, -1}, 0)) continue;
        EXPECT_PIXEL_NEAR(p, (Rgba{255, 128, 64, -1}), 1);
        ++coloured;
    }
    EXPECT_GT(coloured, 30);

    // A descender reaches below the baseline: ascent plus descent of "Hg"
    // spans most of the em.
    Clear(0, 0, 0);
    Draw("Hg", 100, 100, base);
    const Box hg = Ink(50, 50, 200, 100);
    EXPECT_LT(hg.bottom, 100);
    EXPECT_NEAR(hg.top - hg.bottom + 1, 22, 2);
}

TEST_F(FontTextTest, EachCharacterMovesThePenByItsAdvance) {
    const uint32_t base = Load("Arial", 25);
    Draw("H", 100, 100, base);
    const Box one = Ink();
    Clear(0, 0, 0);
    Draw("HH", 100, 100, base);
    const Box two = Ink();
    // H is 0.722 em wide in the metric-compatible faces: 18 pixels.
    EXPECT_NEAR(two.right - one.right, 18, 1);
    EXPECT_EQ(two.left, one.left);
    // A space draws nothing but moves the pen too.
    Clear(0, 0, 0);
    Draw(" H", 100, 100, base);
    EXPECT_NEAR(Ink().left - one.left, 7, 1);
}

TEST_F(FontTextTest, BoldAndItalicChangeTheGlyphs) {
    const uint32_t regular = Load("Arial", 25);
    const uint32_t bold = Load("Arial", 25, true);
    const uint32_t italic = Load("Arial", 25, false, true);

    Draw("Hello", 100, 100, regular);
    const int regularInk = InkCount();
    Clear(0, 0, 0);
    Draw("Hello", 100, 100, bold);
    EXPECT_GT(InkCount(), regularInk * 5 / 4);

    Clear(0, 0, 0);
    Draw("H", 100, 100, regular);
    const Box upright = Ink();
    Clear(0, 0, 0);
    Draw("H", 100, 100, italic);
    const Box slanted = Ink();
    // The top of the slanted H leans right past the upright one.
    EXPECT_GT(slanted.right, upright.right);
    EXPECT_EQ(slanted.bottom, upright.bottom);
}

TEST_F(FontTextTest, UnderlineAddsALineBelowTheBaselineAcrossTheAdvances) {
    const uint32_t plain = Load("Arial", 25);
    const uint32_t underlined = Load("Arial", 25, false, false, true);

    Draw("HH", 100, 100, plain);
    EXPECT_EQ(InkCount(0, 80, 400, 20), 0) << "nothing below the baseline without underline";

    Clear(0, 0, 0);
    Draw("H H", 100, 100, underlined);
    const Box line = Ink(0, 80, 400, 20);
    EXPECT_LT(line.top, 100);
    EXPECT_GE(line.top, 95);
    // The line runs unbroken from the pen start through the space to the end
    // of the last advance.
    EXPECT_EQ(line.left, 100);
    for (int x = line.left; x <= line.right; ++x) EXPECT_PIXEL_NEAR(ReadPixel(x, line.top), (Rgba{255, 255, 255, -1}), 0);
    EXPECT_NEAR(line.right + 1 - 100, 18 + 7 + 18, 2);

    // Bold, italic and underline together at a small size still carry the line.
    Clear(0, 0, 0);
    Draw("Ab", 100, 100, Load("Arial", 12, true, true, true));
    EXPECT_GT(InkCount(0, 90, 400, 10), 10);
}

TEST_F(FontTextTest, FontsGetTheirOwnBlocksOfNinetySixLists) {
    const uint32_t small = Load("Arial", 12);
    const uint32_t large = Load("Arial", 40);
    ASSERT_NE(small, 0u);
    ASSERT_NE(large, 0u);
    EXPECT_GE(large > small ? large - small : small - large, 96u);
    for (uint32_t i = 0; i < 96; ++i) {
        EXPECT_TRUE(glIsList(small + i));
        EXPECT_TRUE(glIsList(large + i));
    }

    Draw("H", 100, 100, small);
    const Box smallBox = Ink();
    Clear(0, 0, 0);
    Draw("H", 100, 100, large);
    const Box largeBox = Ink();
    EXPECT_NEAR(smallBox.top - smallBox.bottom + 1, 8, 1);
    EXPECT_NEAR(largeBox.top - largeBox.bottom + 1, 28, 1);

    // Loading again makes a new block; the old lists stay valid.
    Font* font = velCreateFont(vel);
    fonts.push_back(font);
    font->methods->LoadFont(font, "Arial", 20, 0, 0, 0);
    const uint32_t first = font->methods->GetListBase(font);
    font->methods->LoadFont(font, "Arial", 20, 0, 0, 0);
    EXPECT_NE(font->methods->GetListBase(font), first);
    EXPECT_TRUE(glIsList(first));
}

TEST_F(FontTextTest, BytesOutsideThePrintableBlockDrawNothing) {
    const uint32_t base = Load("Arial", 25);
    Draw("\x01\x1f\x80\xa9\xff", 100, 100, base);
    EXPECT_EQ(InkCount(), 0);

    // Nor do they move the pen: the text around them lands where it would
    // without them.
    Draw("AV", 100, 100, base);
    const auto expected = ReadRect(0, 0, 400, 200);
    Clear(0, 0, 0);
    Draw("A\x80\x05V", 100, 100, base);
    EXPECT_EQ(ReadRect(0, 0, 400, 200), expected);
}

TEST_F(FontTextTest, TextStartingOffTheWindowDrawsItsVisiblePart) {
    const uint32_t base = Load("Arial", 25);
    // Reference drawn fully inside, then the same text moved 100 pixels left
    // (starting at x = -20) and 100 pixels down (baseline at y = -5).
    Draw("HHHH", 80, 200, base);
    const auto inside = ReadRect(80, 190, 100, 40);
    Clear(0, 0, 0);
    Draw("HHHH", -20, 200, base);
    // Columns x >= 0 of the moved text equal columns x + 100 of the reference.
    const auto moved = ReadRect(0, 190, 80, 40);
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 80; ++column) {
            const size_t a = (size_t(row) * 80 + column) * 4, b = (size_t(row) * 100 + column + 20) * 4;
            ASSERT_EQ(moved[a], inside[b]) << "row " << row << " column " << column;
        }
    }
    EXPECT_GT(InkCount(0, 190, 80, 40), 50);

    Clear(0, 0, 0);
    Draw("HHHH", 80, 95, base);
    const auto high = ReadRect(80, 100, 100, 20);
    Clear(0, 0, 0);
    Draw("HHHH", 80, -5, base);
    EXPECT_EQ(ReadRect(80, 0, 100, 20), high);
    EXPECT_GT(InkCount(0, 0, 400, 20), 50);
}

TEST_F(FontTextTest, UnknownFaceFallsBackToAnInstalledOne) {
    const uint32_t base = Load("No Such Face Anywhere", 25);
    Draw("H", 100, 100, base);
    const Box box = Ink();
    EXPECT_EQ(box.bottom, 100);
    EXPECT_NEAR(box.top - box.bottom + 1, 18, 2);
}

TEST_F(FontTextTest, DeleteGivesBackEveryHeapBlock) {
    velDeteleFont(velCreateFont(vel));  // the method table, built once, stays
    const size_t before = EngineHeap::LiveBlocks();
    Font* font = velCreateFont(vel);
    ASSERT_NE(font, nullptr);
    font->methods->LoadFont(font, "Arial", 25, 1, 1, 1);
    Draw("Hello", 100, 100, font->methods->GetListBase(font));
    EXPECT_GT(InkCount(), 0);
    EXPECT_EQ(velDeteleFont(font), 0);
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);
}

TEST_F(FontTextTest, WithoutAWindowNoListsAreBuilt) {
    Vel* closed = velCreateVel();
    Font* font = velCreateFont(closed);
    ASSERT_NE(font, nullptr);
    font->methods->LoadFont(font, "Arial", 25, 0, 0, 0);
    EXPECT_EQ(font->methods->GetListBase(font), 0u);
    // Drawing with the empty base draws nothing.
    Draw("Hello", 100, 100, font->methods->GetListBase(font));
    EXPECT_EQ(InkCount(), 0);
    velDeteleFont(font);
    velDeteleVel(closed);
}

}  // namespace
}  // namespace velmor::test

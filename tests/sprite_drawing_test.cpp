// Drawing sprites: where the quad lands, rotation, blending, tint and alpha,
// frame cells, scrolling, and the OpenGL state a draw leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/test_sprite.h"

namespace velmor::test {
namespace {

using SpriteDrawingTest = EngineWindowTest;

const ImagePixel Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, White{255, 255, 255};
const ImagePixel Cyan{0, 255, 255}, Magenta{255, 0, 255}, Yellow{255, 255, 0}, Grey{128, 128, 128};

Rgba Screen(ImagePixel p) { return {p.r, p.g, p.b, -1}; }

// Loads a w x h picture (through a PNG file) into `s`.
void Load(TestSprite& s, int w, int h, const PixelSource& pixel) {
    const FixtureFile file("sprite.png", EncodePng(w, h, pixel, PngKind::Rgba));
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
}

TEST_F(SpriteDrawingTest, ZoomedSpriteCoversItsRectangleAndRemembersWhereItWas) {
    TestSprite s;
    Load(s, 64, 32, Solid(White));
    EXPECT_EQ(s.m.GetPositionX(s), 0);
    EXPECT_EQ(s.m.GetPositionY(s), 0);
    s.m.SetZoom(s, 2.0f);
    s.m.Draw(s, 10, 20);
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, 300, 200, {0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ(box.right, 137);  // x from 10 to 138
    EXPECT_EQ(box.top, 83);     // y from 20 to 84
    EXPECT_EQ(CountDifferent(0, 0, 300, 200, {0, 0, 0, 0}), 128 * 64);
    EXPECT_EQ(s.m.GetPositionX(s), 10);
    EXPECT_EQ(s.m.GetPositionY(s), 20);
}

// A quarter turn clockwise about the centre: the 64 x 32 image stands 32 x 64
// around the same centre, its bottom-left quadrant now at the top left.
TEST_F(SpriteDrawingTest, RotationTurnsClockwiseAboutTheCentre) {
    TestSprite s;
    Load(s, 64, 32, Quadrants(64, 32, Red, Green, Blue, Yellow));
    s.m.SetRotation(s, 90);
    s.m.Draw(s, 200, 200);  // centre (232, 216)
    Box box{};
    ASSERT_TRUE(FindBoundingBox(150, 150, 170, 130, {0, 0, 0, 0}, box));
    EXPECT_NEAR(box.left, 216, 1);
    EXPECT_NEAR(box.right, 247, 1);
    EXPECT_NEAR(box.bottom, 184, 1);
    EXPECT_NEAR(box.top, 247, 1);
    EXPECT_PIXEL_NEAR(ReadPixel(232 - 8, 216 + 16), Screen(Red), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(232 + 8, 216 + 16), Screen(Blue), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(232 + 8, 216 - 16), Screen(Yellow), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(232 - 8, 216 - 16), Screen(Green), 2);

    s.m.Rotate(s, 90);  // 180: upside down
    Clear(0, 0, 0);
    s.m.Draw(s, 200, 200);
    EXPECT_PIXEL_NEAR(ReadPixel(232 + 16, 216 + 8), Screen(Red), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(232 - 16, 216 - 8), Screen(Yellow), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(232 - 16, 216 + 8), Screen(Green), 2);
}

// Over a background of (40, 80, 120): mode 1 adds the sprite's colour scaled
// by its alpha, every other mode mixes by alpha. Tint multiplies the image.
TEST_F(SpriteDrawingTest, BlendModesTintAndAlphaOverAKnownBackground) {
    TestSprite s;
    Load(s, 16, 16, Solid({200, 120, 40}));
    const struct {
        int blendMode;
        float alpha;
        float red, green, blue;
        Rgba expected;
    } cases[] = {
        {0, 1.0f, 1, 1, 1, {200, 120, 40, -1}},   {0, 0.5f, 1, 1, 1, {120, 100, 80, -1}},
        {2, 0.5f, 1, 1, 1, {120, 100, 80, -1}},   {1, 0.5f, 1, 1, 1, {140, 140, 140, -1}},
        {1, 1.0f, 1, 1, 1, {240, 200, 160, -1}},  {0, 1.0f, 0.5f, 1, 0, {100, 120, 0, -1}},
        {1, 1.0f, 0.5f, 0, 1, {140, 80, 160, -1}}, {0, 0.0f, 1, 1, 1, {40, 80, 120, -1}},
        {1, 0.0f, 1, 1, 1, {40, 80, 120, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.blendMode << " alpha " << c.alpha << " tint " << c.red << ","
                                        << c.green << "," << c.blue);
        Clear(40 / 255.0f, 80 / 255.0f, 120 / 255.0f);
        s.m.SetBlendMode(s, c.blendMode);
        s.m.SetAlpha(s, c.alpha);
        s.m.SetColor(s, c.red, c.green, c.blue);
        s.m.Draw(s, 30, 30);
        EXPECT_PIXEL_NEAR(ReadPixel(38, 38), c.expected, 2);
    }
}

TEST_F(SpriteDrawingTest, DrawLeavesTheTextureMatrixModeAndNoOtherTrace) {
    TestSprite s;
    Load(s, 8, 8, Solid(White));
    s.m.SetTextureOffset(s, 3, 5);
    s.m.SetFrameSize(s, 4, 4);
    GLint modelviewDepth = 0, textureDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
    glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &textureDepth);
    for (int frame = 0; frame < 2; ++frame) {
        glMatrixMode(GL_MODELVIEW);
        if (frame == 0)
            s.m.Draw(s, 10, 10);
        else
            s.m.DrawFrame(s, 10, 10, 1, 1);
        GLint mode = 0, depth = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_TEXTURE);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, modelviewDepth);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, textureDepth);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLfloat texture[16];
        glGetFloatv(GL_TEXTURE_MATRIX, texture);
        EXPECT_EQ(texture[12], 0.0f);  // no scroll or cell offset left behind
        EXPECT_EQ(texture[0], 1.0f);
    }
}

// A 128 x 64 sheet of 32 x 32 cells, four columns and two rows, row 0 at the
// bottom of the image. Cells past the edge wrap around.
TEST_F(SpriteDrawingTest, DrawFrameSelectsCellsAndWraps) {
    const ImagePixel cells[2][4] = {{Red, Green, Blue, White}, {Cyan, Magenta, Yellow, Grey}};
    TestSprite s;
    Load(s, 128, 64, [&](int x, int y) { return cells[y / 32][x / 32]; });
    s.m.SetFrameSize(s, 32, 32);
    EXPECT_EQ(s.m.HasFrames(s), 1);
    const struct {
        int column, row;
        ImagePixel expected;
    } cases[] = {
        {0, 0, Red},  {1, 0, Green}, {3, 0, White}, {0, 1, Cyan},  {2, 1, Yellow},
        {4, 0, Red},  {5, 3, Magenta}, {-1, 0, White}, {3, -1, Grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << ", " << c.row);
        Clear(0, 0, 0);
        s.m.DrawFrame(s, 300, 300, c.column, c.row);
        EXPECT_EQ(s.m.GetFrameColumn(s), c.column);
        EXPECT_EQ(s.m.GetFrameRow(s), c.row);
        EXPECT_PIXEL_NEAR(ReadPixel(316, 316), Screen(c.expected), 2);
        Box box{};
        ASSERT_TRUE(FindBoundingBox(250, 250, 150, 150, {0, 0, 0, 0}, box));
        EXPECT_EQ(box.left, 300);
        EXPECT_EQ(box.bottom, 300);
        EXPECT_EQ(box.right, 331);
        EXPECT_EQ(box.top, 331);
    }
}

// A frame larger than the image tiles it; the scroll offset moves the tiles.
TEST_F(SpriteDrawingTest, LargeFrameTilesTheImageAndTheOffsetScrollsIt) {
    TestSprite s;
    Load(s, 64, 64, Quadrants(64, 64, Red, Green, Blue, Yellow));
    s.m.SetFrameSize(s, 256, 128);
    s.m.DrawFrame(s, 0, 0, 0, 0);
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, 400, 300, {0, 0, 0, 0}, box));
    EXPECT_EQ(box.right, 255);
    EXPECT_EQ(box.top, 127);
    for (int tileX : {0, 64, 192})
        for (int tileY : {0, 64}) {
            EXPECT_PIXEL_NEAR(ReadPixel(tileX + 16, tileY + 16), Screen(Red), 2) << tileX << "," << tileY;
            EXPECT_PIXEL_NEAR(ReadPixel(tileX + 48, tileY + 48), Screen(Yellow), 2) << tileX << "," << tileY;
        }

    const struct {
        int offsetX, offsetY;
        ImagePixel bottomLeft;
    } offsets[] = {{32, 0, Green}, {0, 32, Blue}, {32, 32, Yellow}, {64, 0, Red}, {-32, 0, Green}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(testing::Message() << "offset " << o.offsetX << ", " << o.offsetY);
        Clear(0, 0, 0);
        s.m.SetTextureOffset(s, o.offsetX, o.offsetY);
        s.m.Draw(s, 100, 100);
        EXPECT_PIXEL_NEAR(ReadPixel(116, 116), Screen(o.bottomLeft), 2);
    }
}

// Positive x shows texels further right, so the picture moves left by the offset.
TEST_F(SpriteDrawingTest, ScrollMovesThePictureByWholePixels) {
    TestSprite s;
    Load(s, 64, 16, [](int x, int) { return x < 8 ? Red : Blue; });
    s.m.SetQuality(s, 0);
    s.m.SetTextureOffset(s, 8, 0);
    s.m.Draw(s, 100, 100);
    EXPECT_PIXEL_NEAR(ReadPixel(100, 104), Screen(Blue), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(155, 104), Screen(Blue), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(156, 104), Screen(Red), 2);  // the first 8 texels come round at the right
    EXPECT_PIXEL_NEAR(ReadPixel(163, 104), Screen(Red), 2);
}

TEST_F(SpriteDrawingTest, DrawFrameWithoutAFrameSizeDrawsNothing) {
    TestSprite s;
    Load(s, 32, 32, Solid(White));
    s.m.DrawFrame(s, 100, 100, 1, 1);
    EXPECT_EQ(CountDifferent(0, 0, 400, 400, {0, 0, 0, 0}), 0);
    EXPECT_EQ(s.m.GetPositionX(s), 100);
    EXPECT_EQ(s.m.HasFrames(s), 0);
}

}  // namespace
}  // namespace velmor::test

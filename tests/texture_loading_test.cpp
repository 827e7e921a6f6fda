// Images becoming sprite textures: sizes and resampling, orientation and
// channel order for every fixture format, failed loads, filtering, and the
// pixel-store state around uploads.
#include <gtest/gtest.h>

#include <cstdint>

#include "context/vel.h"
#include "gl/gl.h"
#include "platform/platform.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/test_sprite.h"
#include "support/texture_readback.h"
#include "image/power_of_two.h"
#include "image/image_types.h"

namespace velmor::test {
namespace {

const ImagePixel Red{200, 30, 10, 255};
const ImagePixel Green{20, 210, 40, 128};
const ImagePixel Blue{50, 60, 220, 255};
const ImagePixel Yellow{240, 230, 70, 255};

PixelSource Picture(int w, int h) { return Quadrants(w, h, Red, Green, Blue, Yellow); }

// Drawn with alpha blending over black.
Rgba OverBlack(ImagePixel p) { return {p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255, -1}; }

// Centres of the four quadrants of a sprite drawn at (x, y) with size w x h,
// against the picture's quadrant colours.
void ExpectQuadrants(int x, int y, int w, int h, ImagePixel bottomLeft, ImagePixel bottomRight, ImagePixel topLeft,
                     ImagePixel topRight) {
    const int left = x + w / 4, right = x + 3 * w / 4, bottom = y + h / 4, top = y + 3 * h / 4;
    EXPECT_PIXEL_NEAR(ReadPixel(left, bottom), OverBlack(bottomLeft), 3);
    EXPECT_PIXEL_NEAR(ReadPixel(right, bottom), OverBlack(bottomRight), 3);
    EXPECT_PIXEL_NEAR(ReadPixel(left, top), OverBlack(topLeft), 3);
    EXPECT_PIXEL_NEAR(ReadPixel(right, top), OverBlack(topRight), 3);
}

TEST(NearestPowerOfTwoTest, RoundsOnALogarithmicScale) {
    const struct {
        int a, b, side;
    } cases[] = {
        {300, 200, 256}, {200, 300, 256}, {363, 1, 512}, {181, 50, 128}, {182, 50, 256}, {1000, 10, 1024},
        {256, 64, 256},  {64, 1024, 1024}, {8192, 8192, 8192}, {1, 1, 1},  {3, 3, 4},     {0, 0, 1},
        // Above 2^30 the next power of two no longer fits an int32: the side
        // stays at 2^30 instead of wrapping round to a negative size.
        {1 << 30, 5, 1 << 30}, {1518500250, 1, 1 << 30}, {2046820352, 131072, 1 << 30}, {INT32_MAX, 0, 1 << 30},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestPowerOfTwo(c.a, c.b), c.side) << c.a << " x " << c.b;

    for (int n : {1, 2, 64, 256, 8192, 32768, 65536}) EXPECT_TRUE(IsPowerOfTwo(n)) << n;
    for (int n : {0, -4, 3, 181, 300, 8191, 8193, 65535}) EXPECT_FALSE(IsPowerOfTwo(n)) << n;
}

using TextureLoadingTest = EngineWindowTest;

// 300 x 200 and 182 x 50 go up, 181 x 50 goes down; powers of two, flag values
// other than 1 and memory loads keep the image's own size. The picture must
// survive resampling with its quadrants in place, 3-byte odd-width rows included.
TEST_F(TextureLoadingTest, SizeTableAndResampledPictures) {
    const struct {
        int w, h;
        bool tga;
        uint8_t flag;
        bool fromMemory;
        int textureW, textureH;
    } cases[] = {
        {256, 64, false, 1, false, 256, 64},  {300, 200, false, 1, false, 256, 256},
        {182, 50, true, 1, false, 256, 256},  {181, 50, true, 1, false, 128, 128},
        {300, 200, false, 0, false, 300, 200}, {300, 200, true, 2, false, 300, 200},
        {300, 200, false, 1, true, 300, 200}, {181, 50, true, 1, true, 181, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.tga ? " tga" : " png") << " flag "
                                        << int(c.flag) << (c.fromMemory ? " memory" : " file"));
        const PixelSource opaque = Quadrants(c.w, c.h, Red, Yellow, Blue, Yellow);
        const Bytes bytes = c.tga ? EncodeTga(c.w, c.h, opaque, 24, TgaOrigin::BottomLeft) : EncodePng(c.w, c.h, opaque);
        const FixtureFile file(c.tga ? "size.tga" : "size.png", bytes);
        TestSprite s;
        const int32_t loaded = c.fromMemory ? s.m.LoadFromMemory(s, bytes.data(), uint32_t(bytes.size()), image_type::Unknown)
                                            : s.m.LoadFromFile(s, file.c_str(), 0, c.flag);
        ASSERT_EQ(loaded, 1);
        EXPECT_EQ(s.m.GetWidth(s), c.w);
        EXPECT_EQ(s.m.GetHeight(s), c.h);
        EXPECT_EQ(s.m.GetTextureWidth(s), c.textureW);
        EXPECT_EQ(s.m.GetTextureHeight(s), c.textureH);
        const TextureLevel level = DescribeTexture(s.m.GetTexture(s));
        EXPECT_EQ(level.width, c.textureW);
        EXPECT_EQ(level.height, c.textureH);
        EXPECT_EQ(level.minFilter, GL_LINEAR);
        EXPECT_EQ(level.magFilter, GL_LINEAR);

        Clear(0, 0, 0);
        s.m.Draw(s, 100, 100);
        ExpectQuadrants(100, 100, c.w, c.h, Red, Yellow, Blue, Yellow);
    }
}

// Every format draws upright with its channels in place, from a file and from
// memory; formats outside the four arrive as RGBA and say so.
TEST_F(TextureLoadingTest, EveryFixtureFormatDrawsUprightWithItsColours) {
    constexpr int W = 10, H = 6, Zoom = 4;
    for (const FixtureFormat& format : EveryFixtureFormat(W, H, Picture(W, H))) {
        SCOPED_TRACE(format.name);
        const FixtureFile file(format.fileName, format.bytes);
        for (bool fromMemory : {false, true}) {
            SCOPED_TRACE(fromMemory ? "memory" : "file");
            TestSprite s;
            ASSERT_EQ(fromMemory ? s.m.LoadFromMemory(s, format.bytes.data(), uint32_t(format.bytes.size()), image_type::Unknown)
                                 : s.m.LoadFromFile(s, file.c_str(), 0, 0),
                      1);
            const bool fourBytes = format.decodedFormat == GL_RGBA || format.decodedFormat == GL_BGRA;
            EXPECT_EQ(s->hasAlpha, fourBytes ? 1 : 0);
            EXPECT_EQ(DescribeTexture(s->texture).alphaBits > 0, fourBytes);
            EXPECT_EQ(s->textureWidth, W);
            EXPECT_EQ(s->textureHeight, H);

            Clear(0, 0, 0);
            s.m.SetZoom(s, float(Zoom));
            s.m.Draw(s, 50, 60);
            ExpectQuadrants(50, 60, W * Zoom, H * Zoom, format.Stored(Red), format.Stored(Green), format.Stored(Blue),
                            format.Stored(Yellow));
        }
    }
}

// A failed load leaves the picture and its sizes alone but has already taken
// the new blend mode: the old image now adds to the background.
TEST_F(TextureLoadingTest, FailedLoadKeepsTheImageButTakesTheBlendMode) {
    const FixtureFile image("keep.png", EncodePng(8, 8, Solid({100, 50, 20})));
    const FixtureFile broken("broken.png", Bytes(64, 0x5A));
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, image.c_str(), 0, 1), 1);
    const uint32_t texture = s->texture;

    EXPECT_EQ(s.m.LoadFromFile(s, (image.Path() + ".missing").c_str(), 1, 1), 0);
    EXPECT_EQ(s.m.LoadFromFile(s, broken.c_str(), 1, 1), 0);
    EXPECT_EQ(s->texture, texture);
    EXPECT_EQ(s.m.GetWidth(s), 8);
    EXPECT_EQ(s.m.GetTextureWidth(s), 8);
    EXPECT_EQ(s->blendMode, 1);

    Clear(60 / 255.0f, 60 / 255.0f, 60 / 255.0f);
    s.m.Draw(s, 20, 20);
    EXPECT_PIXEL_NEAR(ReadPixel(24, 24), (Rgba{160, 110, 80, -1}), 2);

    const Bytes garbage(32, 0x11);
    EXPECT_EQ(s.m.LoadFromMemory(s, garbage.data(), uint32_t(garbage.size()), image_type::Png), 0);
    EXPECT_EQ(s->blendMode, 0);
    EXPECT_EQ(s->texture, texture);
}

// A file load replaces its texture name; a memory load leaves the previous one
// allocated (another sprite may be drawing it).
TEST_F(TextureLoadingTest, FileLoadsReplaceTheNameMemoryLoadsAddOne) {
    const Bytes red = EncodePng(4, 4, Solid(Red)), blue = EncodeBmp(4, 4, Solid(Blue), 24);
    const FixtureFile redFile("red.png", red), blueFile("blue.bmp", blue);
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, redFile.c_str(), 0, 1), 1);
    const uint32_t first = s->texture;
    ASSERT_EQ(s.m.LoadFromMemory(s, blue.data(), uint32_t(blue.size()), image_type::Bmp), 1);
    const uint32_t second = s->texture;
    EXPECT_NE(second, first);
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_EQ(TexelAt(ReadTexture(first), 4, 0, 0), (Rgba{Red.r, Red.g, Red.b, 255}));

    ASSERT_EQ(s.m.LoadFromFile(s, redFile.c_str(), 0, 1), 1);
    const uint32_t third = s->texture;
    // OpenGL may hand the deleted name straight back; either way the old
    // picture is gone from it.
    if (third != second) {
        EXPECT_FALSE(glIsTexture(second));
    }
    EXPECT_EQ(TexelAt(ReadTexture(third), 4, 0, 0), (Rgba{Red.r, Red.g, Red.b, 255}));
    glDeleteTextures(1, &first);
}

TEST_F(TextureLoadingTest, QualityOneIsLinearEveryOtherValueNearest) {
    // Two texels, black and white, stretched 64 times: nearest shows only the
    // two colours, linear the ramp between them.
    const FixtureFile file("ramp.png", EncodePng(2, 1, FromRows({{0, 0, 0}, {255, 255, 255}}, 2)));
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 1), 1);
    s.m.SetZoom(s, 64.0f);
    const struct {
        int quality;
        int filter;
    } cases[] = {{1, GL_LINEAR}, {0, GL_NEAREST}, {2, GL_NEAREST}, {-1, GL_NEAREST}, {1, GL_LINEAR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        s.m.SetQuality(s, c.quality);
        const TextureLevel level = DescribeTexture(s->texture);
        EXPECT_EQ(level.minFilter, c.filter);
        EXPECT_EQ(level.magFilter, c.filter);
        Clear(0, 0, 0);
        s.m.Draw(s, 0, 0);
        const int middle = ReadPixel(64, 10).r;  // on the boundary between the texels
        if (c.filter == GL_NEAREST)
            EXPECT_TRUE(middle == 0 || middle == 255) << middle;
        else
            EXPECT_TRUE(middle > 40 && middle < 215) << middle;
    }
}

// The host's pixel-store alignment is put back after loads and colour keys.
TEST_F(TextureLoadingTest, PixelStoreAlignmentIsRestored) {
    const FixtureFile file("odd.tga", EncodeTga(7, 3, Picture(7, 3), 24, TgaOrigin::TopLeft));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 1), 1);
    s.m.SetMaskColor(s, 0, 0, 0, 0);
    GLint unpack = 0, pack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    EXPECT_EQ(unpack, 8);
    EXPECT_EQ(pack, 2);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

// With no context current there is nothing to upload into: the load reports
// failure instead of handing GLU and OpenGL a missing context.
TEST_F(TextureLoadingTest, LoadWithoutACurrentContextFails) {
    const FixtureFile file("npot.png", EncodePng(300, 200, Picture(300, 200)));
    TestSprite s;
    ASSERT_TRUE(platform::ReleaseGlCurrent());
    const int32_t loaded = s.m.LoadFromFile(s, file.c_str(), 0, 1);
    ASSERT_TRUE(platform::MakeGlCurrent(EngineWindow(vel), static_cast<platform::GlContext*>(vel->renderContext)));
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(s->texture, 0u);
    EXPECT_EQ(s->textureWidth, 0);
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 1), 1);
}

}  // namespace
}  // namespace velmor::test

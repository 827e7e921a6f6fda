// Colour keying: exact matches of one colour take the key's alpha, keys
// accumulate, and only the low byte of each argument counts.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/test_sprite.h"
#include "support/texture_readback.h"

namespace velmor::test {
namespace {

using ColorKeyTest = EngineWindowTest;

constexpr int W = 5, H = 1;  // 15-byte rows: the read-back must not assume padding
const std::vector<ImagePixel> Row = {
    {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {128, 128, 128}, {1, 0, 0},
};

std::vector<int> Alphas(uint32_t texture) {
    const auto texels = ReadTexture(texture);
    std::vector<int> alphas;
    for (int x = 0; x < W; ++x) alphas.push_back(TexelAt(texels, W, x, 0).a);
    return alphas;
}

TEST_F(ColorKeyTest, KeysOnAnRgbTextureAccumulateAndUseTheLowByte) {
    const FixtureFile file("keys.bmp", EncodeBmp(W, H, FromRows(Row, W), 24));
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
    ASSERT_EQ(s->hasAlpha, 0);

    EXPECT_EQ(s.m.SetMaskColor(s, 0, 0, 0, 0), 0);
    EXPECT_EQ(s->hasAlpha, 1);
    EXPECT_EQ(Alphas(s->texture), (std::vector<int>{0, 255, 255, 255, 255}));  // (1, 0, 0) is not black

    s.m.SetMaskColor(s, 255, 255, 255, 0);
    EXPECT_EQ(Alphas(s->texture), (std::vector<int>{0, 0, 255, 255, 255}));

    // (0x1FF, 0x100, 0x300) keys (255, 0, 0); 0x180 gives alpha 128.
    s.m.SetMaskColor(s, 0x1FF, 0x100, 0x300, 0x180);
    EXPECT_EQ(Alphas(s->texture), (std::vector<int>{0, 0, 128, 255, 255}));
    // (256, 0, 0) is black again.
    s.m.SetMaskColor(s, 256, 0, 0, 7);
    EXPECT_EQ(Alphas(s->texture), (std::vector<int>{7, 0, 128, 255, 255}));

    // Colours, size and name are untouched.
    const auto texels = ReadTexture(s->texture);
    for (int x = 0; x < W; ++x) {
        const Rgba texel = TexelAt(texels, W, x, 0);
        EXPECT_EQ((Rgba{texel.r, texel.g, texel.b, 0}), (Rgba{Row[x].r, Row[x].g, Row[x].b, 0})) << x;
    }
    EXPECT_EQ(DescribeTexture(s->texture).width, W);
}

TEST_F(ColorKeyTest, KeyedColourDisappearsFromTheScreen) {
    const FixtureFile file("keys.png", EncodePng(W, H, FromRows(Row, W)));
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
    s.m.SetMaskColor(s, 255, 255, 255, 0);
    s.m.SetQuality(s, 0);
    s.m.SetZoom(s, 10.0f);
    Clear(0.0f, 0.0f, 1.0f);
    s.m.Draw(s, 100, 100);
    EXPECT_PIXEL_NEAR(ReadPixel(105, 105), (Rgba{0, 0, 0, -1}), 1);     // black stays
    EXPECT_PIXEL_NEAR(ReadPixel(115, 105), (Rgba{0, 0, 255, -1}), 1);   // white is gone
    EXPECT_PIXEL_NEAR(ReadPixel(125, 105), (Rgba{255, 0, 0, -1}), 1);   // red stays
}

TEST_F(ColorKeyTest, TextureWithAlphaKeepsTheAlphaOfUnmatchedTexels) {
    const std::vector<ImagePixel> row = {{0, 0, 0, 200}, {10, 20, 30, 100}, {0, 0, 0, 255}, {10, 20, 30, 0}, {9, 9, 9, 50}};
    const FixtureFile file("alpha.tga", EncodeTga(W, H, FromRows(row, W), 32, TgaOrigin::TopLeft));
    TestSprite s;
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
    ASSERT_EQ(s->hasAlpha, 1);
    s.m.SetMaskColor(s, 10, 20, 30, 77);
    EXPECT_EQ(Alphas(s->texture), (std::vector<int>{200, 77, 255, 77, 50}));
}

// A sprite drawing another sprite's texture records no size of its own; the
// key still covers the whole texture and leaves its size alone.
TEST_F(ColorKeyTest, KeyingASharedTextureKeepsItsRealSize) {
    const FixtureFile file("shared.png", EncodePng(W, H, FromRows(Row, W)));
    TestSprite owner, borrower;
    ASSERT_EQ(owner.m.LoadFromFile(owner, file.c_str(), 0, 0), 1);
    borrower.m.SetTexture(borrower, owner.m.GetTexture(owner));
    borrower.m.SetMaskColor(borrower, 128, 128, 128, 0);
    EXPECT_EQ(DescribeTexture(owner->texture).width, W);
    EXPECT_EQ(DescribeTexture(owner->texture).height, H);
    EXPECT_EQ(Alphas(owner->texture), (std::vector<int>{255, 255, 255, 0, 255}));
}

}  // namespace
}  // namespace velmor::test

// The sprite as an object: its defaults, turning towards points, sharing a
// texture, and what deleting it gives back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/engine_heap.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/test_sprite.h"

namespace velmor::test {
namespace {

TEST(SpriteObjectTest, NewSpriteStartsWithTheDefaults) {
    TestSprite s;
    const Sprite& r = *s.sprite;
    EXPECT_EQ(r.rotation, 0.0f);
    EXPECT_EQ(r.alpha, 1.0f);
    EXPECT_EQ(r.zoom, 1.0f);
    EXPECT_EQ(r.red, 1.0f);
    EXPECT_EQ(r.green, 1.0f);
    EXPECT_EQ(r.blue, 1.0f);
    EXPECT_EQ(r.blendMode, 0);
    EXPECT_EQ(r.texture, 0u);
    EXPECT_EQ(r.width + r.height + r.x + r.y + r.frameWidth + r.frameHeight + r.scrollX + r.scrollY, 0.0f);
    EXPECT_EQ(r.textureWidth | r.textureHeight | r.hasFrames | r.frameColumn | r.frameRow | r.hasAlpha, 0);
}

TEST(SpriteObjectTest, RotateKeepsCountingPastAFullTurn) {
    TestSprite s;
    s.m.SetRotation(s, 350);
    for (int i = 0; i < 10; ++i) s.m.Rotate(s, 2);
    EXPECT_EQ(s->rotation, 370.0f);
    s.m.Rotate(s, -400);
    EXPECT_EQ(s->rotation, -30.0f);
}

// Direction returned counter-clockwise from +x, rotation set to 90 - direction.
// On a vertical line straight up is 90 and straight down -90; a point onto
// itself gives 0.
TEST(SpriteObjectTest, PointAtTable) {
    const struct {
        int x1, y1, x2, y2;
        int angle, rotation;
    } cases[] = {
        {100, 100, 200, 100, 0, 90},    {100, 100, 0, 100, 180, -90},  {100, 100, 200, 200, 45, 45},
        {100, 100, 0, 0, 225, -135},    {100, 100, 200, 0, -45, 135},  {100, 100, 0, 200, 135, -45},
        {0, 0, 3, 1, 18, 72},           {0, 0, -1, -2, 243, -153},     {100, 100, 100, 200, 90, 0},
        {100, 100, 100, 0, -90, 180},   {100, 100, 100, 100, 0, 90},   {-5, 7, -5, 8, 90, 0},
    };
    TestSprite s;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")");
        s.m.SetRotation(s, 12345);
        EXPECT_EQ(s.m.PointAt(s, c.x1, c.y1, c.x2, c.y2), c.angle);
        EXPECT_EQ(s->rotation, float(c.rotation));
    }
}

// Position and size read back rounded to the nearest integer, halves to even.
// A value with no int32 result gives INT32_MIN, the same on every platform
// (a conversion through `long` would wrap it, or give 0 for NaN, where long
// has 64 bits).
TEST(SpriteObjectTest, PositionAndSizeReadBackRounded) {
    const struct {
        float stored;
        int32_t read;
    } cases[] = {
        {2.5f, 2},           {3.5f, 4},           {-2.5f, -2},         {-0.6f, -1},
        {10.49f, 10},        {2147483520.0f, 2147483520},              {-2147483648.0f, INT32_MIN},
        {2147483648.0f, INT32_MIN},               {1e10f, INT32_MIN},  {-1e10f, INT32_MIN},
        {NAN, INT32_MIN},    {INFINITY, INT32_MIN},
    };
    TestSprite s;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        s->x = s->y = s->width = s->height = c.stored;
        EXPECT_EQ(s.m.GetPositionX(s), c.read);
        EXPECT_EQ(s.m.GetPositionY(s), c.read);
        EXPECT_EQ(s.m.GetWidth(s), c.read);
        EXPECT_EQ(s.m.GetHeight(s), c.read);
    }
}

using SpriteResourcesTest = EngineWindowTest;

// A second sprite draws the first one's texture at its own size; the name is
// not counted, so deleting either sprite deletes it.
TEST_F(SpriteResourcesTest, SharedTextureDrawsInBothAndGoesWithTheFirstDelete) {
    const FixtureFile red("red.png", EncodePng(16, 16, Solid({255, 0, 0})));
    const FixtureFile blue("blue.png", EncodePng(32, 8, Solid({0, 0, 255})));
    TestSprite owner;
    ASSERT_EQ(owner.m.LoadFromFile(owner, red.c_str(), 0, 1), 1);
    Sprite* borrower = velCreateSprite();
    ASSERT_EQ(borrower->methods->LoadFromFile(borrower, blue.c_str(), 0, 1), 1);
    const uint32_t ownName = borrower->methods->GetTexture(borrower);

    borrower->methods->SetTexture(borrower, owner.m.GetTexture(owner));
    EXPECT_EQ(borrower->methods->GetWidth(borrower), 32);
    EXPECT_EQ(borrower->methods->GetTextureHeight(borrower), 8);
    borrower->methods->Draw(borrower, 100, 100);
    Box box{};
    ASSERT_TRUE(FindBoundingBox(50, 50, 150, 150, {0, 0, 0, 0}, box));
    EXPECT_EQ(box.right - box.left + 1, 32);
    EXPECT_EQ(box.top - box.bottom + 1, 8);
    EXPECT_PIXEL_NEAR(ReadPixel(110, 104), (Rgba{255, 0, 0, -1}), 2);

    velDeleteSprite(borrower);
    EXPECT_FALSE(glIsTexture(owner.m.GetTexture(owner)));
    EXPECT_TRUE(glIsTexture(ownName));  // SetTexture left it allocated
    glDeleteTextures(1, &ownName);
}

TEST_F(SpriteResourcesTest, DeleteReleasesTheTextureAndEveryHeapBlock) {
    velDeleteSprite(velCreateSprite());  // the method table, built once, stays
    const size_t before = EngineHeap::LiveBlocks();
    const FixtureFile file("npot.png", EncodePng(300, 200, Solid({1, 2, 3})));
    Sprite* s = velCreateSprite();
    ASSERT_EQ(s->methods->LoadFromFile(s, file.c_str(), 0, 1), 1);
    s->methods->SetMaskColor(s, 1, 2, 3, 0);
    s->methods->Draw(s, 0, 0);
    const uint32_t name = s->methods->GetTexture(s);
    ASSERT_TRUE(glIsTexture(name));
    EXPECT_GT(EngineHeap::LiveBlocks(), before);
    velDeleteSprite(s);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(EngineHeap::LiveBlocks(), before);
}

// Loads report failure rather than crash when the engine heap runs dry.
TEST_F(SpriteResourcesTest, LoadFailsCleanlyWhenTheHeapIsExhausted) {
    const FixtureFile file("npot.png", EncodePng(300, 200, Solid({1, 2, 3})));
    TestSprite s;
    EngineHeap::FailNextAllocations(1);
    EXPECT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 1), 0);
    EngineHeap::FailNextAllocations(0);
    EXPECT_EQ(s->texture, 0u);
    EXPECT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 1), 1);
}

// Hosts close the window before deleting their objects.
TEST(SpriteLifetimeTest, DeletingAfterTheWindowClosedIsSafe) {
    Vel* vel = velCreateVel();
    ASSERT_EQ(vel->methods->OpenWindow(vel, "velmor test", 320, 240, 16, 0), 1);
    const FixtureFile file("late.bmp", EncodeBmp(20, 10, Solid({9, 9, 9}), 24));
    Sprite* s = velCreateSprite();
    ASSERT_EQ(s->methods->LoadFromFile(s, file.c_str(), 0, 1), 1);
    vel->methods->CloseWindow(vel);
    const size_t live = EngineHeap::LiveBlocks();
    velDeleteSprite(s);
    EXPECT_EQ(EngineHeap::LiveBlocks(), live - 1);
    velDeteleVel(vel);
}

}  // namespace
}  // namespace velmor::test

// Sprite collision tests (rectangles and pixel-exact counts) and screen
// capture into a sprite's texture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/library.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/test_sprite.h"

namespace velmor::test {
namespace {

// Opaque has full alpha and Clear0 has zero alpha; masks built from these two decide which pixels
// can collide.
const ImagePixel Opaque{255, 255, 255, 255}, Clear0{0, 0, 0, 0};
const ImagePixel Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, White{255, 255, 255};

class SpriteCollisionTest : public EngineWindowTest {
protected:
    // Loads a w x h picture (through a PNG file) into `s`.
    static void Load(TestSprite& s, int w, int h, const PixelSource& pixel) {
        // The picture goes through a PNG fixture file, so it is loaded the same way a game's image
        // is.
        const FixtureFile file("collision.png", EncodePng(w, h, pixel, PngKind::Rgba));
        // LoadFromFile returns 1 on success; ASSERT stops only this helper, so the caller carries
        // on.
        ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
    }
    // Opaque where `opaque(x, y)` holds, transparent elsewhere.
    static PixelSource Mask(bool (*opaque)(int x, int y)) {
        // Captures the function pointer and turns each test point into one of the two pixels.
        return [opaque](int x, int y) { return opaque(x, y) ? Opaque : Clear0; };
    }
};

// Both directions of a test give the same answer for these symmetric cases.
void ExpectBothWays(int32_t (*SpriteMethods::*test)(Sprite*, Sprite*), TestSprite& a, TestSprite& b,
                    int expected, const char* what) {
    // `test` points to a function-pointer member of SpriteMethods; `a.m.*test` picks that entry
    // from the sprite's own table.
    EXPECT_EQ((a.m.*test)(a, b), expected) << what;
    EXPECT_EQ((b.m.*test)(b, a), expected) << what << ", the other way round";
}

TEST_F(SpriteCollisionTest, RectanglesTouchingOrOverlappingCollide) {
    TestSprite a, b;
    Load(a, 32, 32, Solid(Opaque));
    Load(b, 32, 32, Solid(Opaque));
    struct Case {
        int bx, by, collide;
        const char* what;
    } cases[] = {
        {300 + 32, 300, 1, "shared right edge"},  {300 + 33, 300, 0, "one pixel apart"},
        {300, 300 + 32, 1, "shared top edge"},    {300, 300 + 33, 0, "one pixel above"},
        {300 - 32, 300 - 32, 1, "shared corner"}, {300 - 33, 300 - 32, 0, "corner, one pixel left"},
        {310, 290, 1, "overlapping"},             {300, 300, 1, "on top of each other"},
        {340, 300 + 10, 0, "beside, overlapping in y only"},
    };
    // Each case draws both sprites again, because the test uses the position set by the last Draw.
    for (const Case& c : cases) {
        a.m.Draw(a, 300, 300);
        b.m.Draw(b, c.bx, c.by);
        // a spans 300 to 332. A b at 332 only shares that edge, yet it collides: touching counts,
        // and a one-pixel gap does not.
        ExpectBothWays(&SpriteMethods::Collide, a, b, c.collide, c.what);
    }
}

TEST_F(SpriteCollisionTest, PixelCollideCountsTheOverlappingPixels) {
    TestSprite a, b;
    Load(a, 32, 32, Solid(Opaque));
    Load(b, 32, 32, Solid(Opaque));
    struct Case {
        int bx, by, samples;
        const char* what;
    } cases[] = {
        {316, 300, 16 * 32, "half overlap"},
        {310, 290, 22 * 22, "corner overlap"},
        {300, 300, 32 * 32, "on top of each other"},
        {332, 300, 0, "a shared edge covers no pixel"},
        {400, 400, 0, "apart"},
    };
    for (const Case& c : cases) {
        a.m.Draw(a, 300, 300);
        b.m.Draw(b, c.bx, c.by);
        // Unlike Collide, a shared edge at 332 covers no pixel and so counts 0.
        ExpectBothWays(&SpriteMethods::PixelCollide, a, b, c.samples, c.what);
    }
}

TEST_F(SpriteCollisionTest, ZoomCountsForPixelsButNotForRectangles) {
    TestSprite big, small;
    Load(big, 32, 32, Solid(Opaque));
    Load(small, 32, 32, Solid(Opaque));
    big.m.SetZoom(big, 2.0f);
    big.m.Draw(big, 0, 0);  // covers 0..64
    small.m.Draw(small, 40, 0);
    // The unzoomed 32-wide rectangle, 0 to 32, does not reach 40.
    EXPECT_EQ(big.m.Collide(big, small), 0) << "the rectangle is the unzoomed 32 x 32";
    // The zoomed image covers 0 to 64, so columns 40 to 64 overlap: 24 columns × 32 rows.
    EXPECT_EQ(big.m.PixelCollide(big, small), 24 * 32);
    EXPECT_EQ(small.m.PixelCollide(small, big), 24 * 32);
}

TEST_F(SpriteCollisionTest, TransparentPixelsDoNotCollide) {
    TestSprite half, b;
    // Transparent on the left half, opaque on the right.
    Load(half, 32, 32, Mask([](int x, int) { return x >= 16; }));
    Load(b, 32, 32, Solid(Opaque));
    half.m.Draw(half, 100, 100);  // opaque from x = 116
    b.m.Draw(b, 84, 100);         // up to x = 116
    // b's right edge at 116 touches half's rectangle, which is enough for Collide, but only
    // transparent pixels are under it.
    EXPECT_EQ(half.m.Collide(half, b), 1);
    EXPECT_EQ(half.m.PixelCollide(half, b), 0);
    EXPECT_EQ(b.m.PixelCollide(b, half), 0);
    b.m.Draw(b, 90, 100);  // six columns into the opaque half
    // b now spans 90 to 122, covering opaque columns 116 to 122.
    EXPECT_EQ(half.m.PixelCollide(half, b), 6 * 32);
    EXPECT_EQ(b.m.PixelCollide(b, half), 6 * 32);
}

TEST_F(SpriteCollisionTest, FramesCountTheCellLastDrawn) {
    TestSprite strip, b;
    // Two 32 x 32 cells: the left one opaque, the right one transparent.
    Load(strip, 64, 32, Mask([](int x, int) { return x < 32; }));
    Load(b, 32, 32, Solid(Opaque));
    strip.m.SetFrameSize(strip, 32, 32);
    b.m.Draw(b, 100, 100);
    strip.m.DrawFrame(strip, 100, 100, 1, 0);
    // Column 1 is the transparent cell, so nothing collides even though the rectangles coincide.
    EXPECT_EQ(strip.m.PixelCollide(strip, b), 0);
    EXPECT_EQ(b.m.PixelCollide(b, strip), 0);
    strip.m.DrawFrame(strip, 100, 100, 0, 0);
    EXPECT_EQ(strip.m.PixelCollide(strip, b), 32 * 32);
    EXPECT_EQ(b.m.PixelCollide(b, strip), 32 * 32);
    EXPECT_EQ(strip.m.GetFrameColumn(strip), 0);
    // The cell is 32 wide, the image 64: the rectangle test takes the image.
    b.m.Draw(b, 140, 100);
    // b spans 140 to 172. The cell ends at 132, but the 64-wide image reaches 164, so the
    // rectangles meet.
    EXPECT_EQ(strip.m.Collide(strip, b), 1);
    EXPECT_EQ(strip.m.PixelCollide(strip, b), 0);
}

TEST_F(SpriteCollisionTest, NeverDrawnSpritesMeetAtTheOrigin) {
    TestSprite a, b;
    Load(a, 32, 32, Solid(Opaque));
    Load(b, 16, 16, Solid(Opaque));
    EXPECT_EQ(a.m.Collide(a, b), 1);
    // Both sprites sit at 0, 0 without a Draw, so all 16 × 16 pixels of the smaller one overlap.
    EXPECT_EQ(a.m.PixelCollide(a, b), 16 * 16);
    EXPECT_EQ(a.m.GetPositionX(a), 0);
    EXPECT_EQ(b.m.GetPositionY(b), 0);
}

TEST_F(SpriteCollisionTest, PixelCollideDrawsNothingAndRestoresItsState) {
    TestSprite a, b;
    Load(a, 32, 32, Solid(Red));
    Load(b, 32, 32, Solid(Green));
    m->DrawRect(vel, 0, 0, 200, 200, 0.2f, 0.4f, 0.6f, 1.0f);
    a.m.SetRotation(a, 30);
    a.m.SetZoom(a, 1.5f);
    a.m.Draw(a, 50, 50);
    b.m.Draw(b, 60, 60);
    const auto before = ReadRect(0, 0, 200, 200);
    // Rotation and zoom on a prove the count works with a transformed sprite, not only
    // axis-aligned ones.
    EXPECT_GT(a.m.PixelCollide(a, b), 0);
    // The count is made without changing any pixel on the screen.
    EXPECT_EQ(ReadRect(0, 0, 200, 200), before);
    // Stencil testing is off and all colour channels are writable again afterwards.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    // Later drawing reaches the screen again.
    b.m.Draw(b, 150, 150);
    EXPECT_PIXEL_NEAR(ReadPixel(160, 160), (Rgba{0, 255, 0, -1}), 0);
}

// Wrappers around the query entry points, to watch how PixelCollide uses them.
struct QueryWatch {
    // Static members, because the wrappers must be plain function pointers that capture nothing.
    static inline int generated = 0, begun = 0;
    static inline ExtensionEntryPoints real{};
    static void Gen(int32_t n, uint32_t* names) {
        generated += n;
        real.genQueries(n, names);
    }
    static void Begin(uint32_t target, uint32_t name) {
        ++begun;
        real.beginQuery(target, name);
    }
    // Installs the wrappers until destruction.
    QueryWatch() {
        // The real table is copied before any entry is replaced, so the wrappers can forward to it
        // and the destructor can restore it.
        real = library().extensions;
        generated = begun = 0;
        library().extensions.genQueries = Gen;
        library().extensions.beginQuery = Begin;
    }
    // Restores the whole table, which also undoes the hasOcclusionQuery change a test makes while
    // the watch is alive.
    ~QueryWatch() { library().extensions = real; }
};

TEST_F(SpriteCollisionTest, OneQueryObjectServesEveryTest) {
    TestSprite a, b;
    Load(a, 32, 32, Solid(Opaque));
    Load(b, 32, 32, Solid(Opaque));
    a.m.Draw(a, 0, 0);
    b.m.Draw(b, 16, 0);
    QueryWatch watch;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.m.PixelCollide(a, b), 16 * 32);
    // One query is begun for each of the three calls.
    EXPECT_EQ(QueryWatch::begun, 3);
    // At most one name is made, and none if an earlier call already made it.
    EXPECT_LE(QueryWatch::generated, 1) << "the query name is made once, on first use";
}

TEST_F(SpriteCollisionTest, WithoutOcclusionQueriesPixelCollideAnswersLikeCollide) {
    TestSprite big, small;
    Load(big, 32, 32, Solid(Opaque));
    Load(small, 32, 32, Solid(Opaque));
    big.m.SetZoom(big, 2.0f);
    QueryWatch watch;
    // Turned off after the watch is installed, so the watch's destructor switches it back on.
    library().extensions.hasOcclusionQuery = false;
    struct Case {
        int x, expected;
    } cases[] = {{40, 0}, {32, 1}, {10, 1}};
    for (const Case& c : cases) {
        big.m.Draw(big, 0, 0);
        small.m.Draw(small, c.x, 0);
        // The result is 0 or 1 from the unzoomed rectangles. At x = 40 it is 0, though the zoomed
        // pixels would overlap; at x = 32 the shared edge gives 1.
        EXPECT_EQ(big.m.PixelCollide(big, small), c.expected) << c.x;
    }
    EXPECT_EQ(QueryWatch::begun, 0);
    EXPECT_EQ(QueryWatch::generated, 0);
}

TEST_F(SpriteCollisionTest, CreateTextureGivesANewEmptyLinearTexture) {
    TestSprite s;
    Load(s, 32, 16, Solid(Opaque));
    const uint32_t loaded = s.m.GetTexture(s);
    const int textureWidth = s.m.GetTextureWidth(s);
    s.m.CreateTexture(s, 256, 128);
    const uint32_t created = s.m.GetTexture(s);
    EXPECT_NE(created, 0u);
    // A fresh name, not the loaded one reused.
    EXPECT_NE(created, loaded);
    EXPECT_TRUE(glIsTexture(loaded)) << "the earlier name may be shared; it stays";
    EXPECT_EQ(s.m.GetWidth(s), 256);
    EXPECT_EQ(s.m.GetHeight(s), 128);
    // The reported size becomes 256 × 128, while the texture width stays as the load left it.
    EXPECT_EQ(s.m.GetTextureWidth(s), textureWidth);
    GLint bound = 0, minFilter = 0, magFilter = 0, width = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(GLuint(bound), created);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    // Level 0 has width 0, so the texture holds no image yet.
    EXPECT_EQ(width, 0) << "no image until the first capture";
    // CreateTexture leaves the loaded texture alive, so the test deletes it itself.
    glDeleteTextures(1, &loaded);
}

TEST_F(SpriteCollisionTest, CaptureThenQuarterZoomDrawsASmallOpaqueCopy) {
    // Four 128 x 128 quadrants in the lower-left 256 x 256 pixels.
    m->DrawRect(vel, 0, 0, 128, 128, 1.0f, 0.0f, 0.0f, 1.0f);
    m->DrawRect(vel, 128, 0, 128, 128, 0.0f, 1.0f, 0.0f, 1.0f);
    m->DrawRect(vel, 0, 128, 128, 128, 0.0f, 0.0f, 1.0f, 1.0f);
    m->DrawRect(vel, 128, 128, 128, 128, 1.0f, 1.0f, 1.0f, 1.0f);
    TestSprite s;
    s.m.CreateTexture(s, 256, 256);
    // Copies the 256 × 256 pixels at the origin: red bottom left, green bottom right, blue top
    // left, white top right.
    s.m.CaptureScreen(s, 0, 0, 256, 256);
    Clear(0.0f, 0.0f, 0.0f);
    s.m.SetZoom(s, 0.25f);
    s.m.Draw(s, 500, 300);
    Box box{};
    // Finds the drawn pixels that differ from the black background within a 300 × 300 search area.
    ASSERT_TRUE(FindBoundingBox(400, 200, 300, 300, {0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 500);
    EXPECT_EQ(box.bottom, 300);
    // A zoom of 0.25 turns 256 into 64 pixels, 500 to 563 inclusive.
    EXPECT_EQ(box.right, 563);
    EXPECT_EQ(box.top, 363);
    // Each sample lies 8 pixels inside its 32-pixel quadrant, away from the filtered seams at 532.
    EXPECT_PIXEL_NEAR(ReadPixel(508, 308), (Rgba{255, 0, 0, -1}), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(555, 308), (Rgba{0, 255, 0, -1}), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(508, 355), (Rgba{0, 0, 255, -1}), 2);
    EXPECT_PIXEL_NEAR(ReadPixel(555, 355), (Rgba{255, 255, 255, -1}), 2);
}

TEST_F(SpriteCollisionTest, CaptureCopiesTheRectangleAtItsOrigin) {
    // A picture at (300, 200) with a detail in every row and column.
    for (int i = 0; i < 32; ++i) {
        // Colours change along each column and each row, so any shift or flip of the copy changes
        // some pixel.
        m->DrawRect(vel, 300 + i, 200, 1, 32, float(i) / 31.0f, 0.0f, 0.5f, 1.0f);
        m->DrawRect(vel, 300, 200 + i, 32, 1, 0.0f, float(i) / 31.0f, 1.0f, 1.0f);
    }
    const auto picture = ReadRect(300, 200, 32, 32);
    TestSprite s;
    s.m.CreateTexture(s, 32, 32);
    s.m.CaptureScreen(s, 300, 200, 32, 32);
    Clear(0.0f, 0.0f, 0.0f);
    // Drawn at zoom 1, so the copy should match the original pixel for pixel.
    s.m.Draw(s, 10, 20);
    const auto copy = ReadRect(10, 20, 32, 32);
    ASSERT_EQ(copy.size(), picture.size());
    int differing = 0;
    for (size_t i = 0; i < copy.size(); i += 4) {
        // Steps 4 bytes per pixel and compares only the colour channels; a difference of 1 is
        // allowed.
        for (size_t c = 0; c < 3; ++c) differing += std::abs(int(copy[i + c]) - int(picture[i + c])) > 1;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace velmor::test

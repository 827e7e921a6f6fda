// MotionBlur and BlurScreen, judged by the pixels they leave in the back buffer.
#include <GL/gl.h>

#include "image/power_of_two.h"
#include "support/engine_window.h"

namespace velmor::test {
namespace {

class ScreenEffectsTest : public EngineWindowTest {
protected:
    // A white square on black: sharp edges in both directions.
    void DrawWhiteSquare() { m->DrawRect(vel, 400, 300, 200, 200, 1.0f, 1.0f, 1.0f, 1.0f); }
};

TEST(NextPowerOfTwo, RoundsTheLargerSideUp) {
    struct Case {
        int a, b, expected;
    } cases[] = {{1, 1, 1},     {480, 480, 512}, {640, 480, 1024},  {480, 640, 1024}, {1024, 768, 1024},
                 {1280, 1024, 2048}, {1025, 1, 1024 * 2}, {0, 0, 1},  {-5, -7, 1}};
    for (const Case& c : cases) EXPECT_EQ(NextPowerOfTwo(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST_F(ScreenEffectsTest, BlurWithNoPassesChangesNoPixel) {
    m->CreateScreenTexture(vel);
    DrawWhiteSquare();
    m->DrawRect(vel, 10, 10, 3, 700, 0.2f, 0.9f, 0.4f, 1.0f);
    const auto before = ReadRect(0, 0, Width, Height);
    m->BlurScreen(vel, 0);
    m->BlurScreen(vel, -4);
    EXPECT_EQ(ReadRect(0, 0, Width, Height), before);
}

TEST_F(ScreenEffectsTest, OnePassSpreadsAnEdgeOverItsNeighbours) {
    m->CreateScreenTexture(vel);
    DrawWhiteSquare();
    m->BlurScreen(vel, 1);
    // Each pixel becomes the 1-2-1 weighted mean of its 3 x 3 neighbourhood.
    struct Case {
        int x, y, value;
    } cases[] = {
        {500, 400, 255},  // inside, far from any edge
        {398, 400, 0},    // two pixels outside: untouched
        {399, 400, 64},   // just outside the left edge: a quarter
        {400, 400, 191},  // just inside it: three quarters
        {500, 299, 64},   // just below the bottom edge
        {500, 300, 191},
        {600, 400, 64},   // just outside the right edge
        {599, 400, 191},
        {399, 299, 16},   // outside the corner: a quarter of a quarter
        {400, 300, 143},  // inside the corner: three quarters of three quarters
    };
    for (const Case& c : cases) {
        EXPECT_PIXEL_NEAR(ReadPixel(c.x, c.y), (Rgba{c.value, c.value, c.value, -1}), 4) << c.x << ", " << c.y;
    }
}

TEST_F(ScreenEffectsTest, MotionBlurLaysTheLastCaptureOverTheScene) {
    m->CreateScreenTexture(vel);
    // Frame 1: the first call has no capture to lay over yet; alpha 0 draws nothing.
    m->DrawRect(vel, 0, 0, Width, Height, 1.0f, 0.0f, 0.0f, 1.0f);
    m->MotionBlur(vel, 0.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(500, 400), (Rgba{255, 0, 0, -1}), 0);
    // Frame 2: alpha 0 leaves the new scene alone and captures it.
    Clear(0.0f, 0.0f, 1.0f);
    m->MotionBlur(vel, 0.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(500, 400), (Rgba{0, 0, 255, -1}), 0);
    // Frame 3: alpha 1 shows the previous frame only.
    Clear(0.0f, 1.0f, 0.0f);
    m->MotionBlur(vel, 1.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(500, 400), (Rgba{0, 0, 255, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(0, 0), (Rgba{0, 0, 255, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(Width - 1, Height - 1), (Rgba{0, 0, 255, -1}), 1);
    // Frame 4: half and half; the capture holds the blended trail.
    Clear(1.0f, 0.0f, 0.0f);
    m->MotionBlur(vel, 0.5f);
    EXPECT_PIXEL_NEAR(ReadPixel(500, 400), (Rgba{128, 0, 128, -1}), 2);
    Clear(0.0f, 0.0f, 0.0f);
    m->MotionBlur(vel, 0.5f);
    EXPECT_PIXEL_NEAR(ReadPixel(500, 400), (Rgba{64, 0, 64, -1}), 2);
}

TEST_F(ScreenEffectsTest, CapturesAreSizedFromTheLogicalScreen) {
    m->CreateScreenTexture(vel);
    ASSERT_NE(vel->screenTexture, 0u);
    GLint width = 0, height = 0;
    m->MotionBlur(vel, 0.5f);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024) << "a 1024 x 768 screen is captured as a 1024 square";
    m->BlurScreen(vel, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, Width);
    EXPECT_EQ(height, Height);
    GLint alphaBits = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    EXPECT_EQ(alphaBits, 0);
}

TEST_F(ScreenEffectsTest, EffectsLeaveTheirTextureBlendAndColourBehind) {
    m->CreateScreenTexture(vel);
    struct Case {
        const char* name;
        void (*apply)(Vel*, const VelMethods*);
        float alpha;
    } cases[] = {
        {"MotionBlur", [](Vel* v, const VelMethods* t) { t->MotionBlur(v, 0.3f); }, 0.3f},
        {"BlurScreen", [](Vel* v, const VelMethods* t) { t->BlurScreen(v, 2); }, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glMatrixMode(GL_TEXTURE);
        c.apply(vel, m);
        GLint texture = 0, source = 0, destination = 0, mode = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        GLfloat colour[4], modelview[16];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        EXPECT_EQ(GLuint(texture), vel->screenTexture);
        EXPECT_EQ(source, GL_SRC_ALPHA);
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_FLOAT_EQ(colour[0], 1.0f);
        EXPECT_FLOAT_EQ(colour[1], 1.0f);
        EXPECT_FLOAT_EQ(colour[2], 1.0f);
        EXPECT_FLOAT_EQ(colour[3], c.alpha);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(mode, GL_MODELVIEW);
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(modelview[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(ScreenEffectsTest, EffectsBeforeCreateScreenTextureUseTheDefaultTexture) {
    ASSERT_EQ(vel->screenTexture, 0u);
    m->DrawRect(vel, 0, 0, Width, Height, 1.0f, 0.0f, 0.0f, 1.0f);
    m->MotionBlur(vel, 0.5f);
    m->BlurScreen(vel, 1);
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_EQ(texture, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The copies into the default texture do not turn it into an image that
    // untextured drawing would show.
    Clear(0.0f, 0.0f, 0.0f);
    m->DrawRect(vel, 100, 100, 50, 50, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(120, 120), (Rgba{0, 255, 0, -1}), 0);
}

}  // namespace
}  // namespace velmor::test

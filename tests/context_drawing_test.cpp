// The context's own drawing: filled rectangles and text from display lists.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "context/vel.h"
#include "support/engine_window.h"

using namespace velmor::test;

namespace {
// 96 lists for the codes 32..127 in which 'A' draws a solid 8 x 8 block and
// advances 10 pixels, and every other character only advances.
GLuint BuildBlockFont() {
    const GLuint base = glGenLists(96);
    // Rows are padded to the default unpack alignment of 4 bytes.
    static GLubyte block[32];
    for (GLubyte& b : block) b = 0xFF;
    for (int c = 32; c < 128; ++c) {
        glNewList(base + GLuint(c - 32), GL_COMPILE);
        if (c == 'A') {
            glBitmap(8, 8, 0.0f, 0.0f, 10.0f, 0.0f, block);
        } else {
            static const GLubyte empty[4] = {0, 0, 0, 0};
            glBitmap(1, 1, 0.0f, 0.0f, 10.0f, 0.0f, empty);
        }
        glEndList();
    }
    return base;
}
}  // namespace

using ContextDrawing = EngineWindowTest;

TEST_F(ContextDrawing, RectangleCoversItsArea) {
    m->DrawRect(vel, 100, 50, 30, 20, 1.0f, 0.5f, 0.0f, 1.0f);
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, 300, 200, Rgba{0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.bottom, 50);
    EXPECT_EQ(box.right, 129);
    EXPECT_EQ(box.top, 69);
    EXPECT_PIXEL_NEAR(ReadPixel(110, 60), (Rgba{255, 128, 0, -1}), 1);
}

TEST_F(ContextDrawing, RectangleWithAlphaZeroIsRemoved) {
    Clear(0.0f, 0.0f, 1.0f);
    m->DrawRect(vel, 10, 10, 50, 50, 1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(CountDifferent(0, 0, 100, 100, Rgba{0, 0, 255, 0}), 0);
    // Blending stays off: a half-transparent rectangle is drawn opaque.
    m->DrawRect(vel, 10, 10, 50, 50, 1.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_PIXEL_NEAR(ReadPixel(20, 20), (Rgba{255, 0, 0, -1}), 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(ContextDrawing, EmptyTextMakesNoGlCall) {
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    // Between glBegin and glEnd any state change is an error, so a call here
    // would show up in glGetError.
    glBegin(GL_POINTS);
    m->DrawText(vel, "", 10, 10, 1.0f, 0.0f, 0.0f, 1);
    glEnd();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 0.25f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ContextDrawing, TextDrawsOneListPerByteInTheTextColour) {
    const GLuint base = BuildBlockFont();
    m->DrawText(vel, "A A", 100, 200, 0.0f, 1.0f, 0.0f, GLint(base));
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 150, 300, 100, Rgba{0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.bottom, 200);
    EXPECT_EQ(box.right, 127);  // second A at 100 + 2 * 10
    EXPECT_EQ(box.top, 207);
    EXPECT_PIXEL_NEAR(ReadPixel(103, 203), (Rgba{0, 255, 0, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(113, 203), (Rgba{0, 0, 0, -1}), 1);  // the space
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteLists(base, 96);
}

TEST_F(ContextDrawing, TextStartingOffScreenDrawsItsVisiblePart) {
    const GLuint base = BuildBlockFont();
    // Starts 5 pixels left of the window: the first block shows 3 columns,
    // the second all 8.
    m->DrawText(vel, "AA", -5, 40, 1.0f, 1.0f, 1.0f, GLint(base));
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, 100, 100, Rgba{0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 12);
    EXPECT_EQ(box.bottom, 40);
    EXPECT_EQ(CountDifferent(0, 40, 20, 8, Rgba{0, 0, 0, 0}), (3 + 8) * 8);
    // And below the window.
    Clear(0.0f, 0.0f, 0.0f);
    m->DrawText(vel, "A", 50, -4, 1.0f, 1.0f, 1.0f, GLint(base));
    EXPECT_EQ(CountDifferent(40, 0, 30, 10, Rgba{0, 0, 0, 0}), 8 * 4);
    glDeleteLists(base, 96);
}

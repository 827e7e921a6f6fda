// What UpdateAndDraw puts on the screen: one unrotated quad per particle at
// its position, of the texture's size times the zoom, tinted and faded, added
// or alpha-blended; and the OpenGL state it leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/engine_window.h"
#include "support/particles.h"

namespace velmor::test {
namespace {

// Each test draws into the window EngineWindowTest provides and reads it back with its helpers
// (Clear, ReadPixel, FindBoundingBox).
class ParticleDrawingTest : public EngineWindowTest {
protected:
    // An emitter holding a `size` x `size` opaque white texture, standing
    // still: one particle emitted at (x, y) stays there.
    EmitterPtr StillEmitter(int x, int y, int size = 16) {
        auto e = NewEmitter();
        // Every byte is 255, so each texel is opaque white and the colour on screen is exactly the
        // emitter's tint and fade.
        std::vector<uint8_t> white(size_t(size) * size * 4, 255);
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Nearest filtering keeps the quad's edges sharp, so the bounding boxes below come out to
        // whole texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // What the loaders leave in these fields; the emitter owns the name from here.
        e->texture = name;
        // The quad's width and height are these values times the zoom.
        e->textureWidth = e->textureHeight = float(size);
        const auto& em = *e->methods;
        // A created emitter has zoom 0 and life 0: without these the quad would have no size and
        // the particle would be retired on its first update.
        em.SetZoom(e.get(), 1.0f);
        em.SetLife(e.get(), 1.0f);
        // The speed stays at its created value of 0, so an emitted particle does not move.
        em.SetPositionX(e.get(), x);
        em.SetPositionY(e.get(), y);
        return e;
    }
};

// Boxes are inclusive and grow upwards from the particle: right = x + size * zoom - 1, so 16 at
// zoom 2 gives 100 + 32 - 1 = 131.
TEST_F(ParticleDrawingTest, QuadSitsAtTheParticleWithTextureSizeTimesZoom) {
    const struct {
        int x, y, size;
        float zoom;
        Box box;
    } cases[] = {
        {100, 200, 16, 1.0f, {100, 200, 115, 215}},
        {100, 200, 16, 2.0f, {100, 200, 131, 231}},
        {500, 40, 32, 0.5f, {500, 40, 515, 55}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh black screen so no quad from an earlier case is found in the box.
        Clear(0, 0, 0);
        auto e = StillEmitter(c.x, c.y, c.size);
        e->methods->SetZoom(e.get(), c.zoom);
        e->methods->EmitParticle(e.get());
        e->methods->UpdateAndDraw(e.get());
        Box box{};
        ASSERT_TRUE(FindBoundingBox(0, 0, Width, Height, {0, 0, 0, 0}, box));
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.top, c.box.top);
    }
}

// Speed 10 at 90 degrees is a velocity of (0, 10); three calls move the particle 30 up before the
// third draw, so its bottom edge is at 300 + 30 = 330 and its left edge stays at 300.
TEST_F(ParticleDrawingTest, ParticleMovesByItsVelocityBeforeItIsDrawn) {
    auto e = StillEmitter(300, 300);
    e->methods->SetSpeed(e.get(), 10.0f);
    e->methods->SetAngle(e.get(), 90);
    e->methods->EmitParticle(e.get());
    for (int i = 0; i < 3; ++i) {
        Clear(0, 0, 0);
        e->methods->UpdateAndDraw(e.get());
    }
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, Width, Height, {0, 0, 0, 0}, box));
    EXPECT_EQ(box.left, 300);
    EXPECT_EQ(box.bottom, 330);
}

// Over grey 0.2 a white texture tinted 0.5 at alpha 0.99 (one fade step):
// additive 0.5 * 0.99 + 0.2, alpha blending 0.5 * 0.99 + 0.2 * 0.01.
TEST_F(ParticleDrawingTest, OnlyBlendModeOneAdds) {
    // In bytes, additive is 0.695 * 255, about 177, and alpha blending is 0.497 * 255, about 127;
    // modes 0, 2 and -1 all blend like 0.
    const struct {
        int mode;
        int expected;
    } cases[] = {{1, 177}, {0, 127}, {2, 127}, {-1, 127}};
    for (const auto& c : cases) {
        Clear(0.2f, 0.2f, 0.2f);
        auto e = StillEmitter(50, 50);
        e->methods->SetColor(e.get(), 0.5f, 0.5f, 0.5f);
        e->methods->SetBlendMode(e.get(), c.mode);
        e->methods->EmitParticle(e.get());
        e->methods->UpdateAndDraw(e.get());
        EXPECT_PIXEL_NEAR(ReadPixel(58, 58), (Rgba{c.expected, c.expected, c.expected, -1}), 2) << "mode " << c.mode;
        // Pixel (70, 58) lies past the 16-pixel quad at 50..65, so it keeps the cleared grey 0.2,
        // about 51.
        EXPECT_PIXEL_NEAR(ReadPixel(70, 58), (Rgba{51, 51, 51, -1}), 1) << "outside the quad";
    }
}

// Each call takes 0.01 from the alpha: 1.0 - 50 * 0.01 = 0.5, and white at 0.5 over black reads
// about 128 at (58, 58), inside the quad.
TEST_F(ParticleDrawingTest, FadingShowsInTheDrawnAlpha) {
    auto e = StillEmitter(50, 50);
    e->methods->EmitParticle(e.get());
    for (int i = 0; i < 50; ++i) {
        Clear(0, 0, 0);
        e->methods->UpdateAndDraw(e.get());
    }
    // Alpha 0.5 after 50 calls, white over black with alpha blending.
    EXPECT_PIXEL_NEAR(ReadPixel(58, 58), (Rgba{128, 128, 128, -1}), 2);
}

// Colour, zoom and blend mode are read at every draw; gravity is not.
TEST_F(ParticleDrawingTest, ColourZoomAndBlendActOnLiveParticlesAtOnce) {
    // The particle is born before the setters run, so what shows proves they act on a particle
    // already alive: zoom 3 makes 16 * 3 = 48 pixels a side, and additive green over grey 51 keeps
    // red and blue at 51 and saturates green at 255.
    Clear(0.2f, 0.2f, 0.2f);
    auto e = StillEmitter(200, 200);
    e->methods->EmitParticle(e.get());
    e->methods->SetColor(e.get(), 0.0f, 1.0f, 0.0f);
    e->methods->SetZoom(e.get(), 3.0f);
    e->methods->SetBlendMode(e.get(), 1);
    e->methods->UpdateAndDraw(e.get());
    Box box{};
    ASSERT_TRUE(FindBoundingBox(0, 0, Width, Height, {51, 51, 51, 0}, box));
    EXPECT_EQ(box.right - box.left + 1, 48);
    EXPECT_EQ(box.top - box.bottom + 1, 48);
    EXPECT_PIXEL_NEAR(ReadPixel(220, 220), (Rgba{51, 255, 51, -1}), 2);
}

// After one update the particles' alphas are 0.99 and 0.49. The projection matrix and no texture
// are selected beforehand, so the checks afterwards show that UpdateAndDraw itself picks the
// modelview matrix and binds the texture, and that it leaves the modelview matrix as it found it.
TEST_F(ParticleDrawingTest, LeavesModelviewSelectedBlendOffTextureBoundAndLastColour) {
    auto e = StillEmitter(10, 10);
    e->methods->SetColor(e.get(), 0.25f, 0.5f, 0.75f);
    e->methods->SetLife(e.get(), 1.0f);
    e->methods->EmitParticle(e.get());
    e->methods->SetLife(e.get(), 0.5f);
    e->methods->EmitParticle(e.get());
    GLfloat before[16];
    glMatrixMode(GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    glMatrixMode(GL_PROJECTION);
    glBindTexture(GL_TEXTURE_2D, 0);

    e->methods->UpdateAndDraw(e.get());

    GLint mode = 0, bound = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GLuint(bound), e->texture);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    EXPECT_NEAR(colour[3], 0.49f, 1e-6) << "the colour of the last particle drawn, slot 1";
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The binding is reset before each call, so finding the emitter's texture bound afterwards shows
// that SetQuality binds it itself.
TEST_F(ParticleDrawingTest, SetQualityChoosesLinearOnlyForOne) {
    const struct {
        int quality;
        GLint filter;
    } cases[] = {{1, GL_LINEAR}, {0, GL_NEAREST}, {2, GL_NEAREST}};
    auto e = StillEmitter(0, 0);
    for (const auto& c : cases) {
        glBindTexture(GL_TEXTURE_2D, 0);
        e->methods->SetQuality(e.get(), c.quality);
        GLint bound = 0, minFilter = 0, magFilter = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), e->texture);
        glBindTexture(GL_TEXTURE_2D, e->texture);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        EXPECT_EQ(minFilter, c.filter) << "quality " << c.quality;
        EXPECT_EQ(magFilter, c.filter) << "quality " << c.quality;
    }
}

// Dropping the EmitterPtr deletes the emitter; after that the name is no longer a texture.
TEST_F(ParticleDrawingTest, DeleteDeletesTheTexture) {
    auto e = StillEmitter(0, 0);
    const GLuint name = e->texture;
    ASSERT_TRUE(glIsTexture(name));
    e.reset();
    EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
}  // namespace velmor::test

// Sprites and particles drawn by the method table (corners worked out on the
// CPU, particles in one batch) against the same scenes drawn one quad at a
// time with matrices pushed and popped per quad: the frames must agree within
// one step per channel, and the OpenGL state left behind must be the same.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/library.h"
#include "particles/per_quad_drawing.h"
#include "sprite/per_quad_drawing.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/particles.h"
#include "support/test_sprite.h"

namespace velmor::test {
namespace {

// A drawn quad's corners in window pixels, in drawing order.
struct Quad {
    double x[4], y[4];
};

// Whether the centre of pixel (px, py) lies within `reach` pixels of an edge
// of one of the quads.
bool NearAnEdge(const std::vector<Quad>& quads, int px, int py, double reach) {
    const double cx = px + 0.5, cy = py + 0.5;
    for (const Quad& q : quads) {
        for (int i = 0; i < 4; ++i) {
            const double ax = q.x[i], ay = q.y[i], bx = q.x[(i + 1) % 4], by = q.y[(i + 1) % 4];
            const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
            if (length2 == 0.0) continue;
            const double along = std::clamp(((cx - ax) * dx + (cy - ay) * dy) / length2, 0.0, 1.0);
            if (std::hypot(cx - (ax + along * dx), cy - (ay + along * dy)) <= reach) return true;
        }
    }
    return false;
}

class BatchedDrawingTest : public EngineWindowTest {
protected:
    // The whole back buffer after clearing to a mid colour (so that both
    // additive and alpha blending show) and running `draw`.
    std::vector<uint8_t> Frame(const std::function<void()>& draw) {
        Clear(0.1f, 0.2f, 0.3f);
        const Rgba clear = ReadPixel(0, 0);
        background_[0] = uint8_t(clear.r);
        background_[1] = uint8_t(clear.g);
        background_[2] = uint8_t(clear.b);
        background_[3] = uint8_t(clear.a);
        draw();
        return ReadRect(0, 0, Width, Height);
    }

    // Every channel of every pixel, alpha included, within one step; and the
    // reference frame must show something, or the comparison proves nothing.
    //
    // `quads`, when given, are the quads drawn, for the ties that rounding
    // allows. The two ways of drawing place a corner through differently
    // rounded single-precision arithmetic (one transforms it by a product of
    // matrices, the other by the matrices one after the other), so a corner
    // may land some 1e-5 pixel away. That may move it one step on the
    // rasteriser's sub-pixel grid (1/256 pixel), so a pixel whose centre lies
    // that close to an edge may be covered by one and not the other; and it
    // may move a texture coordinate one step of the filter's 8-bit weights,
    // which between strongly different texels shows as two or three steps of
    // colour. A few such pixels are allowed, and no other difference.
    void ExpectSameFrames(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& batched,
                          const std::vector<Quad>& quads = {}) {
        ASSERT_EQ(reference.size(), batched.size());
        int drawn = 0, edgeTies = 0, filterTies = 0, different = 0, worst = 0, worstX = -1, worstY = -1;
        for (size_t i = 0; i < reference.size(); i += 4) {
            const int x = int(i / 4) % Width, y = int(i / 4) / Width;
            int delta = 0;
            bool shows = false;
            for (size_t c = 0; c < 4; ++c) {
                delta = std::max(delta, std::abs(int(reference[i + c]) - int(batched[i + c])));
                shows = shows || reference[i + c] != background_[c];
            }
            drawn += shows;
            if (delta <= 1) continue;
            if (!quads.empty() && NearAnEdge(quads, x, y, 1.0 / 128.0)) {
                ++edgeTies;
            } else if (!quads.empty() && delta <= 3) {
                ++filterTies;
            } else {
                ++different;
                if (delta > worst) {
                    worst = delta;
                    worstX = x;
                    worstY = y;
                }
            }
        }
        EXPECT_GT(drawn, 1000) << "the scene drew almost nothing";
        EXPECT_EQ(different, 0) << "pixels off by more than one step; worst " << worst << " at (" << worstX << ", "
                                << worstY << ")";
        EXPECT_LE(edgeTies, 8) << "pixels on edges covered by one drawing and not the other";
        EXPECT_LE(filterTies, drawn / 2000) << "pixels two or three steps apart, of " << drawn << " drawn";
    }

private:
    uint8_t background_[4] = {};
};

// What a drawing operation may leave behind, read back from OpenGL.
struct GlState {
    GLint matrixMode = 0, modelviewDepth = 0, projectionDepth = 0, textureDepth = 0;
    GLfloat modelview[16] = {}, projection[16] = {}, texture[16] = {};
    GLfloat colour[4] = {}, texCoord[4] = {};
    GLboolean blend = 0, alphaTest = 0, texture2d = 0, cullFace = 0;
    GLint blendSrc = 0, blendDst = 0, boundTexture = 0, alphaFunc = 0, cullMode = 0, shadeModel = 0;
    GLfloat alphaRef = 0;

    static GlState Read() {
        GlState s;
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &s.textureDepth);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        glGetFloatv(GL_TEXTURE_MATRIX, s.texture);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
        s.blend = glIsEnabled(GL_BLEND);
        s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        s.texture2d = glIsEnabled(GL_TEXTURE_2D);
        s.cullFace = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST, &s.blendDst);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alphaFunc);
        glGetFloatv(GL_ALPHA_TEST_REF, &s.alphaRef);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
        return s;
    }
};

void ExpectSameState(const GlState& reference, const GlState& batched) {
    EXPECT_EQ(batched.matrixMode, reference.matrixMode);
    EXPECT_EQ(batched.modelviewDepth, reference.modelviewDepth);
    EXPECT_EQ(batched.projectionDepth, reference.projectionDepth);
    EXPECT_EQ(batched.textureDepth, reference.textureDepth);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(batched.modelview[i], reference.modelview[i]) << "modelview " << i;
        EXPECT_EQ(batched.projection[i], reference.projection[i]) << "projection " << i;
        EXPECT_EQ(batched.texture[i], reference.texture[i]) << "texture matrix " << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batched.colour[i], reference.colour[i]) << "current colour " << i;
        EXPECT_EQ(batched.texCoord[i], reference.texCoord[i]) << "current texture coordinate " << i;
    }
    EXPECT_EQ(batched.blend, reference.blend);
    EXPECT_EQ(batched.alphaTest, reference.alphaTest);
    EXPECT_EQ(batched.texture2d, reference.texture2d);
    EXPECT_EQ(batched.cullFace, reference.cullFace);
    EXPECT_EQ(batched.blendSrc, reference.blendSrc);
    EXPECT_EQ(batched.blendDst, reference.blendDst);
    EXPECT_EQ(batched.boundTexture, reference.boundTexture);
    EXPECT_EQ(batched.alphaFunc, reference.alphaFunc);
    EXPECT_EQ(batched.alphaRef, reference.alphaRef);
    EXPECT_EQ(batched.cullMode, reference.cullMode);
    EXPECT_EQ(batched.shadeModel, reference.shadeModel);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A state a host might be in before it draws: another matrix mode, a moved
// modelview, a scaled texture matrix, another colour, texture coordinate,
// blend function and bound texture.
void EnterHostState(GLenum matrixMode) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(2.0f, 0.5f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(12.0f, -7.0f, 0.0f);
    glMatrixMode(matrixMode);
    glColor4f(0.3f, 0.4f, 0.5f, 0.6f);
    glTexCoord2f(0.7f, 0.8f);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void LeaveHostState() {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// ---- sprites ----

// 64 x 32 texels of every colour, alpha from 0 (every fifth texel, which the
// alpha test drops) to opaque, so that filtering, tint and blending all show.
ImagePixel SpriteTexel(int x, int y) {
    const auto alpha = (x * 7 + y * 3) % 5 == 0 ? 0 : 60 + (x * 5 + y * 11) % 196;
    return {uint8_t(x * 4), uint8_t(y * 8), uint8_t(255 - x * 3), uint8_t(alpha)};
}

struct SpriteCase {
    int x, y;
    int rotation = 0;
    float zoom = 1.0f;
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    int scrollX = 0, scrollY = 0;
    int frameWidth = 0, frameHeight = 0, column = 0, row = 0;  // frame size 0: Draw, else DrawFrame
    int quality = 1;
};

const SpriteCase SpriteCases[] = {
    {.x = 30, .y = 40},
    {.x = 150, .y = 40, .rotation = 30},
    {.x = 260, .y = 30, .rotation = 90, .zoom = 2.0f},
    {.x = 420, .y = 40, .rotation = -45, .zoom = 1.5f, .red = 1.0f, .green = 0.5f, .blue = 0.25f, .alpha = 0.7f},
    {.x = 560, .y = 50, .rotation = 180, .alpha = 0.4f},
    {.x = 660, .y = 40, .rotation = 7, .scrollX = 5, .scrollY = 3},
    {.x = 780, .y = 40, .rotation = 1000, .zoom = 0.75f},
    {.x = 880, .y = 40, .quality = 0},
    {.x = 40, .y = 200, .rotation = 60, .frameWidth = 16, .frameHeight = 16, .column = 2, .row = 1},
    {.x = 150, .y = 200, .zoom = 3.0f, .frameWidth = 16, .frameHeight = 16, .column = 5, .row = -1},
    {.x = 300, .y = 180, .rotation = 15, .scrollX = -7, .scrollY = 11, .frameWidth = 100, .frameHeight = 50},
    {.x = 520, .y = 200, .rotation = 123, .zoom = 1.37f, .alpha = 0.9f, .frameWidth = 24, .frameHeight = 8,
     .column = 1, .row = 2, .quality = 0},
    {.x = 700, .y = 190, .zoom = 2.0f, .red = 0.2f, .green = 1.0f, .blue = 0.6f, .frameWidth = 32, .frameHeight = 32,
     .column = 1},
    // Overlapping, so that the order of drawing shows.
    {.x = 100, .y = 400, .rotation = 20, .zoom = 4.0f, .alpha = 0.8f},
    {.x = 160, .y = 430, .rotation = -70, .zoom = 3.0f, .red = 0.5f, .alpha = 0.6f},
    {.x = 200, .y = 380, .rotation = 200, .zoom = 2.5f, .scrollX = 13, .frameWidth = 40, .frameHeight = 20,
     .column = 3, .row = 1},
};

using SpriteDraw = int32_t (*)(Sprite*, int32_t, int32_t);
using SpriteDrawFrame = int32_t (*)(Sprite*, int32_t, int32_t, int32_t, int32_t);

void DrawSpriteCase(TestSprite& s, const SpriteCase& c, SpriteDraw draw, SpriteDrawFrame drawFrame) {
    s.m.SetRotation(s, c.rotation);
    s.m.SetZoom(s, c.zoom);
    s.m.SetColor(s, c.red, c.green, c.blue);
    s.m.SetAlpha(s, c.alpha);
    s.m.SetTextureOffset(s, c.scrollX, c.scrollY);
    s.m.SetQuality(s, c.quality);
    if (c.frameWidth == 0) {
        draw(s, c.x, c.y);
    } else {
        s.m.SetFrameSize(s, c.frameWidth, c.frameHeight);
        drawFrame(s, c.x, c.y, c.column, c.row);
    }
}

// Where the case's quad lands under a host modelview that scales by (sx, sy)
// and then moves by (tx, ty).
Quad QuadOf(const SpriteCase& c, double sx = 1.0, double sy = 1.0, double tx = 0.0, double ty = 0.0) {
    const double w = (c.frameWidth ? c.frameWidth : 64) * double(c.zoom);
    const double h = (c.frameWidth ? c.frameHeight : 32) * double(c.zoom);
    const double radians = -c.rotation * M_PI / 180.0, cosine = std::cos(radians), sine = std::sin(radians);
    const double u[4] = {0, 0, 1, 1}, v[4] = {0, 1, 1, 0};
    Quad q{};
    for (int i = 0; i < 4; ++i) {
        const double lx = (u[i] - 0.5) * w, ly = (v[i] - 0.5) * h;
        q.x[i] = sx * (c.x + w / 2 + cosine * lx - sine * ly) + tx;
        q.y[i] = sy * (c.y + h / 2 + sine * lx + cosine * ly) + ty;
    }
    return q;
}

void LoadSpriteImage(TestSprite& s) {
    const FixtureFile file("sprite.png", EncodePng(64, 32, SpriteTexel, PngKind::Rgba));
    ASSERT_EQ(s.m.LoadFromFile(s, file.c_str(), 0, 0), 1);
}

TEST_F(BatchedDrawingTest, SpritesDrawTheSameFramesInEveryBlendMode) {
    TestSprite s;
    LoadSpriteImage(s);
    for (const int blendMode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "blend mode " << blendMode);
        s.m.SetBlendMode(s, blendMode);
        const auto scene = [&](SpriteDraw draw, SpriteDrawFrame drawFrame) {
            return Frame([&] {
                for (const SpriteCase& c : SpriteCases) DrawSpriteCase(s, c, draw, drawFrame);
            });
        };
        const auto reference = scene(SpriteDrawPerQuad, SpriteDrawFramePerQuad);
        const auto batched = scene(s.m.Draw, s.m.DrawFrame);
        std::vector<Quad> quads;
        for (const SpriteCase& c : SpriteCases) quads.push_back(QuadOf(c));
        ExpectSameFrames(reference, batched, quads);
    }
}

// A host may move the modelview itself between draws; the quads go through it.
TEST_F(BatchedDrawingTest, SpritesDrawTheSameFramesUnderAMovedModelview) {
    TestSprite s;
    LoadSpriteImage(s);
    const auto scene = [&](SpriteDraw draw, SpriteDrawFrame drawFrame) {
        return Frame([&] {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glTranslatef(37.0f, -21.0f, 0.0f);
            for (const SpriteCase& c : SpriteCases) DrawSpriteCase(s, c, draw, drawFrame);
            glMatrixMode(GL_MODELVIEW);
            glTranslatef(-250.5f, 300.25f, 0.0f);
            glScalef(1.5f, 0.75f, 1.0f);
            for (const SpriteCase& c : SpriteCases) DrawSpriteCase(s, c, draw, drawFrame);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
        });
    };
    const auto reference = scene(SpriteDrawPerQuad, SpriteDrawFramePerQuad);
    const auto batched = scene(s.m.Draw, s.m.DrawFrame);
    std::vector<Quad> quads;
    for (const SpriteCase& c : SpriteCases) {
        quads.push_back(QuadOf(c, 1.0, 1.0, 37.0, -21.0));
        quads.push_back(QuadOf(c, 1.5, 0.75, 37.0 - 250.5, -21.0 + 300.25));
    }
    ExpectSameFrames(reference, batched, quads);
}

TEST_F(BatchedDrawingTest, SpriteDrawsLeaveTheSameStateAndRecord) {
    TestSprite s;
    LoadSpriteImage(s);
    s.m.SetBlendMode(s, 1);
    for (const GLenum mode : {GLenum(GL_MODELVIEW), GLenum(GL_PROJECTION)}) {
        for (const SpriteCase& c : {SpriteCases[3], SpriteCases[11]}) {
            SCOPED_TRACE(testing::Message() << "matrix mode " << mode << ", case at " << c.x << "," << c.y);
            s->x = s->y = 0.0f;
            s->frameColumn = s->frameRow = 0;
            EnterHostState(mode);
            DrawSpriteCase(s, c, SpriteDrawPerQuad, SpriteDrawFramePerQuad);
            const GlState reference = GlState::Read();
            const Sprite referenceRecord = *s.sprite;

            s->x = s->y = 0.0f;
            s->frameColumn = s->frameRow = 0;
            EnterHostState(mode);
            DrawSpriteCase(s, c, s.m.Draw, s.m.DrawFrame);
            ExpectSameState(reference, GlState::Read());
            EXPECT_EQ(s->x, referenceRecord.x);
            EXPECT_EQ(s->y, referenceRecord.y);
            EXPECT_EQ(s->frameColumn, referenceRecord.frameColumn);
            EXPECT_EQ(s->frameRow, referenceRecord.frameRow);
        }
    }
    LeaveHostState();
}

// ---- particles ----

// A soft 16 x 16 disc: opaque in the middle, alpha 0 in the corners.
ImagePixel ParticleTexel(int x, int y) {
    const double dx = x + 0.5 - 8.0, dy = y + 0.5 - 8.0;
    const double falloff = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / 8.0);
    return {255, uint8_t(200 + x * 3), uint8_t(100 + y * 9), uint8_t(std::lround(255.0 * falloff))};
}

// Emitters built alike from the same seed hold the same particles: moving,
// under gravity, of many lives (some too short to be drawn), some born into
// slots freed by earlier ones.
class ParticleScene {
public:
    ParticleScene(const std::string& image, int blendMode) : emitter_(NewEmitter()) {
        const auto& e = *emitter_->methods;
        e.Setup(emitter_.get(), image.c_str(), 1, 1.5f, blendMode, 300, 300, 45, 360, 3.3f, -0.07f, 0.0f, 1.0f);
        e.SetColor(emitter_.get(), 0.9f, 0.55f, 0.3f);
        Emit(0);
    }

    // One round of births: positions spread over the window, lives from 0.005
    // (never drawn) to 1.2.
    void Emit(int round) {
        SeedRandom(4321 + round);
        const auto& e = *emitter_->methods;
        for (int i = 0; i < 240; ++i) {
            e.SetPositionX(emitter_.get(), 20 + (i * 37 + round * 11) % 960);
            e.SetPositionY(emitter_.get(), 20 + (i * 53 + round * 7) % 700);
            const float lives[] = {0.005f, 0.015f, 0.03f, 0.25f, 0.6f, 1.2f};
            e.SetLife(emitter_.get(), lives[(i + round) % 6]);
            e.EmitParticle(emitter_.get());
        }
    }

    ParticleEmitter* get() const { return emitter_.get(); }

    // The state after a call; each scene has a texture of its own, so the
    // bound name is told apart only as the emitter's own or another.
    GlState ReadState() const {
        GlState state = GlState::Read();
        state.boundTexture = GLuint(state.boundTexture) == emitter_->texture ? -1 : state.boundTexture;
        return state;
    }

private:
    EmitterPtr emitter_;
};

TEST_F(BatchedDrawingTest, ParticlesDrawTheSameFramesInBothBlendModes) {
    const FixtureFile image("particle.png", EncodePng(16, 16, ParticleTexel, PngKind::Rgba));
    for (const int blendMode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "blend mode " << blendMode);
        ParticleScene reference(image.Path(), blendMode), batched(image.Path(), blendMode);
        for (int call = 0; call < 4; ++call) {
            SCOPED_TRACE(testing::Message() << "call " << call);
            const auto referenceFrame = Frame([&] { EmitterUpdateAndDrawPerQuad(reference.get()); });
            const auto batchedFrame = Frame([&] { batched.get()->methods->UpdateAndDraw(batched.get()); });
            ExpectSameFrames(referenceFrame, batchedFrame);

            // The same particles survive, in the same slots, in the same places.
            const auto expected = LiveParticles(*reference.get()), actual = LiveParticles(*batched.get());
            ASSERT_EQ(actual.size(), expected.size());
            for (int slot = 0; slot < ParticleSlotsUsed; ++slot) {
                const Particle *a = reference.get()->particles[slot], *b = batched.get()->particles[slot];
                ASSERT_EQ(a == nullptr, b == nullptr) << "slot " << slot;
                if (!a) continue;
                EXPECT_EQ(b->x, a->x);
                EXPECT_EQ(b->y, a->y);
                EXPECT_EQ(b->alpha, a->alpha);
            }
            reference.Emit(call + 1);
            batched.Emit(call + 1);
        }
    }
}

TEST_F(BatchedDrawingTest, ParticleDrawsLeaveTheSameState) {
    const FixtureFile image("particle.png", EncodePng(16, 16, ParticleTexel, PngKind::Rgba));
    for (const GLenum mode : {GLenum(GL_TEXTURE), GLenum(GL_PROJECTION)}) {
        SCOPED_TRACE(testing::Message() << "matrix mode " << mode);
        ParticleScene reference(image.Path(), 1), batched(image.Path(), 1);
        EnterHostState(mode);
        EmitterUpdateAndDrawPerQuad(reference.get());
        const GlState afterReference = reference.ReadState();
        EnterHostState(mode);
        batched.get()->methods->UpdateAndDraw(batched.get());
        ExpectSameState(afterReference, batched.ReadState());
        EXPECT_EQ(afterReference.matrixMode, GL_MODELVIEW);
        EXPECT_EQ(afterReference.boundTexture, -1);
    }
    LeaveHostState();
}

// A call that draws nothing (no particles, or only ones that fade out in it)
// touches no OpenGL state at all.
TEST_F(BatchedDrawingTest, ParticleCallThatDrawsNothingLeavesTheStateAlone) {
    const FixtureFile image("particle.png", EncodePng(16, 16, ParticleTexel, PngKind::Rgba));
    for (const float life : {0.0f, 0.01f}) {
        SCOPED_TRACE(testing::Message() << "life " << life);
        EmitterPtr reference = NewEmitter(), batched = NewEmitter();
        for (ParticleEmitter* e : {reference.get(), batched.get()}) {
            e->methods->Setup(e, image.c_str(), 1, 1.0f, 1, 50, 50, 0, 0, 0.0f, 0.0f, 0.0f, life);
            if (life > 0.0f) e->methods->EmitParticle(e);
        }
        EnterHostState(GL_PROJECTION);
        const GlState before = GlState::Read();
        EmitterUpdateAndDrawPerQuad(reference.get());
        ExpectSameState(before, GlState::Read());
        batched->methods->UpdateAndDraw(batched.get());
        ExpectSameState(before, GlState::Read());
        EXPECT_TRUE(LiveParticles(*batched).empty());
    }
    LeaveHostState();
}

}  // namespace
}  // namespace velmor::test

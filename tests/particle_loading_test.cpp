// Where an emitter's image and settings come from: Setup with an image file,
// and LoadFromFile with an emitter file whose embedded image is decoded from
// memory. Both keep the image's own size and replace the previous texture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <filesystem>
#include <span>

#include "formats/zlib_stream.h"
#include "particles/emitter_file.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/particles.h"
#include "support/scratch_dir.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;

// The four colours differ channel by channel, so a pixel sampled in any quadrant shows which
// corner of the image landed there.
const ImagePixel Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0};

// A PNG grown to exactly `size` bytes by a comment chunk before its end chunk.
Bytes PngOfSize(int width, int height, const PixelSource& picture, size_t size) {
    Bytes png = EncodePng(width, height, picture, PngKind::Rgb);
    // The size must exceed the encoded PNG by at least 20 bytes: 12 of chunk framing plus the
    // 8-byte keyword and its NUL. Otherwise chunkData wraps or the resize below cuts into the
    // keyword.
    const size_t chunkData = size - png.size() - 12;  // length, type and CRC take 12 bytes
    // The chunk starts with its data length in big-endian order, followed by the four type bytes,
    // so its header is 8 bytes.
    Bytes chunk = {uint8_t(chunkData >> 24), uint8_t(chunkData >> 16), uint8_t(chunkData >> 8), uint8_t(chunkData),
                   't', 'E', 'X', 't'};
    const std::string keyword = "Comment";
    chunk.insert(chunk.end(), keyword.begin(), keyword.end());
    chunk.push_back(0);
    // Pads the data after the keyword and NUL with 'x' until it holds exactly chunkData bytes.
    chunk.resize(8 + chunkData, 'x');
    // The PNG CRC covers the type and data but not the length, hence the span starting at offset
    // 4.
    const uint32_t crc = formats::Crc32(std::span<const uint8_t>(chunk).subspan(4));
    chunk.insert(chunk.end(), {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    // The end chunk has no data, so it takes the last 12 bytes. Inserting there keeps it last. For
    // example, a 400-byte PNG and size 1000 give chunkData 588 and a 600-byte chunk, for 1000
    // bytes in total.
    png.insert(png.end() - 12, chunk.begin(), chunk.end());
    return png;
}

// Each field gets a distinct non-default value, so ExpectSameSettings can tell that every one of
// them arrived from the file.
PmfSettings SmokeSettings() {
    PmfSettings s;
    s.red = 0.5f;
    s.green = 0.25f;
    s.blue = 1.0f;
    s.zoom = 2.0f;
    s.blendMode = 0;
    s.angle = 80;
    s.angleRange = 20;
    s.speed = 1.5f;
    s.gravity = 0.02f;
    s.emitTime = 40;
    s.life = 0.9f;
    return s;
}

class ParticleLoadingTest : public EngineWindowTest {
protected:
    // Draws one particle born at (x, y) standing still, over black.
    void DrawOneStill(ParticleEmitter* e, int x, int y) {
        e->methods->SetSpeed(e, 0.0f);
        e->methods->SetPositionX(e, x);
        e->methods->SetPositionY(e, y);
        e->methods->EmitParticle(e);
        Clear(0, 0, 0);
        e->methods->UpdateAndDraw(e);
    }
    // An emitter with a 4 x 4 texture already loaded by Setup.
    EmitterPtr EmitterWithSmallTexture() {
        // A 4 x 4 image, so later tests can recognise this texture by its width of 4 after a load
        // that should not replace it.
        FixtureFile image("small.png", EncodePng(4, 4, Solid(Red)));
        auto e = NewEmitter();
        e->methods->Setup(e.get(), image.c_str(), 1, 1.0f, 1, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
        // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function returning
        // void.
        EXPECT_NE(e->texture, 0u);
        return e;
    }

    // The emitter files of the LoadFromFile tests are written here.
    ScratchDir dir;
};

// ---- Setup ---------------------------------------------------------------------

TEST_F(ParticleLoadingTest, SetupStoresEverySettingAndRoundsEmitTimeHalfToEven) {
    FixtureFile image("particle.png", EncodePng(8, 8, Solid(Red)));
    const struct {
        float emitTime;
        int32_t stored;
    } cases[] = {{10.5f, 10}, {11.5f, 12}, {10.4f, 10}, {10.6f, 11}, {2.5f, 2},       {-1.5f, -2},
                 {-0.5f, 0},  {0.0f, 0},   {NAN, 0},    {1e20f, INT32_MAX},     {-1e20f, INT32_MIN}};
    for (const auto& c : cases) {
        auto e = NewEmitter();
        // As the checks below read back, the arguments after the path are emitting, zoom, blend
        // mode, x, y, angle, angle range, speed, gravity, emit time and life.
        e->methods->Setup(e.get(), image.c_str(), 0, 1.5f, 1, 30, -40, 45, 90, 2.5f, -0.1f, c.emitTime, 0.7f);
        EXPECT_EQ(e->emitTime, c.stored) << "emit time " << c.emitTime;
        EXPECT_EQ(e->emitting, 0);
        EXPECT_EQ(e->zoom, 1.5f);
        EXPECT_EQ(e->blendMode, 1);
        EXPECT_EQ(e->x, 30.0f);
        EXPECT_EQ(e->y, -40.0f);
        EXPECT_EQ(e->angle, 45);
        EXPECT_EQ(e->angleRange, 90);
        EXPECT_EQ(e->speed, 2.5f);
        EXPECT_EQ(e->gravity, -0.1f);
        EXPECT_EQ(e->life, 0.7f);
        // The width comes from the 8 x 8 image, so every case must also have loaded the texture.
        EXPECT_EQ(e->textureWidth, 8.0f);
    }
}

// The image keeps its own size (no power of two) and draws upright, first
// row along the bottom edge, whatever the file's format and row order.
TEST_F(ParticleLoadingTest, SetupUploadsTheImageAtItsOwnSizeUpright) {
    const PixelSource picture = Quadrants(24, 10, Red, Green, Blue, Yellow);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"picture.png", EncodePng(24, 10, picture, PngKind::Rgba)},
        {"picture.tga", EncodeTga(24, 10, picture, 24, TgaOrigin::TopLeft)},
        {"picture.bmp", EncodeBmp(24, 10, picture, 24)},
    };
    // The TGA stores rows from the top and the BMP is written by its own encoder, yet all three
    // must draw the same upright picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureFile image(c.name, c.bytes);
        auto e = NewEmitter();
        e->methods->Setup(e.get(), image.c_str(), 1, 2.0f, 0, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
        EXPECT_EQ(e->textureWidth, 24.0f);
        EXPECT_EQ(e->textureHeight, 10.0f);
        e->methods->SetQuality(e.get(), 0);
        DrawOneStill(e.get(), 100, 100);
        Box box{};
        // The background is cleared to black, so the box bounds every pixel the particle touched.
        ASSERT_TRUE(FindBoundingBox(0, 0, Width, Height, {0, 0, 0, 0}, box));
        // At zoom 2 the 24 x 10 image covers 48 x 20 pixels. A power-of-two texture would change
        // these spans.
        EXPECT_EQ(box.right - box.left + 1, 48);
        EXPECT_EQ(box.top - box.bottom + 1, 20);
        // Alpha 0.99 over black: full channels read 252.
        EXPECT_PIXEL_NEAR(ReadPixel(110, 104), (Rgba{252, 0, 0, -1}), 2) << "bottom left";
        // The x positions 110 and 136, and the y positions 104 and 115, fall on opposite sides of
        // the drawn image's midlines, so each sample lies in a different quadrant.
        EXPECT_PIXEL_NEAR(ReadPixel(136, 104), (Rgba{0, 252, 0, -1}), 2) << "bottom right";
        EXPECT_PIXEL_NEAR(ReadPixel(110, 115), (Rgba{0, 0, 252, -1}), 2) << "top left";
        EXPECT_PIXEL_NEAR(ReadPixel(136, 115), (Rgba{252, 252, 0, -1}), 2) << "top right";
    }
}

TEST_F(ParticleLoadingTest, GreyImageIsDrawnGrey) {
    FixtureFile image("grey.png", EncodePng(8, 8, Solid({100, 100, 100}), PngKind::Grey));
    auto e = NewEmitter();
    e->methods->Setup(e.get(), image.c_str(), 1, 1.0f, 0, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
    DrawOneStill(e.get(), 60, 60);
    // 100 × 0.99 ≈ 99. A grey file that loaded as another layout would tint the channels
    // unequally.
    EXPECT_PIXEL_NEAR(ReadPixel(64, 64), (Rgba{99, 99, 99, -1}), 2);
}

TEST_F(ParticleLoadingTest, SetupReplacesAndDeletesThePreviousTexture) {
    auto e = EmitterWithSmallTexture();
    // The old name is kept so the test can check that it was released.
    const GLuint old = e->texture;
    FixtureFile image("bigger.png", EncodePng(6, 5, Solid(Green)));
    e->methods->Setup(e.get(), image.c_str(), 1, 1.0f, 1, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
    EXPECT_NE(e->texture, 0u);
    EXPECT_TRUE(glIsTexture(e->texture));
    // A name handed out again can only have been deleted first.
    if (e->texture != old) {
        EXPECT_FALSE(glIsTexture(old));
    }
    EXPECT_EQ(e->textureWidth, 6.0f);
    EXPECT_EQ(e->textureHeight, 5.0f);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // 4 is OpenGL's default unpack alignment, so any change the upload makes must be undone.
    EXPECT_EQ(alignment, 4) << "the upload puts the unpack alignment back";
}

TEST_F(ParticleLoadingTest, SetupWithAnUnreadableImageKeepsTheTextureAndStoresTheSettings) {
    auto e = EmitterWithSmallTexture();
    const GLuint texture = e->texture;
    // One live particle and a set timer, so the test can see that a failed Setup disturbs neither.
    e->methods->EmitParticle(e.get());
    e->lastEmitTick = 777;
    FixtureFile notAnImage("broken.png", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // The same expectations must hold for a file that exists but is not an image and for a path
    // that does not exist.
    for (const char* name : {notAnImage.c_str(), "no such file.png"}) {
        e->methods->Setup(e.get(), name, 1, 3.0f, 0, 5, 6, 7, 8, 9.0f, 0.5f, 12.0f, 0.25f);
        EXPECT_EQ(e->texture, texture);
        EXPECT_TRUE(glIsTexture(texture));
        EXPECT_EQ(e->textureWidth, 4.0f);
        // The settings are stored even though the image failed. For example, emit time 12.0 is
        // stored as 12.
        EXPECT_EQ(e->zoom, 3.0f);
        EXPECT_EQ(e->angleRange, 8);
        EXPECT_EQ(e->emitTime, 12);
        EXPECT_EQ(e->lastEmitTick, 777) << "Setup leaves the timer alone";
        EXPECT_EQ(LiveParticles(*e).size(), 1u) << "and the live particles";
    }
}

// ---- LoadFromFile ----------------------------------------------------------------

TEST_F(ParticleLoadingTest, ThousandBytePngMakesA1052ByteFileThatLoads) {
    const Bytes png = PngOfSize(16, 12, Quadrants(16, 12, Red, Green, Blue, Yellow), 1000);
    ASSERT_EQ(png.size(), 1000u);
    const std::string path = dir.File("smoke.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), SmokeSettings(), &png));
    // 1052 = 48 bytes of settings, plus the 4-byte image length, plus the 1000 image bytes.
    EXPECT_EQ(fs::file_size(path), 1052u);

    auto e = NewEmitter();
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), path.c_str()), 1);
    ExpectSameSettings(*e, SmokeSettings());
    EXPECT_EQ(e->textureWidth, 16.0f);
    EXPECT_EQ(e->textureHeight, 12.0f);

    // Drawn upright at zoom 2, white tint, alpha 0.89 over black.
    e->methods->SetColor(e.get(), 1.0f, 1.0f, 1.0f);
    e->methods->SetQuality(e.get(), 0);
    DrawOneStill(e.get(), 200, 200);
    // At zoom 2 the 16 x 12 image covers 32 x 24 pixels, and 255 × 0.89 ≈ 227. Red must appear at
    // the bottom left and yellow at the top right.
    EXPECT_PIXEL_NEAR(ReadPixel(205, 205), (Rgba{227, 0, 0, -1}), 2) << "bottom left";
    EXPECT_PIXEL_NEAR(ReadPixel(226, 218), (Rgba{227, 227, 0, -1}), 2) << "top right";
}

TEST_F(ParticleLoadingTest, FileWithoutImageSetsEverySettingAndKeepsTheTexture) {
    auto e = EmitterWithSmallTexture();
    const GLuint texture = e->texture;
    const std::string path = dir.File("bare.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), SmokeSettings(), nullptr));
    // Without an image the file is the 48-byte settings block alone, with no length field.
    ASSERT_EQ(fs::file_size(path), 48u);
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), path.c_str()), 1);
    ExpectSameSettings(*e, SmokeSettings());
    EXPECT_EQ(e->texture, texture);
    EXPECT_TRUE(glIsTexture(texture));
    // The width of 4 from the earlier Setup shows the texture was neither replaced nor reset.
    EXPECT_EQ(e->textureWidth, 4.0f);
}

TEST_F(ParticleLoadingTest, UndecodableImageSetsTheSettingsAndKeepsTheTexture) {
    auto e = EmitterWithSmallTexture();
    const GLuint texture = e->texture;
    // 300 bytes of one repeated value form no image that the decoder accepts.
    const Bytes junk(300, 0x5A);
    const std::string path = dir.File("junk.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), SmokeSettings(), &junk));
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), path.c_str()), 1);
    ExpectSameSettings(*e, SmokeSettings());
    EXPECT_EQ(e->texture, texture);
    EXPECT_EQ(e->textureWidth, 4.0f);
}

TEST_F(ParticleLoadingTest, LoadingKeepsPositionEmittingTimerAndLiveParticles) {
    auto e = EmitterWithSmallTexture();
    const auto& m = *e->methods;
    m.SetPositionX(e.get(), 321);
    m.SetPositionY(e.get(), 123);
    // A missing image keeps the texture while Setup stores the settings, which leaves emitting at
    // 0 before the load.
    m.Setup(e.get(), "no such file.png", 0, 1.0f, 1, 321, 123, 0, 0, 1.0f, 0.0f, 10.0f, 1.0f);  // emitting 0
    m.EmitParticle(e.get());
    m.EmitParticle(e.get());
    e->lastEmitTick = 4242;
    // A copy, so the particle's fields can be compared after the load changes the emitter's
    // settings.
    const Particle before = *e->particles[1];

    const Bytes png = EncodePng(8, 8, Solid(Blue));
    const std::string path = dir.File("smoke.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), SmokeSettings(), &png));
    ASSERT_EQ(m.LoadFromFile(e.get(), path.c_str()), 1);
    EXPECT_EQ(e->x, 321.0f);
    EXPECT_EQ(e->y, 123.0f);
    // The file's settings do not switch emitting on.
    EXPECT_EQ(e->emitting, 0);
    EXPECT_EQ(e->lastEmitTick, 4242);
    ASSERT_EQ(LiveParticles(*e).size(), 2u);
    EXPECT_EQ(e->particles[1]->x, before.x);
    EXPECT_EQ(e->particles[1]->alpha, before.alpha);
    EXPECT_EQ(e->particles[1]->gravity, before.gravity) << "gravity stays fixed at birth";
    EXPECT_EQ(e->textureWidth, 8.0f);
}

TEST_F(ParticleLoadingTest, WrongFirstLineOrMissingFileLeavesTheEmitterAlone) {
    auto e = EmitterWithSmallTexture();
    const std::string wrong = dir.File("upper.pmf");
    ASSERT_TRUE(WritePmfFile(wrong.c_str(), SmokeSettings(), nullptr));
    Bytes bytes = ReadFileBytes(wrong);
    // Changing the first line's letters to upper case makes the header line no longer match.
    bytes[0] = 'P', bytes[1] = 'M', bytes[2] = 'F';
    WriteFile(wrong, bytes);
    const std::string missing = dir.File("missing.pmf");

    const ParticleEmitter before = *e;
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), wrong.c_str()), -1);
    // A wrong first line returns -1, while a file that cannot be opened returns 0.
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), missing.c_str()), 0);
    EXPECT_FALSE(fs::exists(missing)) << "loading never creates the file";
    EXPECT_EQ(e->zoom, before.zoom);
    EXPECT_EQ(e->angleRange, before.angleRange);
    EXPECT_EQ(e->emitTime, before.emitTime);
    EXPECT_EQ(e->texture, before.texture);
}

// Nothing is written beside the emitter file, so a file that happens to bear
// a temporary-looking name survives and a read-only folder is no obstacle.
TEST_F(ParticleLoadingTest, LoadingWritesNothingBesideTheFile) {
    const Bytes png = EncodePng(8, 8, Solid(Green));
    ASSERT_TRUE(WritePmfFile(dir.File("smoke.pmf").c_str(), SmokeSettings(), &png));
    const Bytes precious = {'k', 'e', 'e', 'p'};
    // A neighbour whose name is the emitter file's stem plus "tmp". It must keep its bytes.
    WriteFile(dir.File("smoketmp"), precious);
    // Without write permission on the folder, any attempt to create or rename a file beside the
    // emitter file would fail.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto entries = dir.Entries();

    auto e = NewEmitter();
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), dir.File("smoke.pmf").c_str()), 1);
    EXPECT_EQ(e->textureWidth, 8.0f);
    EXPECT_EQ(dir.Entries(), entries);
    EXPECT_EQ(ReadFileBytes(dir.File("smoketmp")), precious);
}

TEST_F(ParticleLoadingTest, ImageLengthBeyondTheFileStillDecodesWhatIsThere) {
    const Bytes png = EncodePng(10, 6, Solid(Red));
    const std::string path = dir.File("long.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), SmokeSettings(), &png));
    Bytes bytes = ReadFileBytes(path);
    // Overwrites the 4-byte image length at offset 48, least significant byte first, with
    // INT32_MAX. That is far more than the file holds, yet the PNG that is present must still
    // load.
    for (int i = 0; i < 4; ++i) bytes[48 + i] = uint8_t(uint32_t(INT32_MAX) >> (8 * i));
    WriteFile(path, bytes);
    auto e = NewEmitter();
    EXPECT_EQ(e->methods->LoadFromFile(e.get(), path.c_str()), 1);
    EXPECT_EQ(e->textureWidth, 10.0f);
    EXPECT_EQ(e->textureHeight, 6.0f);
}

// A blend byte 0xFF reads as -1, which is not 1 and so blends by alpha.
TEST_F(ParticleLoadingTest, BlendByteFFDrawsWithAlphaBlending) {
    const Bytes png = EncodePng(8, 8, Solid({255, 255, 255}));
    PmfSettings s = SmokeSettings();
    s.red = s.green = s.blue = 0.5f;
    s.zoom = 1.0f;
    s.life = 1.0f;
    // -1 is written as the byte 0xFF at offset 23 of the settings block, as checked below.
    s.blendMode = -1;
    const std::string path = dir.File("blend.pmf");
    ASSERT_TRUE(WritePmfFile(path.c_str(), s, &png));
    ASSERT_EQ(ReadFileBytes(path)[23], 0xFF);
    auto e = NewEmitter();
    ASSERT_EQ(e->methods->LoadFromFile(e.get(), path.c_str()), 1);
    EXPECT_EQ(e->blendMode, -1);
    e->methods->SetPositionX(e.get(), 40);
    e->methods->SetPositionY(e.get(), 40);
    e->methods->SetSpeed(e.get(), 0.0f);
    e->methods->EmitParticle(e.get());
    // The grey background is roughly 51 per channel. Any mode that added the particle on top would
    // read well above 127.
    Clear(0.2f, 0.2f, 0.2f);
    e->methods->UpdateAndDraw(e.get());
    // White tinted 0.5 gives 255 × 0.5 ≈ 127 at full alpha. Alpha blending replaces the grey
    // beneath it instead of adding to it.
    EXPECT_PIXEL_NEAR(ReadPixel(44, 44), (Rgba{127, 127, 127, -1}), 2);
}

}  // namespace
}  // namespace velmor::test

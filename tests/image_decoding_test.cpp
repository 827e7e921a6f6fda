// Decoding image files and memory into bottom-up rows in one of the four
// upload formats, whatever the file's own row order and pixel layout.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/image_files.h"
#include "image/image_decoding.h"
#include "image/image_types.h"

namespace velmor::test {
namespace {

constexpr int W = 6, H = 4;
const ImagePixel BottomLeft{200, 30, 10, 255};
const ImagePixel BottomRight{20, 210, 40, 128};
const ImagePixel TopLeft{50, 60, 220, 64};
const ImagePixel TopRight{240, 230, 70, 255};
const PixelSource Picture = Quadrants(W, H, BottomLeft, BottomRight, TopLeft, TopRight);

// Reads pixel (x, y) counting rows from the start of the buffer, which the tests take as the
// bottom row; with 3 bytes per pixel, (2, 1) starts at byte (1 * 6 + 2) * 3 = 24. BGR and BGRA
// bytes are turned back to r, g, b, and 3-byte pixels report alpha 255.
ImagePixel PixelAt(const DecodedImage& image, int x, int y) {
    const uint8_t* p = image.Pixels() + (size_t(y) * image.Width() + x) * image.BytesPerPixel();
    const bool bgr = image.SourceFormat() == GL_BGR || image.SourceFormat() == GL_BGRA;
    const uint8_t a = image.BytesPerPixel() == 4 ? p[3] : 255;
    return bgr ? ImagePixel{p[2], p[1], p[0], a} : ImagePixel{p[0], p[1], p[2], a};
}

// Width and height are asserted first because the pixel loop indexes by W and H. Four-byte formats
// must report alpha and an RGBA internal format, three-byte ones RGB.
void ExpectPicture(const DecodedImage& image, const FixtureFormat& c) {
    ASSERT_EQ(image.Width(), W);
    ASSERT_EQ(image.Height(), H);
    const bool fourBytes = c.decodedFormat == GL_RGBA || c.decodedFormat == GL_BGRA;
    EXPECT_EQ(image.SourceFormat(), c.decodedFormat);
    EXPECT_EQ(image.BytesPerPixel(), fourBytes ? 4 : 3);
    EXPECT_EQ(image.InternalFormat(), fourBytes ? GL_RGBA : GL_RGB);
    EXPECT_EQ(image.HasAlpha(), fourBytes);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The expected pixel is the source pixel as the fixture's format stores it, so formats
            // that drop alpha are compared on what they can hold.
            const ImagePixel got = PixelAt(image, x, y), want = c.Stored(Picture(x, y));
            if (got == want) continue;
            ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g)
                          << "," << int(got.b) << "," << int(got.a) << ", want " << int(want.r) << "," << int(want.g)
                          << "," << int(want.b) << "," << int(want.a);
            // Only the first mismatch is reported, so one bad image gives one failure line instead
            // of 24.
            return;
        }
}

TEST(ImageDecodingTest, EveryFixtureFormatArrivesBottomRowFirstWithItsChannels) {
    // Each fixture is decoded twice, from a file and from memory, and both results must match the
    // same expectation.
    for (const FixtureFormat& c : EveryFixtureFormat(W, H, Picture)) {
        SCOPED_TRACE(c.name);
        const FixtureFile file(c.fileName, c.bytes);
        DecodedImage fromFile;
        ASSERT_TRUE(fromFile.LoadFile(file.c_str()));
        ExpectPicture(fromFile, c);

        DecodedImage fromMemory;
        // With image_type::Unknown, the format has to be recognised from the bytes alone.
        ASSERT_TRUE(fromMemory.LoadMemory(c.bytes.data(), uint32_t(c.bytes.size()), image_type::Unknown));
        ExpectPicture(fromMemory, c);
    }
}

TEST(ImageDecodingTest, MemoryWithAnExplicitTypeAndFileNamesWithBackslashes) {
    // The TGA is stored top row first, yet pixel (0, 0) must still be the bottom-left colour, so
    // the rows have to be flipped on load.
    const Bytes tga = EncodeTga(W, H, Picture, 32, TgaOrigin::TopLeft);
    DecodedImage image;
    ASSERT_TRUE(image.LoadMemory(tga.data(), uint32_t(tga.size()), image_type::Tga));
    // DevIL keeps the file's BGRA order; stb_image gives RGBA.
    EXPECT_EQ(image.SourceFormat(), uint32_t(BuiltImageDecoder() == ImageDecoder::Stb ? GL_RGBA : GL_BGRA));
    EXPECT_EQ(PixelAt(image, 0, 0), BottomLeft);

    const FixtureFile file("picture.bmp", EncodeBmp(W, H, Picture, 24));
    std::string windowsStyle = file.Path();
    // Every '/' in the fixture path becomes '\\', and the load must still succeed.
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    DecodedImage fromFile;
    ASSERT_TRUE(fromFile.LoadFile(windowsStyle.c_str()));
    // (W - 1, H - 1) is the last row in the buffer, which holds the picture's top row after the
    // bottom-up ordering.
    EXPECT_EQ(PixelAt(fromFile, W - 1, H - 1), (ImagePixel{TopRight.r, TopRight.g, TopRight.b, 255}));
}

TEST(ImageDecodingTest, UndecodableInputFailsAndLeavesNothingReadable) {
    const FixtureFile good("picture.png", EncodePng(W, H, Picture));
    DecodedImage image;
    // A good image is loaded first, so each failure below must clear earlier state, not merely
    // leave an empty object untouched.
    ASSERT_TRUE(image.LoadFile(good.c_str()));

    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', 0, 1, 2, 3};
    const FixtureFile bad("broken.png", garbage);
    // The captureless lambdas convert to plain function pointers, so each case gets the same image
    // and the same fixtures.
    const struct {
        const char* name;
        bool (*load)(DecodedImage&, const FixtureFile&, const Bytes&);
    } failures[] = {
        {"missing file", [](DecodedImage& i, const FixtureFile& f, const Bytes&) { return i.LoadFile((f.Path() + ".gone").c_str()); }},
        {"garbage file", [](DecodedImage& i, const FixtureFile& f, const Bytes&) { return i.LoadFile(f.c_str()); }},
        {"null name", [](DecodedImage& i, const FixtureFile&, const Bytes&) { return i.LoadFile(nullptr); }},
        {"garbage memory", [](DecodedImage& i, const FixtureFile&, const Bytes& b) { return i.LoadMemory(b.data(), uint32_t(b.size()), image_type::Unknown); }},
        {"null memory", [](DecodedImage& i, const FixtureFile&, const Bytes&) { return i.LoadMemory(nullptr, 100, image_type::Png); }},
        {"empty memory", [](DecodedImage& i, const FixtureFile&, const Bytes& b) { return i.LoadMemory(b.data(), 0, image_type::Png); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        EXPECT_FALSE(failure.load(image, bad, garbage));
        // After a failed load no pixels remain and the size reads 0 x 0, even though a picture was
        // loaded before.
        EXPECT_EQ(image.Pixels(), nullptr);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
    }
}

}  // namespace
}  // namespace velmor::test

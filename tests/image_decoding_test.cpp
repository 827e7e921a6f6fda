// Decoding image files and memory into bottom-up rows in one of the four
// upload formats, whatever the file's own row order and pixel layout.
#include <GL/gl.h>
#include <GL/glext.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/image_files.h"
#include "texture/image_decoding.h"

namespace velmor::test {
namespace {

constexpr int W = 6, H = 4;
const ImagePixel BottomLeft{200, 30, 10, 255};
const ImagePixel BottomRight{20, 210, 40, 128};
const ImagePixel TopLeft{50, 60, 220, 64};
const ImagePixel TopRight{240, 230, 70, 255};
const PixelSource Picture = Quadrants(W, H, BottomLeft, BottomRight, TopLeft, TopRight);

ImagePixel PixelAt(const DecodedImage& image, int x, int y) {
    const uint8_t* p = image.Pixels() + (size_t(y) * image.Width() + x) * image.BytesPerPixel();
    const bool bgr = image.SourceFormat() == GL_BGR || image.SourceFormat() == GL_BGRA;
    const uint8_t a = image.BytesPerPixel() == 4 ? p[3] : 255;
    return bgr ? ImagePixel{p[2], p[1], p[0], a} : ImagePixel{p[0], p[1], p[2], a};
}

ImagePixel Grey(ImagePixel p, bool keepAlpha) {
    const uint8_t v = uint8_t((p.r + p.g + p.b + 1) / 3);
    return {v, v, v, keepAlpha ? p.a : uint8_t(255)};
}

struct FormatCase {
    const char* name;
    const char* fileName;
    Bytes bytes;
    uint32_t sourceFormat;
    int bytesPerPixel;
    // What the picture's pixel becomes in this format.
    ImagePixel (*expected)(ImagePixel);
};

ImagePixel Opaque(ImagePixel p) { return {p.r, p.g, p.b, 255}; }
ImagePixel Same(ImagePixel p) { return p; }
ImagePixel GreyOpaque(ImagePixel p) { return Grey(p, false); }
ImagePixel GreyWithAlpha(ImagePixel p) { return Grey(p, true); }

std::vector<FormatCase> FormatCases() {
    return {
        {"png_rgb", "picture.png", EncodePng(W, H, Picture, PngKind::Rgb), GL_RGB, 3, Opaque},
        {"png_rgba", "picture.png", EncodePng(W, H, Picture, PngKind::Rgba), GL_RGBA, 4, Same},
        {"tga24_bottom_left", "picture.tga", EncodeTga(W, H, Picture, 24, TgaOrigin::BottomLeft), GL_BGR, 3, Opaque},
        {"tga24_top_left", "picture.tga", EncodeTga(W, H, Picture, 24, TgaOrigin::TopLeft), GL_BGR, 3, Opaque},
        {"tga32_bottom_left", "picture.tga", EncodeTga(W, H, Picture, 32, TgaOrigin::BottomLeft), GL_BGRA, 4, Same},
        {"tga32_top_left", "picture.tga", EncodeTga(W, H, Picture, 32, TgaOrigin::TopLeft), GL_BGRA, 4, Same},
        {"bmp24", "picture.bmp", EncodeBmp(W, H, Picture, 24), GL_BGR, 3, Opaque},
        // DevIL reads a 32-bit BMP without its alpha.
        {"bmp32", "picture.bmp", EncodeBmp(W, H, Picture, 32), GL_BGR, 3, Opaque},
        // Formats without a direct upload arrive as RGBA.
        {"png_grey", "picture.png", EncodePng(W, H, Picture, PngKind::Grey), GL_RGBA, 4, GreyOpaque},
        {"png_grey_alpha", "picture.png", EncodePng(W, H, Picture, PngKind::GreyAlpha), GL_RGBA, 4, GreyWithAlpha},
        {"png_palette", "picture.png", EncodePng(W, H, Picture, PngKind::Palette), GL_RGBA, 4, Same},
        {"png_16_bit", "picture.png", EncodePng(W, H, Picture, PngKind::Rgb16), GL_RGBA, 4, Opaque},
    };
}

void ExpectPicture(const DecodedImage& image, const FormatCase& c) {
    ASSERT_EQ(image.Width(), W);
    ASSERT_EQ(image.Height(), H);
    EXPECT_EQ(image.SourceFormat(), c.sourceFormat);
    EXPECT_EQ(image.BytesPerPixel(), c.bytesPerPixel);
    EXPECT_EQ(image.InternalFormat(), c.bytesPerPixel == 4 ? GL_RGBA : GL_RGB);
    EXPECT_EQ(image.HasAlpha(), c.bytesPerPixel == 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const ImagePixel got = PixelAt(image, x, y), want = c.expected(Picture(x, y));
            if (got == want) continue;
            ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g)
                          << "," << int(got.b) << "," << int(got.a) << ", want " << int(want.r) << "," << int(want.g)
                          << "," << int(want.b) << "," << int(want.a);
            return;
        }
}

TEST(ImageDecodingTest, EveryFixtureFormatArrivesBottomRowFirstWithItsChannels) {
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        const FixtureFile file(c.fileName, c.bytes);
        DecodedImage fromFile;
        ASSERT_TRUE(fromFile.LoadFile(file.c_str()));
        ExpectPicture(fromFile, c);

        DecodedImage fromMemory;
        ASSERT_TRUE(fromMemory.LoadMemory(c.bytes.data(), uint32_t(c.bytes.size()), IL_TYPE_UNKNOWN));
        ExpectPicture(fromMemory, c);
    }
}

TEST(ImageDecodingTest, MemoryWithAnExplicitTypeAndFileNamesWithBackslashes) {
    const Bytes tga = EncodeTga(W, H, Picture, 32, TgaOrigin::TopLeft);
    DecodedImage image;
    ASSERT_TRUE(image.LoadMemory(tga.data(), uint32_t(tga.size()), IL_TGA));
    EXPECT_EQ(image.SourceFormat(), uint32_t(GL_BGRA));
    EXPECT_EQ(PixelAt(image, 0, 0), BottomLeft);

    const FixtureFile file("picture.bmp", EncodeBmp(W, H, Picture, 24));
    std::string windowsStyle = file.Path();
    std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
    DecodedImage fromFile;
    ASSERT_TRUE(fromFile.LoadFile(windowsStyle.c_str()));
    EXPECT_EQ(PixelAt(fromFile, W - 1, H - 1), Opaque(TopRight));
}

TEST(ImageDecodingTest, UndecodableInputFailsAndLeavesNothingReadable) {
    const FixtureFile good("picture.png", EncodePng(W, H, Picture));
    DecodedImage image;
    ASSERT_TRUE(image.LoadFile(good.c_str()));

    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', 0, 1, 2, 3};
    const FixtureFile bad("broken.png", garbage);
    const struct {
        const char* name;
        bool (*load)(DecodedImage&, const FixtureFile&, const Bytes&);
    } failures[] = {
        {"missing file", [](DecodedImage& i, const FixtureFile& f, const Bytes&) { return i.LoadFile((f.Path() + ".gone").c_str()); }},
        {"garbage file", [](DecodedImage& i, const FixtureFile& f, const Bytes&) { return i.LoadFile(f.c_str()); }},
        {"null name", [](DecodedImage& i, const FixtureFile&, const Bytes&) { return i.LoadFile(nullptr); }},
        {"garbage memory", [](DecodedImage& i, const FixtureFile&, const Bytes& b) { return i.LoadMemory(b.data(), uint32_t(b.size()), IL_TYPE_UNKNOWN); }},
        {"null memory", [](DecodedImage& i, const FixtureFile&, const Bytes&) { return i.LoadMemory(nullptr, 100, IL_PNG); }},
        {"empty memory", [](DecodedImage& i, const FixtureFile&, const Bytes& b) { return i.LoadMemory(b.data(), 0, IL_PNG); }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        EXPECT_FALSE(failure.load(image, bad, garbage));
        EXPECT_EQ(image.Pixels(), nullptr);
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
    }
}

}  // namespace
}  // namespace velmor::test

// The decoder interface as both decoders implement it: rows bottom first in
// one of four byte layouts, the same screening in front, the same type ids,
// every picture given back. The fixtures are written byte by byte here, so
// that this test needs neither GL nor an image library and also runs in the
// Windows build under Wine. Where DevIL and stb_image differ by design the
// expectation names the decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/image_decoder.h"
#include "image/image_decoding.h"
#include "image/image_screening.h"
#include "image/image_types.h"

namespace velmor {
namespace {

using Bytes = std::vector<uint8_t>;

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A 3 x 2 picture: (x, y) with y = 0 the bottom row.
Rgba Colour(int x, int y) { return {uint8_t(40 * x + 10), uint8_t(100 * y + 20), uint8_t(7 * x + 3 * y + 1), uint8_t(60 + 50 * x + 90 * y)}; }
constexpr int W = 3, H = 2;

void Put16(Bytes& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(Bytes& out, uint32_t v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

// Uncompressed true-colour TGA, rows bottom first or top first.
Bytes Tga(int bits, bool topFirst) {
    Bytes out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, W), Put16(out, H);
    out.push_back(uint8_t(bits));
    out.push_back(uint8_t((bits == 32 ? 8 : 0) | (topFirst ? 0x20 : 0)));
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            const Rgba c = Colour(x, topFirst ? H - 1 - row : row);
            out.insert(out.end(), {c.b, c.g, c.r});
            if (bits == 32) out.push_back(c.a);
        }
    return out;
}

// Bottom-up BMP with the 40-byte header, 24 or 32 bits, rows padded to 4 bytes.
Bytes Bmp(int bits) {
    const uint32_t stride = (uint32_t(W * bits / 8) + 3) & ~3u, pixels = stride * H;
    Bytes out = {'B', 'M'};
    Put32(out, 54 + pixels), Put32(out, 0), Put32(out, 54);
    Put32(out, 40), Put32(out, W), Put32(out, H), Put16(out, 1), Put16(out, uint32_t(bits));
    Put32(out, 0), Put32(out, pixels), Put32(out, 2835), Put32(out, 2835), Put32(out, 0), Put32(out, 0);
    for (int y = 0; y < H; ++y) {
        const size_t start = out.size();
        for (int x = 0; x < W; ++x) {
            const Rgba c = Colour(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
            if (bits == 32) out.push_back(c.a);
        }
        out.resize(start + stride, 0);
    }
    return out;
}

Rgba PixelAt(const decoder::Picture& p, int x, int y) {
    const uint8_t* at = p.pixels + (size_t(y) * size_t(p.width) + size_t(x)) * size_t(p.bytesPerPixel);
    const bool bgr = p.order == decoder::PixelOrder::Bgr || p.order == decoder::PixelOrder::Bgra;
    const uint8_t a = p.bytesPerPixel == 4 ? at[3] : 255;
    return bgr ? Rgba{at[2], at[1], at[0], a} : Rgba{at[0], at[1], at[2], a};
}

bool Decode(const Bytes& bytes, decoder::Picture& picture, int32_t type = image_type::Unknown) {
    return decoder::DecodeMemory(bytes.data(), bytes.size(), type, MaxImagePixels, picture);
}

const bool Stb = BuiltImageDecoder() == ImageDecoder::Stb;

TEST(ImageDecoderTest, RowsArriveBottomFirstInOneOfFourLayouts) {
    const struct {
        const char* name;
        Bytes bytes;
        bool alpha;                   // the picture's alpha survives
        decoder::PixelOrder devil, stb;  // DevIL keeps the file's channel order, stb_image gives RGB(A)
    } cases[] = {
        {"tga24 bottom first", Tga(24, false), false, decoder::PixelOrder::Bgr, decoder::PixelOrder::Rgb},
        {"tga24 top first", Tga(24, true), false, decoder::PixelOrder::Bgr, decoder::PixelOrder::Rgb},
        {"tga32 top first", Tga(32, true), true, decoder::PixelOrder::Bgra, decoder::PixelOrder::Rgba},
        {"bmp24", Bmp(24), false, decoder::PixelOrder::Bgr, decoder::PixelOrder::Rgb},
        // DevIL drops the alpha of 32-bit BMP files; stb_image keeps it.
        {"bmp32", Bmp(32), Stb, decoder::PixelOrder::Bgr, decoder::PixelOrder::Rgba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        decoder::Picture picture;
        ASSERT_TRUE(Decode(c.bytes, picture));
        EXPECT_EQ(picture.order, Stb ? c.stb : c.devil);
        const bool four = picture.order == decoder::PixelOrder::Rgba || picture.order == decoder::PixelOrder::Bgra;
        EXPECT_EQ(picture.bytesPerPixel, four ? 4 : 3);
        ASSERT_EQ(picture.width, W);
        ASSERT_EQ(picture.height, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Rgba want = Colour(x, y);
                if (!c.alpha) want.a = 255;
                EXPECT_EQ(PixelAt(picture, x, y), want) << x << ", " << y;
            }
        decoder::Release(picture);
        EXPECT_EQ(picture.pixels, nullptr);
        EXPECT_EQ(picture.width, 0);
    }
    EXPECT_TRUE(decoder::HoldsNoPicture());
}

// Both decoders take DevIL's type ids and refuse other numbers. DevIL decodes
// as the id says; stb_image takes it as a hint and goes by the content.
TEST(ImageDecoderTest, TypeIdsAreTheSameSetAndAHintForStb) {
    for (int32_t id : {image_type::Unknown, image_type::Bmp, image_type::Tga, image_type::Png, image_type::Jpeg,
                       image_type::Gif, image_type::Psd, image_type::Pic, 0x0422, 0x044D, 0x0452})
        EXPECT_TRUE(image_type::IsAcceptedImageType(id)) << std::hex << id;
    for (int32_t id : {-1, 1, 0x041F, 0x042F, 0x0433, 0x0438, 0x043A, 0x0441, 0x0442, 0x0443, 0x0453, 0x0475})
        EXPECT_FALSE(image_type::IsAcceptedImageType(id)) << std::hex << id;

    const Bytes tga = Tga(24, false);
    decoder::Picture picture;
    EXPECT_TRUE(Decode(tga, picture, image_type::Tga));
    decoder::Release(picture);
    EXPECT_EQ(Decode(tga, picture, image_type::Bmp), Stb);
    decoder::Release(picture);
    EXPECT_TRUE(decoder::HoldsNoPicture());
}

// Headers that claim more pixels than any texture are refused before a block
// is allocated, in the formats the screening reads and, in the stb_image
// build, in every format it reads.
TEST(ImageDecoderTest, PicturesLargerThanATextureAreRefused) {
    Bytes tga = Tga(24, false);
    tga[12] = 0xFF, tga[13] = 0xFF, tga[14] = 0xFF, tga[15] = 0xFF;  // 65535 x 65535
    Bytes bmp = Bmp(24);
    bmp[18] = 0, bmp[19] = 0, bmp[20] = 1;  // 65536 wide
    bmp[22] = 0, bmp[23] = 0, bmp[24] = 1;  // 65536 high
    // A baseline JPEG frame header of 20000 x 20000 with nothing after it.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x4E, 0x20, 0x4E, 0x20, 0x01, 0x01, 0x11, 0x00};
    decoder::Picture picture;
    EXPECT_FALSE(Decode(tga, picture));
    EXPECT_FALSE(Decode(bmp, picture));
    EXPECT_FALSE(Decode(jpeg, picture));
    // A smaller limit refuses what the default allows.
    const Bytes small = Tga(24, false);
    EXPECT_FALSE(decoder::DecodeMemory(small.data(), small.size(), image_type::Unknown, W * H - 1, picture));
    EXPECT_TRUE(decoder::DecodeMemory(small.data(), small.size(), image_type::Unknown, W * H, picture));
    decoder::Release(picture);
    EXPECT_TRUE(decoder::HoldsNoPicture());
}

}  // namespace
}  // namespace velmor

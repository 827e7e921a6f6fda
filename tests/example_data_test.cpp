// The examples' Data folder as the generator writes it: the same bytes on
// every run, and the properties the example programs rely on when they key
// colours out and draw pictures filtered and repeating.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using velmor::test::ReadFileBytes;
using velmor::test::ScratchDir;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A decoded picture, rows top first.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    std::vector<int> alpha;  // empty without an alpha channel
    Rgb At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

// 24-bit BMP, rows bottom first.
Picture ReadBmp(const fs::path& path) {
    const std::vector<uint8_t> b = ReadFileBytes(path);
    Picture p;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 28, 2) != 24) return p;
    p.width = int(Le(b, 18, 4));
    p.height = int(Le(b, 22, 4));
    const size_t offset = Le(b, 10, 4), stride = (size_t(p.width) * 3 + 3) & ~size_t(3);
    if (b.size() < offset + stride * size_t(p.height)) return {};
    for (int y = 0; y < p.height; ++y) {
        const size_t row = offset + stride * size_t(p.height - 1 - y);
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back({b[row + size_t(x) * 3 + 2], b[row + size_t(x) * 3 + 1], b[row + size_t(x) * 3]});
    }
    return p;
}

// Uncompressed true-colour TGA, either origin.
Picture ReadTga(const fs::path& path) {
    const std::vector<uint8_t> b = ReadFileBytes(path);
    Picture p;
    if (b.size() < 18 || b[2] != 2 || (b[16] != 24 && b[16] != 32)) return p;
    const int channels = b[16] / 8;
    p.width = int(Le(b, 12, 2));
    p.height = int(Le(b, 14, 2));
    const size_t start = 18 + b[0];
    if (b.size() < start + size_t(p.width) * p.height * channels) return {};
    const bool topFirst = b[17] & 0x20;
    for (int y = 0; y < p.height; ++y) {
        const int row = topFirst ? y : p.height - 1 - y;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* q = &b[start + (size_t(row) * p.width + x) * channels];
            p.pixels.push_back({q[2], q[1], q[0]});
            if (channels == 4) p.alpha.push_back(q[3]);
        }
    }
    return p;
}

// Runs the generator into a fresh folder.
class GeneratedData {
public:
    GeneratedData() {
        const std::string command = std::string("\"") + VELMOR_DATAGEN + "\" \"" + folder_.Path().string() + "\" \"" +
                                    (folder_.Path() / "picture.tga").string() + "\"";
        status_ = std::system(command.c_str());
    }
    bool Ok() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
    fs::path Data() const { return folder_.Path() / "Data"; }
    const fs::path& Root() const { return folder_.Path(); }

private:
    ScratchDir folder_;
    int status_ = -1;
};

// One run shared by the tests that only read its files.
const GeneratedData& Generated() {
    static const GeneratedData data;
    return data;
}

TEST(ExampleDataTest, TwoRunsWriteTheSameFilesByteForByte) {
    GeneratedData first, second;
    ASSERT_TRUE(first.Ok());
    ASSERT_TRUE(second.Ok());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first.Root())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), first.Root());
        EXPECT_EQ(ReadFileBytes(entry.path()), ReadFileBytes(second.Root() / relative)) << relative;
        ++files;
    }
    EXPECT_EQ(files, 14);  // 12 data files, smoke.bmp, the built-in picture
}

TEST(ExampleDataTest, GlyphCellsAreKeyedExactlyAndKeepAKeyColouredBorder) {
    const GeneratedData& data = Generated();
    ASSERT_TRUE(data.Ok());
    const Picture sheet = ReadBmp(data.Data() / "font.bmp");
    ASSERT_EQ(sheet.width, 256 * 28);
    ASSERT_EQ(sheet.height, 32);
    const Rgb key{255, 0, 255};
    for (int cell = 0; cell < 256; ++cell) {
        int ink = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 28; ++x) {
                const Rgb c = sheet.At(cell * 28 + x, y);
                const bool border = x == 0 || x == 27 || y == 0 || y == 31;
                if (border) {
                    EXPECT_EQ(c, key) << "cell " << cell << " at " << x << ", " << y;
                }
                // Anything that is not the key must be far from it, or the
                // mask leaves a pink fringe.
                if (!(c == key)) {
                    ++ink;
                    EXPECT_FALSE(c.r > 200 && c.b > 200 && c.g < 80) << "cell " << cell;
                }
            }
        }
        if (cell > ' ' && cell <= '~') {
            EXPECT_GT(ink, 20) << "cell " << cell << " has a glyph";
        } else if (cell <= ' ') {
            EXPECT_EQ(ink, 0) << "cell " << cell << " is empty";
        }
    }
}

TEST(ExampleDataTest, KeyedPicturesUseTheirKeyColoursExactly) {
    const GeneratedData& data = Generated();
    ASSERT_TRUE(data.Ok());
    // The building: white around it and black shadows are keyed, so no
    // pixel may be nearly white or nearly black.
    const Picture building = ReadBmp(data.Data() / "building.bmp");
    ASSERT_EQ(building.width, 204);
    ASSERT_EQ(building.height, 240);
    int white = 0, black = 0;
    for (const Rgb& c : building.pixels) {
        white += c == Rgb{255, 255, 255};
        black += c == Rgb{0, 0, 0};
        const bool nearWhite = c.r >= 235 && c.g >= 235 && c.b >= 235;
        const bool nearBlack = c.r <= 20 && c.g <= 20 && c.b <= 20;
        EXPECT_FALSE(nearWhite && !(c == Rgb{255, 255, 255}));
        EXPECT_FALSE(nearBlack && !(c == Rgb{0, 0, 0}));
    }
    EXPECT_GT(white, 5000);
    EXPECT_GT(black, 3000);

    // The player stands on black, with a black border all round every frame:
    // the textures repeat, and paint at an edge would show at the opposite one.
    const struct {
        const char* file;
        int width, height, frameWidth;
    } players[] = {{"Player/Player PumpGun.tga", 96, 96, 96}, {"Player/anim.tga", 480, 96, 96}};
    for (const auto& p : players) {
        SCOPED_TRACE(p.file);
        const Picture picture = ReadTga(data.Data() / p.file);
        ASSERT_EQ(picture.width, p.width);
        ASSERT_EQ(picture.height, p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const int fx = x % p.frameWidth;
                if (fx == 0 || fx == p.frameWidth - 1 || y == 0 || y == p.height - 1) {
                    EXPECT_EQ(picture.At(x, y), (Rgb{0, 0, 0})) << x << ", " << y;
                }
            }
    }
}

TEST(ExampleDataTest, TheBuiltInPictureIsA512By512TgaWithAlphaOfTheExpectedSize) {
    const GeneratedData& data = Generated();
    ASSERT_TRUE(data.Ok());
    const fs::path file = data.Root() / "picture.tga";
    EXPECT_EQ(fs::file_size(file), 1048594u);
    const std::vector<uint8_t> b = ReadFileBytes(file);
    EXPECT_EQ(b[2], 2);           // uncompressed true colour
    EXPECT_EQ(b[17] & 0x0F, 8);   // eight alpha bits
    const Picture picture = ReadTga(file);
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    ASSERT_EQ(picture.alpha.size(), 512u * 512u);
    EXPECT_EQ(picture.alpha[0], 0);                       // a transparent corner
    EXPECT_EQ(picture.alpha[256 * 512 + 256], 255);       // an opaque middle
}

}  // namespace

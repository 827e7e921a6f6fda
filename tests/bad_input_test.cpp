// What a caller sees when a file the engine reads is damaged, missing or not a
// file at all: .pmf emitter files, material text, bitmap-font advance tables
// (.inf) and images. One table per kind of file; docs/bad_input.md lists the
// same rows with the results pinned here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/engine_heap.h"
#include "particles/emitter_file.h"
#include "support/engine_window.h"
#include "support/image_files.h"
#include "support/particles.h"
#include "support/scratch_dir.h"
#include "support/test_sprite.h"
#include "text/font_description.h"
#include "material/material.h"
#include "material/material_list.h"
#include "image/image_types.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes that follow no format: a fixed pseudo-random sequence without the
// brace a material block needs.
Bytes Garbage(size_t count) {
    // The fixed seed gives the same bytes on every run; each byte is bits 16 to 23 of the state.
    Bytes bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = uint8_t(state >> 16);
        // Turning '{' into '}' means the material reader finds no block header, so the garbage
        // rows expect no entries.
        if (byte == '{') byte = '}';
    }
    return bytes;
}

// count must not exceed bytes.size().
Bytes Head(const Bytes& bytes, size_t count) { return Bytes(bytes.begin(), bytes.begin() + long(count)); }

// A TGA header claiming 65535 x 65535 pixels, followed by a few pixel bytes.
Bytes HugeTga() {
    // Every header byte is zero except the image type 2 (uncompressed true colour), width and
    // height 0xFFFF in bytes 12 to 15, and 24 bits per pixel. The 64 bytes of 0x40 that follow
    // fall far short of the pixels the header claims.
    Bytes tga(18 + 64, 0x40);
    std::fill(tga.begin(), tga.begin() + 18, 0);
    tga[2] = 2;
    tga[12] = tga[13] = tga[14] = tga[15] = 0xff;
    tga[16] = 24;
    return tga;
}

class BadInputTest : public EngineWindowTest {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.File(name);
        WriteFile(path, bytes);
        return path;
    }
    std::string ReadOnly(const std::string& name, const Bytes& bytes) {
        const std::string path = Write(name, bytes);
        // Read permission only, so the read-only rows show that loading works on a file that
        // cannot be written.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return path;
    }
    std::string Missing(const std::string& name) { return dir.File(name); }
    std::string Directory(const std::string& name) {
        fs::create_directory(dir.File(name));
        return dir.File(name);
    }
    // The file as it was, or still missing.
    void ExpectUntouched(const std::string& path, const Bytes* bytes) {
        // A null bytes pointer means the path must still not exist. Otherwise, a regular file at
        // the path must hold exactly those bytes.
        if (!bytes) {
            EXPECT_FALSE(fs::exists(path)) << "a missing file was created";
        } else if (fs::is_regular_file(path)) {
            EXPECT_EQ(ReadFileBytes(path), *bytes) << "the file changed";
        }
    }

    ScratchDir dir;
};

// ---- .pmf ------------------------------------------------------------------

PmfSettings FileSettings() {
    PmfSettings s;
    s.red = 0.25f, s.green = 0.5f, s.blue = 0.75f, s.zoom = 2.0f, s.blendMode = 0, s.angle = 90;
    s.angleRange = 30, s.speed = 1.5f, s.gravity = -0.05f, s.emitTime = 40, s.life = 0.5f;
    return s;
}

// Writes the file with the engine's own writer, then overwrites bytes 48 to 51 little-endian with
// length. These bytes are the image length that comes just before the image at offset 52; for
// example, -5 becomes FB FF FF FF. Nothing is patched when there is no image.
Bytes PmfBytes(const PmfSettings& s, const Bytes* image, int32_t length) {
    ScratchDir scratch;
    const std::string path = scratch.File("x.pmf");
    EXPECT_TRUE(WritePmfFile(path.c_str(), s, image));
    Bytes bytes = ReadFileBytes(path);
    if (image) {
        for (int i = 0; i < 4; ++i) bytes[48 + i] = uint8_t(uint32_t(length) >> (8 * i));
    }
    return bytes;
}

TEST_F(BadInputTest, EmitterFiles) {
    // A 4 x 2 PNG as the embedded image. Its width of 4 sets a replaced texture apart from
    // before.pmf's width of 8.
    const Bytes picture = EncodePng(4, 2, Solid({10, 200, 30}));
    const Bytes good = PmfBytes(FileSettings(), &picture, int32_t(picture.size()));
    const Bytes hugeTga = HugeTga();
    static const PmfSettings full = FileSettings();
    // Cut after 30 bytes: the angle range has two of its four bytes (30, 0),
    // everything after it reads as 0.
    static const PmfSettings cut = [] {
        PmfSettings s = FileSettings();
        s.speed = s.gravity = s.life = 0.0f;
        s.emitTime = 0;
        return s;
    }();

    // Kept means the emitter still has before.pmf's 8-wide texture; Replaced means it now has the
    // 4 x 2 picture.
    enum Texture { Kept, Replaced };
    const struct Case {
        const char* malformation;
        std::string path;
        const Bytes* bytes;  // the file's contents; null when it is not a file
        int32_t result;
        const PmfSettings* settings;  // null: the emitter's settings stay
        Texture texture;
    } cases[] = {
        {"well-formed", Write("good.pmf", good), &good, 1, &full, Replaced},
        {"truncated after the settings (48 bytes)", Write("t48.pmf", Head(good, 48)), nullptr, 1, &full, Kept},
        {"truncated inside a value (30 bytes)", Write("t30.pmf", Head(good, 30)), nullptr, 1, &cut, Kept},
        {"truncated inside the image", Write("timg.pmf", Head(good, 52 + picture.size() / 2)), nullptr, 1,
         &full, Kept},
        {"image length larger than the file", Write("long.pmf", PmfBytes(FileSettings(), &picture, INT32_MAX)),
         nullptr, 1, &full, Replaced},
        {"negative image length", Write("neg.pmf", PmfBytes(FileSettings(), &picture, -5)), nullptr, 1,
         &full, Kept},
        {"wrong magic \"PMF\"", Write("magic.pmf", [&] { Bytes b = good; b[0] = 'P', b[1] = 'M', b[2] = 'F'; return b; }()),
         nullptr, -1, nullptr, Kept},
        {"garbage bytes", Write("garbage.pmf", Garbage(300)), nullptr, -1, nullptr, Kept},
        {"garbage after the magic line", Write("gm.pmf", [&] { Bytes b = Text("pmf\r\n"); Bytes g = Garbage(300);
             // The magic line followed by structureless bytes still returns 1. The row leaves the
             // resulting settings unchecked.
             b.insert(b.end(), g.begin(), g.end()); return b; }()), nullptr, 1, nullptr, Kept},
        {"image of huge dimensions", Write("huge.pmf", PmfBytes(FileSettings(), &hugeTga, int32_t(hugeTga.size()))),
         nullptr, 1, &full, Kept},
        {"empty", Write("empty.pmf", {}), nullptr, -1, nullptr, Kept},
        {"missing", Missing("missing.pmf"), nullptr, 0, nullptr, Kept},
        {"read-only", ReadOnly("ro.pmf", good), &good, 1, &full, Replaced},
        {"a directory", Directory("dir.pmf"), nullptr, 0, nullptr, Kept},
    };
    // Each case starts from a fresh emitter loaded with this 8 x 8 picture and default settings. A
    // kept texture therefore shows as width 8, and untouched settings equal PmfSettings{}.
    const Bytes before = EncodePng(8, 8, Solid({1, 2, 3}));
    const std::string beforePath = Write("before.pmf", PmfBytes(PmfSettings{}, &before, int32_t(before.size())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.malformation);
        EmitterPtr e = NewEmitter();
        ASSERT_EQ(e->methods->LoadFromFile(e.get(), beforePath.c_str()), 1);
        ASSERT_EQ(e->textureWidth, 8.0f);
        const uint32_t oldTexture = e->texture;
        EXPECT_EQ(e->methods->LoadFromFile(e.get(), c.path.c_str()), c.result);
        // A row with no settings and a failing result must leave before.pmf's settings. A row with
        // no settings but a result of 1 goes unchecked.
        if (c.settings) {
            ExpectSameSettings(*e, *c.settings);
        } else if (c.result != 1) {
            ExpectSameSettings(*e, PmfSettings{});
        }
        if (c.texture == Replaced) {
            EXPECT_NE(e->texture, oldTexture);
            EXPECT_EQ(e->textureWidth, 4.0f);
        } else {
            EXPECT_EQ(e->texture, oldTexture);
            EXPECT_EQ(e->textureWidth, 8.0f);
        }
        // The missing row must not create its file. Rows that carry bytes, the well-formed and
        // read-only files, must stay byte for byte as written.
        if (c.path == Missing("missing.pmf")) ExpectUntouched(c.path, nullptr);
        if (c.bytes) ExpectUntouched(c.path, c.bytes);
    }
}

// ---- material text -----------------------------------------------------------

// Entries `material` holds, in list order.
std::vector<MaterialEntry> EntriesOf(const Material* material) {
    std::vector<MaterialEntry> entries;
    for (const MaterialEntry& entry : MaterialList())
        if (entry.owner == material) entries.push_back(entry);
    return entries;
}

TEST_F(BadInputTest, MaterialFiles) {
    // Only glow sets a zoom. player, the last block, sets none, so the well-formed rows expect -1
    // for it.
    const std::string goodText = "glow{\n  zoom \"2.5\"\n  blendmode \"1\"\n}\nplayer{\n  alpha \"0.5\"\n}\n";
    const Bytes good = Text(goodText);
    // A 1 MB name, to show that a header line of any length is read whole.
    const std::string longName(1 << 20, 'n');
    const Bytes hugeTga = HugeTga();
    // The hugetex row names this file in its texture line; the huge image must be refused without
    // giving the sprite a texture.
    const std::string hugeImage = Write("huge.tga", hugeTga);

    const struct Case {
        const char* malformation;
        std::string path;
        std::vector<std::string> names;  // of the entries read
        float lastZoom;                  // of the last entry; -1 when not set
    } cases[] = {
        {"well-formed", Write("good.txt", good), {"glow", "player"}, -1.0f},
        {"truncated inside a value, no closing brace", Write("cut.txt", Text("glow{\n  zoom \"2.5")), {"glow"}, 2.0f},
        {"a line of a megabyte", Write("long.txt", Text(longName + "{\nzoom \"3\"\n}\n")), {longName}, 3.0f},
        {"binary data (a PNG)", Write("png.txt", EncodePng(8, 8, Solid({1, 2, 3}))), {}, -1.0f},
        {"garbage bytes", Write("garbage.txt", Garbage(4000)), {}, -1.0f},
        {"a texture of huge dimensions", Write("hugetex.txt", Text("big{\ntexture \"" + hugeImage + "\"\n}\n")),
         {"big"}, -1.0f},
        {"empty", Write("empty.txt", {}), {}, -1.0f},
        {"missing", Missing("missing.txt"), {}, -1.0f},
        {"read-only", ReadOnly("ro.txt", good), {"glow", "player"}, -1.0f},
        {"a directory", Directory("dir.txt"), {}, -1.0f},
    };
    // Creating and deleting one of each first builds the method tables, which stay allocated. This
    // keeps them out of the first case's heap count.
    velDeleteSprite(velCreateSprite());  // the method tables, built once, stay
    velDeleteMaterial(velCreateMaterial());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.malformation);
        const size_t heapBefore = EngineHeap::LiveBlocks();
        Material* material = velCreateMaterial();
        // Load returns 0 for every row, missing files and directories included; the rows differ
        // only in the entries they read.
        EXPECT_EQ(material->methods->Load(material, c.path.c_str()), 0);
        const std::vector<MaterialEntry> entries = EntriesOf(material);
        std::vector<std::string> names;
        for (const MaterialEntry& entry : entries) names.push_back(entry.name);
        EXPECT_EQ(names, c.names);
        if (!entries.empty()) {
            EXPECT_EQ(entries.back().zoom, c.lastZoom);
        }

        // Applying every block is harmless; an image that cannot be loaded
        // leaves the sprite's own.
        TestSprite sprite;
        for (const std::string& name : names) sprite.m.ApplyMaterial(sprite, material, name.c_str());
        // No row gives the sprite a texture: the huge image is refused, and no other block names a
        // texture.
        EXPECT_EQ(sprite->texture, 0u);
        velDeleteMaterial(material);
        // Deleting the material removes all of its entries from the shared list.
        EXPECT_TRUE(EntriesOf(material).empty());
        // One live block more than before: the TestSprite, which is freed only when the iteration
        // ends.
        EXPECT_EQ(EngineHeap::LiveBlocks(), heapBefore + 1);  // the sprite, deleted below
    }
    // Checked after the loop, because every iteration reads these paths.
    ExpectUntouched(Missing("missing.txt"), nullptr);
    ExpectUntouched(dir.File("ro.txt"), &good);
}

// ---- .inf ------------------------------------------------------------------

TEST_F(BadInputTest, AdvanceTables) {
    std::string numbers;
    for (int i = 0; i < 300; ++i) numbers += std::to_string(i % 50) + "\r\n";
    const struct Case {
        const char* malformation;
        std::string path;
        bool result;
        std::vector<int> first;  // the first advances; every later one 0 unless `lines` says otherwise
        int lines;               // advances that come from the file
    } cases[] = {
        {"well-formed", Write("good.inf", Text("20\n12\n-1\n")), true, {20, 12, -1}, 3},
        {"truncated inside a number", Write("cut.inf", Text("20\n1")), true, {20, 1}, 2},
        {"a number of 300 digits", Write("digits.inf", Text(std::string(300, '9') + "\n7\n")), true,
         {-1, 7}, 2},  // 10^300 - 1 keeps its low 32 bits, whose low byte is 255
        {"more than 256 lines", Write("many.inf", Text(numbers)), true, {0, 1, 2, 3}, 256},
        {"binary data (a PNG)", Write("png.inf", EncodePng(8, 8, Solid({1, 2, 3}))), true, {0}, -1},
        {"garbage bytes", Write("garbage.inf", Garbage(4000)), true, {}, -1},
        {"empty", Write("empty.inf", {}), true, {}, 0},
        {"missing", Missing("missing.inf"), false, {}, 0},
        {"read-only", ReadOnly("ro.inf", Text("20\n12\n-1\n")), true, {20, 12, -1}, 3},
        {"a directory", Directory("dir.inf"), false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.malformation);
        int8_t advances[formats::AdvanceTableSize];
        // 99 appears in no expected value, so any code the reader fails to write shows up. The
        // missing and directory rows still expect zeros.
        std::fill(std::begin(advances), std::end(advances), int8_t(99));
        EXPECT_EQ(ReadAdvanceTable(c.path.c_str(), advances), c.result);
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(advances[i], c.first[i]) << "code " << i;
        // A count of -1, used by the PNG and garbage rows, skips the check of later codes.
        if (c.lines >= 0) {
            // Every code from the larger of the file's line count and the listed values onward
            // must be 0; for the good row, that is codes 3 to 255.
            for (int code = std::max<int>(c.lines, int(c.first.size())); code < formats::AdvanceTableSize; ++code)
                EXPECT_EQ(advances[code], 0) << "code " << code;
        }
        if (c.lines == 256) {
            EXPECT_EQ(advances[255], 255 % 50);
        }
    }
    ExpectUntouched(Missing("missing.inf"), nullptr);
}

// ---- images ------------------------------------------------------------------

TEST_F(BadInputTest, Images) {
    // The same 16 x 8 solid picture in three formats; each damaged variant below starts as a copy
    // of one of them.
    const Bytes png = EncodePng(16, 8, Solid({200, 100, 50}));
    const Bytes tga = EncodeTga(16, 8, Solid({200, 100, 50}), 24, TgaOrigin::BottomLeft);
    const Bytes bmp = EncodeBmp(16, 8, Solid({200, 100, 50}), 24);
    Bytes badSignature = png;
    // Byte 1 lies inside the eight-byte PNG signature.
    badSignature[1] = 'X';
    Bytes longChunk = png;  // the IHDR chunk claims 2 GB
    // Bytes 8 to 11 hold the first chunk's length big-endian; 7F FF FF FF is 2147483647.
    longChunk[8] = 0x7f, longChunk[9] = longChunk[10] = longChunk[11] = 0xff;
    Bytes hugePng = png;
    // Bytes 16 to 23 hold IHDR's big-endian width and height. Setting the second byte of each to 1
    // adds 65536: width 00 01 00 10 reads 65552, and height 00 01 00 08 reads 65544.
    hugePng[16] = hugePng[20] = 0;
    hugePng[17] = hugePng[21] = 1;  // 65552 x 65544 (the checksum no longer matches either)
    Bytes hugeBmp = bmp;
    // The BMP info header stores width and height little-endian at offsets 18 and 22. Bytes 20 and
    // 24 are their third bytes, so each grows by 65536, which gives the same 65552 x 65544.
    hugeBmp[20] = hugeBmp[24] = 1;  // 65552 x 65544

    const struct Case {
        const char* malformation;
        std::string path;
        const Bytes* bytes;  // null when the path is not a file
        int32_t result;
    } cases[] = {
        {"well-formed PNG", Write("good.png", png), &png, 1},
        {"well-formed TGA", Write("good.tga", tga), &tga, 1},
        {"well-formed BMP", Write("good.bmp", bmp), &bmp, 1},
        {"truncated PNG", Write("cut.png", Head(png, png.size() / 2)), nullptr, 0},
        {"truncated TGA header", Write("cut.tga", Head(tga, 10)), nullptr, 0},
        {"truncated BMP header", Write("cut.bmp", Head(bmp, 20)), nullptr, 0},
        {"PNG chunk length of 2 GB", Write("chunk.png", longChunk), nullptr, 0},
        {"PNG with a wrong signature", Write("magic.png", badSignature), nullptr, 0},
        {"garbage bytes named .png", Write("garbage.png", Garbage(300)), nullptr, 0},
        {"TGA of 65535 x 65535", Write("huge.tga", HugeTga()), nullptr, 0},
        {"PNG of 65552 x 65544", Write("huge.png", hugePng), nullptr, 0},
        {"BMP of 65552 x 65544", Write("huge.bmp", hugeBmp), nullptr, 0},
        {"empty", Write("empty.png", {}), nullptr, 0},
        {"missing", Missing("missing.png"), nullptr, 0},
        {"read-only", ReadOnly("ro.png", png), &png, 1},
        {"a directory", Directory("dir.png"), nullptr, 0},
    };
    const Bytes before = EncodePng(4, 4, Solid({9, 9, 9}));
    const std::string beforePath = Write("before.png", before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.malformation);
        TestSprite s;
        // A 4 x 4 picture first, so a failed load shows as width 4 with the old texture still in
        // place.
        ASSERT_EQ(s.m.LoadFromFile(s, beforePath.c_str(), 0, 1), 1);
        const uint32_t oldTexture = s->texture;
        // The third argument, 1 here and 0 in the first load, must reach blendMode whether or not
        // the image loads.
        EXPECT_EQ(s.m.LoadFromFile(s, c.path.c_str(), 1, 1), c.result);
        EXPECT_EQ(s->blendMode, 1) << "the blend mode is taken whatever the result";
        if (c.result == 1) {
            EXPECT_EQ(s->width, 16.0f);
            EXPECT_EQ(s->textureWidth, 16);
        } else {
            EXPECT_EQ(s->texture, oldTexture);
            EXPECT_EQ(s->width, 4.0f);
        }
        if (c.bytes) ExpectUntouched(c.path, c.bytes);
        // Missing paths and directories have no bytes to hand to the memory path.
        if (fs::is_regular_file(c.path)) {
            // The same bytes from memory, the type recognised from the content.
            const Bytes bytes = ReadFileBytes(c.path);
            TestSprite m;
            // Loading the same bytes from memory must give the same result as loading the file.
            EXPECT_EQ(m.m.LoadFromMemory(m, bytes.data(), uint32_t(bytes.size()), image_type::Unknown), c.result);
        }
    }
    ExpectUntouched(Missing("missing.png"), nullptr);
}

// A JPEG whose segment runs past the end of the file once kept the load from
// ever returning. Every way in refuses it at once and changes nothing: the
// sprite from a file and from memory, the emitter's Setup, and the image
// embedded in a .pmf file (whose settings still load). A well-formed JPEG
// still loads through the same paths.
TEST_F(BadInputTest, JpegWithASegmentPastTheEndIsRefusedAtOnce) {
    // An 8 x 8 grey JPEG; two of the failing rows are this file cut to 90 and 84 bytes.
    const Bytes good = GreyJpeg8x8();
    const struct Case {
        const char* what;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"well-formed 8 x 8 JPEG", good, true},
        {"the ten bytes that hung the decoder", JpegSegmentPastTheEnd(), false},
        {"cut off inside its first Huffman table", Head(good, 90), false},
        {"cut off after the frame, before any scan", Head(good, 84), false},
    };
    const Bytes before = EncodePng(4, 4, Solid({9, 9, 9}));
    const std::string beforePath = Write("before.png", before);
    const std::string beforePmf = Write("before.pmf", PmfBytes(PmfSettings{}, &before, int32_t(before.size())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("picture.jpg", c.bytes);
        // One clock covers all four load paths of a case. The total is printed, not asserted.
        const auto started = std::chrono::steady_clock::now();

        TestSprite fromFile;
        ASSERT_EQ(fromFile.m.LoadFromFile(fromFile, beforePath.c_str(), 0, 1), 1);
        const uint32_t spriteTexture = fromFile->texture;
        EXPECT_EQ(fromFile.m.LoadFromFile(fromFile, path.c_str(), 0, 1), c.loads ? 1 : 0);
        EXPECT_EQ(fromFile->width, c.loads ? 8.0f : 4.0f);
        if (!c.loads) {
            EXPECT_EQ(fromFile->texture, spriteTexture);
        }

        TestSprite fromMemory;
        ASSERT_EQ(fromMemory.m.LoadFromFile(fromMemory, beforePath.c_str(), 0, 1), 1);
        const uint32_t memoryTexture = fromMemory->texture;
        // Loaded with the type found from the content and again with the JPEG type given; a
        // failing row must keep the 4 x 4 picture through both.
        for (const int32_t type : {image_type::Unknown, image_type::Jpeg}) {
            EXPECT_EQ(fromMemory.m.LoadFromMemory(fromMemory, c.bytes.data(), uint32_t(c.bytes.size()), type),
                      c.loads ? 1 : 0)
                << "type id " << type;
            EXPECT_EQ(fromMemory->width, c.loads ? 8.0f : 4.0f);
            if (!c.loads) {
                EXPECT_EQ(fromMemory->texture, memoryTexture);
            }
        }

        EmitterPtr setUp = NewEmitter();
        // Setup gets the PNG first, so the texture it holds before the JPEG is known. Setup's
        // return value is not checked.
        setUp->methods->Setup(setUp.get(), beforePath.c_str(), 1, 1.0f, 1, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
        const uint32_t setUpTexture = setUp->texture;
        setUp->methods->Setup(setUp.get(), path.c_str(), 1, 1.0f, 1, 0, 0, 0, 0, 0.0f, 0.0f, 10.0f, 1.0f);
        EXPECT_EQ(setUp->textureWidth, c.loads ? 8.0f : 4.0f);
        if (!c.loads) {
            EXPECT_EQ(setUp->texture, setUpTexture);
        }

        // The JPEG bytes, good or bad, become the embedded image of a file with FileSettings. The
        // settings must load even when the image does not.
        const std::string pmf = Write("picture.pmf", PmfBytes(FileSettings(), &c.bytes, int32_t(c.bytes.size())));
        EmitterPtr loaded = NewEmitter();
        ASSERT_EQ(loaded->methods->LoadFromFile(loaded.get(), beforePmf.c_str()), 1);
        const uint32_t pmfTexture = loaded->texture;
        EXPECT_EQ(loaded->methods->LoadFromFile(loaded.get(), pmf.c_str()), 1) << "the settings load";
        ExpectSameSettings(*loaded, FileSettings());
        EXPECT_EQ(loaded->textureWidth, c.loads ? 8.0f : 4.0f);
        if (!c.loads) {
            EXPECT_EQ(loaded->texture, pmfTexture);
        }

        const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s: every load returned after %.3f s in all\n", c.what, took);
    }
}

}  // namespace
}  // namespace velmor::test

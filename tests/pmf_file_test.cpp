// The .pmf reader and writer: the byte layout, the magic line and its line
// ends, short files, untrusted image lengths, and files left as they were.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <climits>
#include <cstring>
#include <filesystem>

#include "particles/emitter_file.h"
#include "support/image_files.h"
#include "support/particles.h"
#include "support/scratch_dir.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;

PmfSettings SampleSettings() {
    PmfSettings s;
    s.red = 0.2f;
    s.green = 0.4f;
    s.blue = 0.6f;
    s.zoom = 1.5f;
    s.blendMode = 1;
    s.angle = 90;
    s.angleRange = 45;
    s.speed = 2.5f;
    s.gravity = -0.05f;
    s.emitTime = 20;
    s.life = 0.75f;
    return s;
}

std::vector<uint8_t> Filler(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

// Little-endian 32-bit value at `offset`.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    // Builds the value byte by byte, so the result does not depend on the host's byte order;
    // `offset + 3` must lie inside `bytes`.
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}
// Copies the word's bits into a float with memcpy, so a float read back compares exactly with the
// float that was written.
float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    const uint32_t word = WordAt(bytes, offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}
// Bytes FF FF FF FF read as -1, which lets the negative length cases be checked.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) { return int32_t(WordAt(bytes, offset)); }

// Settings decoded by hand from a file image whose magic line ends at
// `lineEnd` bytes, the 1/0 pair following it.
PmfSettings DecodeByHand(const std::vector<uint8_t>& bytes, size_t lineEnd) {
    // With the written magic line "pmf" CR LF, `lineEnd` is 5 and `base` is 7, the offset of red
    // in a written file.
    const size_t base = lineEnd + 2;  // colour red
    PmfSettings s;
    s.red = FloatAt(bytes, base);
    s.green = FloatAt(bytes, base + 4);
    s.blue = FloatAt(bytes, base + 8);
    s.zoom = FloatAt(bytes, base + 12);
    // Read through int8_t so 0xFF becomes -1, as the reader widens it. Every field after this
    // single byte sits at an odd offset.
    s.blendMode = int8_t(bytes[base + 16]);
    s.angle = IntAt(bytes, base + 17);
    s.angleRange = IntAt(bytes, base + 21);
    s.speed = FloatAt(bytes, base + 25);
    s.gravity = FloatAt(bytes, base + 29);
    s.emitTime = IntAt(bytes, base + 33);
    s.life = FloatAt(bytes, base + 37);
    return s;
}

// Each test gets its own scratch folder. WrittenBytes always writes "written.pmf", so a test can
// reopen that file by name. ReadBytes reuses "read.pmf", overwriting it on each call.
class PmfFileTest : public testing::Test {
protected:
    // Writes the sample settings with `image` and returns the file's bytes.
    std::vector<uint8_t> WrittenBytes(const std::vector<uint8_t>* image) {
        const std::string path = dir.File("written.pmf");
        // EXPECT, because ASSERT cannot stop a function that returns a value; after a failed write
        // the test still reads whatever the path holds.
        EXPECT_TRUE(WritePmfFile(path.c_str(), SampleSettings(), image));
        return ReadFileBytes(path);
    }
    PmfReadResult ReadBytes(const std::vector<uint8_t>& bytes, PmfContents& out) {
        const std::string path = dir.File("read.pmf");
        WriteFile(path, bytes);
        return ReadPmfFile(path.c_str(), out);
    }

    ScratchDir dir;
};

TEST_F(PmfFileTest, WriterPutsEveryFieldAtItsOffset) {
    const auto image = Filler(1000, 3);
    const auto file = WrittenBytes(&image);
    // 52 bytes of header and length field, plus the 1000-byte image.
    ASSERT_EQ(file.size(), 1052u);
    const std::vector<uint8_t> head(file.begin(), file.begin() + 7);
    // The magic "pmf" with CR LF, then the bytes 1 and 0.
    EXPECT_EQ(head, (std::vector<uint8_t>{'p', 'm', 'f', 13, 10, 1, 0}));
    const PmfSettings s = SampleSettings();
    EXPECT_EQ(FloatAt(file, 7), s.red);
    EXPECT_EQ(FloatAt(file, 11), s.green);
    EXPECT_EQ(FloatAt(file, 15), s.blue);
    EXPECT_EQ(FloatAt(file, 19), s.zoom);
    // blendMode 1 is stored as one byte, which moves angle to offset 24.
    EXPECT_EQ(file[23], 1);
    EXPECT_EQ(IntAt(file, 24), s.angle);
    EXPECT_EQ(IntAt(file, 28), s.angleRange);
    EXPECT_EQ(FloatAt(file, 32), s.speed);
    EXPECT_EQ(FloatAt(file, 36), s.gravity);
    EXPECT_EQ(IntAt(file, 40), s.emitTime);
    EXPECT_EQ(FloatAt(file, 44), s.life);
    // The image length precedes the image at 52, so 1000 + 52 gives the size checked above.
    EXPECT_EQ(IntAt(file, 48), 1000);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 52));
}

TEST_F(PmfFileTest, RoundTripIsByteForByte) {
    const auto image = Filler(1000, 9);
    const auto first = WrittenBytes(&image);
    PmfContents read;
    // Reads the file that WrittenBytes just left in the scratch folder.
    ASSERT_EQ(ReadPmfFile(dir.File("written.pmf").c_str(), read), PmfRead);
    ExpectSameSettings(read.settings, SampleSettings());
    EXPECT_EQ(read.image, image);

    const std::string again = dir.File("again.pmf");
    ASSERT_TRUE(WritePmfFile(again.c_str(), read.settings, &read.image));
    // Writing back what was read must give identical bytes, float bits included.
    EXPECT_EQ(ReadFileBytes(again), first);
}

TEST_F(PmfFileTest, FileWithoutImageIs48BytesAndReadsEverySetting) {
    const auto file = WrittenBytes(nullptr);
    EXPECT_EQ(file.size(), 48u);
    PmfContents read;
    // A stale image, to show that reading a file with no length field empties it.
    read.image = {1, 2, 3};
    ASSERT_EQ(ReadPmfFile(dir.File("written.pmf").c_str(), read), PmfRead);
    ExpectSameSettings(read.settings, SampleSettings());
    EXPECT_TRUE(read.image.empty());
}

TEST_F(PmfFileTest, EmptyImageWritesLengthZero) {
    const std::vector<uint8_t> empty;
    const auto file = WrittenBytes(&empty);
    // A non-null but empty image still gets its 4-byte length field: 52 bytes, against 48 for a
    // null image.
    ASSERT_EQ(file.size(), 52u);
    EXPECT_EQ(IntAt(file, 48), 0);
}

TEST_F(PmfFileTest, WriterReplacesALongerFile) {
    const std::string path = dir.File("written.pmf");
    // A 5000-byte file already holds the path; a 48-byte result shows the old tail is not kept.
    WriteFile(path, Filler(5000, 1));
    EXPECT_EQ(WrittenBytes(nullptr).size(), 48u);
}

TEST_F(PmfFileTest, WriterReportsAFileItCannotCreate) {
    const std::string path = dir.File("no such folder/x.pmf");
    EXPECT_FALSE(WritePmfFile(path.c_str(), SampleSettings(), nullptr));
    // A failed write must leave no file at the path.
    EXPECT_FALSE(fs::exists(path));
}

// The file is replaced in one step: no half-written file and no leftover
// temporary beside it, the old file's permissions kept, a folder of that name
// left alone.
TEST_F(PmfFileTest, WriterReplacesInOneStep) {
    const std::string path = dir.File("kept.pmf");
    WriteFile(path, Filler(300, 2));
#ifndef _WIN32
    ::chmod(path.c_str(), 0640);
#endif
    const auto image = Filler(20, 9);
    ASSERT_TRUE(WritePmfFile(path.c_str(), SampleSettings(), &image));
    // Only the target is in the folder, so no temporary file is left beside it.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.pmf"});
    // 52 header bytes plus the 20-byte image; the old 300 bytes are gone.
    EXPECT_EQ(ReadFileBytes(path).size(), 52u + 20u);
#ifndef _WIN32  // Windows files carry no owner, group and other modes
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
#endif

    const std::string folder = dir.File("folder.pmf");
    fs::create_directory(folder);
    // Writing onto a directory's path fails, and the directory survives with nothing added beside
    // it.
    EXPECT_FALSE(WritePmfFile(folder.c_str(), SampleSettings(), &image));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"folder.pmf", "kept.pmf"}));
}

// Every line end the reader accepts; with a one-byte end every later field
// sits one byte earlier than in a written file.
TEST_F(PmfFileTest, MagicLineEndsAtAnyLineEnd) {
    const auto image = Filler(10, 5);
    const auto written = WrittenBytes(&image);
    const struct {
        const char* name;
        std::vector<uint8_t> lineEnd;
    } cases[] = {{"CR LF", {13, 10}}, {"LF", {10}}, {"CR", {13}}, {"zero byte", {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = {'p', 'm', 'f'};
        bytes.insert(bytes.end(), c.lineEnd.begin(), c.lineEnd.end());
        // Skips the 5 bytes "pmf" CR LF and appends from the 1/0 pair. With a one-byte end, red
        // moves from offset 7 to 6.
        bytes.insert(bytes.end(), written.begin() + 5, written.end());
        PmfContents read;
        ASSERT_EQ(ReadBytes(bytes, read), PmfRead);
        ExpectSameSettings(read.settings, SampleSettings());
        EXPECT_EQ(read.image, image);
    }
}

TEST_F(PmfFileTest, OtherFirstLinesAreNotEmitterFiles) {
    const auto written = WrittenBytes(nullptr);
    // Keeps the CR LF and everything after it, so each candidate becomes the whole first line.
    const std::vector<uint8_t> tail(written.begin() + 3, written.end());
    for (const std::string first : {"PMF", "Pmf", "pm", "pmfx", "pmf ", " pmf", "", "xpmf"}) {
        SCOPED_TRACE("first line \"" + first + "\"");
        std::vector<uint8_t> bytes(first.begin(), first.end());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        PmfContents read;
        // Sentinel values show that a rejected file leaves `out` untouched.
        read.settings.angle = 12345;
        read.image = {7};
        EXPECT_EQ(ReadBytes(bytes, read), PmfNotEmitterFile);
        EXPECT_EQ(read.settings.angle, 12345);
        EXPECT_EQ(read.image, std::vector<uint8_t>{7});
    }
    PmfContents read;
    EXPECT_EQ(ReadBytes({}, read), PmfNotEmitterFile) << "an empty file";
    // The magic counts only on the first line, even after a blank one.
    EXPECT_EQ(ReadBytes({'\r', '\n', 'p', 'm', 'f'}, read), PmfNotEmitterFile) << "magic on the second line";
}

TEST_F(PmfFileTest, MissingFileOrFolderCannotBeOpenedAndNothingIsCreated) {
    PmfContents read;
    const std::string missing = dir.File("missing.pmf");
    EXPECT_EQ(ReadPmfFile(missing.c_str(), read), PmfCannotOpen);
    EXPECT_FALSE(fs::exists(missing));
    // A directory path cannot be opened as a file.
    EXPECT_EQ(ReadPmfFile(dir.Path().string().c_str(), read), PmfCannotOpen);
    EXPECT_EQ(ReadPmfFile(nullptr, read), PmfCannotOpen);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(PmfFileTest, ReadingLeavesTheFileAsItWasAndReadsReadOnlyFiles) {
    const auto image = Filler(100, 2);
    const auto before = WrittenBytes(&image);
    const std::string path = dir.File("written.pmf");
    // Making the file read-only shows the reader opens it without write access.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Modification times to the file system's own resolution (nanoseconds on
    // Linux, 100 ns on Windows).
    const fs::file_time_type modifiedBefore = fs::last_write_time(path);
    PmfContents read;
    ASSERT_EQ(ReadPmfFile(path.c_str(), read), PmfRead);
    EXPECT_EQ(read.image, image);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(fs::last_write_time(path), modifiedBefore);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"written.pmf"});
}

// A file cut at every possible length: what is present is read, every missing
// byte reads as 0 (so a value cut in the middle keeps its first bytes).
TEST_F(PmfFileTest, ShortFilesReadMissingBytesAsZero) {
    const auto image = Filler(20, 4);
    const auto full = WrittenBytes(&image);
    // Starts at 3, the bare "pmf" with no line end. A file cut at 9 keeps red's first two bytes,
    // offsets 7 and 8, and reads 9 and 10 as zero.
    for (size_t length = 3; length <= full.size(); ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        // The iterator offset needs a signed type, hence long().
        const std::vector<uint8_t> cut(full.begin(), full.begin() + long(length));
        std::vector<uint8_t> padded = cut;
        padded.resize(full.size(), 0);
        PmfContents read;
        read.image = {9, 9};
        ASSERT_EQ(ReadBytes(cut, read), PmfRead);
        ExpectSameSettings(read.settings, DecodeByHand(padded, 5));
        // Cuts at or before 52 expect no image. A cut at 50 leaves the length's first two bytes,
        // which claim 20 image bytes, yet none are present. A cut at 60 expects image bytes 52 to
        // 59.
        const std::vector<uint8_t> expectedImage(full.begin() + long(std::min<size_t>(length, 52)),
                                                 full.begin() + long(length));
        EXPECT_EQ(read.image, expectedImage);
    }
}

// The length field asks for more than the file holds: what is there is read,
// and no buffer of the asked size is ever reserved.
TEST_F(PmfFileTest, ImageLengthBeyondTheFileReadsWhatIsThere) {
    const auto image = Filler(10, 6);
    // 11 is one more byte than the file holds; INT32_MAX is the largest value the field can claim.
    for (int32_t claimed : {11, 1000000, INT32_MAX}) {
        SCOPED_TRACE("claimed " + std::to_string(claimed));
        auto bytes = WrittenBytes(&image);
        // Overwrites offsets 48 to 51 with `claimed` in little-endian order.
        for (int i = 0; i < 4; ++i) bytes[48 + i] = uint8_t(uint32_t(claimed) >> (8 * i));
        PmfContents read;
        ASSERT_EQ(ReadBytes(bytes, read), PmfRead);
        EXPECT_EQ(read.image, image);
        // A capacity under 1000 shows the reader did not reserve the claimed size in advance.
        EXPECT_LT(read.image.capacity(), 1000u);
    }
}

TEST_F(PmfFileTest, ImageLengthZeroOrNegativeMeansNoImage) {
    const auto image = Filler(10, 6);
    // INT32_MIN is the most negative value the field can hold.
    for (int32_t claimed : {0, -1, -10, INT32_MIN}) {
        SCOPED_TRACE("claimed " + std::to_string(claimed));
        auto bytes = WrittenBytes(&image);
        for (int i = 0; i < 4; ++i) bytes[48 + i] = uint8_t(uint32_t(claimed) >> (8 * i));
        PmfContents read;
        ASSERT_EQ(ReadBytes(bytes, read), PmfRead);
        EXPECT_TRUE(read.image.empty());
    }
}

TEST_F(PmfFileTest, BlendByteIsWidenedAsSigned) {
    const struct {
        uint8_t byte;
        int expected;
    } cases[] = {{0x00, 0}, {0x01, 1}, {0x7F, 127}, {0x80, -128}, {0xFF, -1}};
    for (const auto& c : cases) {
        auto bytes = WrittenBytes(nullptr);
        // Offset 23 is the blend byte in a file written with the CR LF magic.
        bytes[23] = c.byte;
        PmfContents read;
        ASSERT_EQ(ReadBytes(bytes, read), PmfRead);
        EXPECT_EQ(int(read.settings.blendMode), c.expected) << "byte " << int(c.byte);
    }
}

}  // namespace
}  // namespace velmor::test

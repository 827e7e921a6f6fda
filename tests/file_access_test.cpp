// The formats library's plain file helpers: reading a whole file never
// creates anything and never waits on a named pipe; private scratch files
// get names of their own and owner-only permissions; plain writes report
// what they cannot do.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "formats/file_access.h"
#include "support/scratch_dir.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using formats::Bytes;
using formats::FileRead;

TEST(FileAccessTest, ReadWholeFileTellsMissingFromUnreadable) {
    ScratchDir dir;
    const Bytes content = {'a', 0, 'b', 0xFF};
    ASSERT_TRUE(formats::WriteFileBytes(dir.File("plain.bin"), content));
    Bytes big(200000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 31);
    ASSERT_TRUE(formats::WriteFileBytes(dir.File("big.bin"), big));
    ASSERT_TRUE(formats::WriteFileBytes(dir.File("empty.bin"), {}));
    fs::create_directory(dir.File("folder"));

    struct Case {
        const char* name;
        FileRead result;
        const Bytes* bytes;
    };
    std::vector<Case> cases = {
        {"plain.bin", FileRead::Read, &content},  {"big.bin", FileRead::Read, &big},
        {"empty.bin", FileRead::Read, nullptr},   {"absent.bin", FileRead::Missing, nullptr},
        {"folder", FileRead::Unreadable, nullptr},
    };
    std::vector<std::string> entries = {"big.bin", "empty.bin", "folder", "plain.bin"};
#ifndef _WIN32
    // A FIFO would block whoever opens it for reading. Windows has no named
    // pipes in its file system.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    cases.push_back({"pipe", FileRead::Unreadable, nullptr});
    entries = {"big.bin", "empty.bin", "folder", "pipe", "plain.bin"};
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = {9, 9};
        EXPECT_EQ(formats::ReadWholeFile(dir.File(c.name), bytes), c.result);
        EXPECT_EQ(bytes, c.bytes ? *c.bytes : Bytes());
    }
    EXPECT_EQ(dir.Entries(), entries) << "reading created nothing";
}

TEST(FileAccessTest, PrivateFilesAreNewEmptyAndTheOwnersAlone) {
    ScratchDir dir;
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        const std::optional<std::string> name = formats::CreatePrivateFile(dir.Path(), "velpe-texture-", ".dat");
        ASSERT_TRUE(name.has_value());
        const fs::path path(*name);
        EXPECT_EQ(path.parent_path(), dir.Path());
        EXPECT_TRUE(path.filename().string().starts_with("velpe-texture-"));
        EXPECT_EQ(path.extension(), ".dat");
        EXPECT_EQ(fs::file_size(path), 0u);
#ifndef _WIN32  // Windows files carry no owner, group and other modes
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), 50u);
    EXPECT_FALSE(formats::CreatePrivateFile(dir.Path() / "no such folder", "x", ".dat").has_value());
}

TEST(FileAccessTest, PlainWritesReplaceAndReportFailure) {
    ScratchDir dir;
    ASSERT_TRUE(formats::WriteFileBytes(dir.File("f"), Bytes(100, 1)));
    ASSERT_TRUE(formats::WriteFileBytes(dir.File("f"), {2, 3}));
    Bytes bytes;
    ASSERT_EQ(formats::ReadWholeFile(dir.File("f"), bytes), FileRead::Read);
    EXPECT_EQ(bytes, (Bytes{2, 3}));
    EXPECT_FALSE(formats::WriteFileBytes(dir.File("missing folder/f"), {1}));
    EXPECT_FALSE(formats::WriteFileBytes(dir.Path().string(), {1})) << "a folder";
    EXPECT_FALSE(formats::OpenForReading(dir.Path().string())) << "a folder does not open for reading";
    EXPECT_FALSE(formats::OpenForReading(dir.File("absent")));
    EXPECT_FALSE(fs::exists(dir.File("absent")));
}

}  // namespace
}  // namespace velmor::test

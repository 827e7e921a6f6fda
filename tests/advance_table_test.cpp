// The bitmap-font description file: one whole number per line, line i for
// character code i, low 8 bits read as a signed byte. Also the number reader
// it shares with the material files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "formats/text_file.h"
#include "support/temp_files.h"
#include "text/font_description.h"

namespace velmor::test {
namespace {

using formats::AdvanceTableSize;
using formats::ReadInteger;

TEST(ReadIntegerTest, NumberForms) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"20", 20},
        {"  \t 7", 7},
        {"+12", 12},
        {"-56", -56},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"%101", 5},
        {"-%11", -3},
        {"12abc", 12},   // stops at the first other character
        {"$1G", 1},
        {"%102", 2},     // 2 is not a binary digit
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"$", 0},
        {"%", 0},
        {"-", 0},
        {"$-10", 0},     // the sign comes before the prefix
        {"+-1", 0},
        {"1 2", 1},
        {"\"5\"", 0},
        {"4294967295", -1},      // wraps to the low 32 bits
        {"4294967296", 0},
        {"$123456789", 0x23456789},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

class AdvanceTableTest : public testing::Test {
protected:
    // The table sits between two guards, so a write past either end shows.
    struct Guarded {
        uint8_t before[64];
        int8_t advances[AdvanceTableSize];
        uint8_t after[64];
    };

    void SetUp() override {
        std::memset(&table, 0x5A, sizeof table);
    }

    void ExpectGuardsIntact() {
        for (uint8_t b : table.before) ASSERT_EQ(b, 0x5A);
        for (uint8_t b : table.after) ASSERT_EQ(b, 0x5A);
    }

    TempDirectory dir;
    Guarded table;
};

TEST_F(AdvanceTableTest, LineIGivesTheAdvanceOfCodeIAsASignedByte) {
    std::string text;
    for (int i = 0; i < 65; ++i) text += "0\r\n";
    text += "20\r\n";     // 'A'
    text += "255\r\n";    // 'B': -1
    text += "200\r\n";    // 'C': -56
    text += "256\r\n";    // 'D': 0
    text += "-1\r\n";     // 'E'
    text += "$7f\r\n";    // 'F'
    text += "  %1010\r\n";  // 'G'
    text += "-129\r\n";   // 'H': low byte 0x7F
    ASSERT_TRUE(ReadAdvanceTable(dir.Write("font.inf", text).c_str(), table.advances));
    const int8_t expected[] = {20, -1, -56, 0, -1, 127, 10, 127};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(table.advances['A' + i], expected[i]) << char('A' + i);
    // Codes past the last line get 0.
    for (int code = 'A' + 8; code < AdvanceTableSize; ++code) ASSERT_EQ(table.advances[code], 0) << code;
    ExpectGuardsIntact();
}

TEST_F(AdvanceTableTest, EveryLineEndCountsOnce) {
    // LF, CR, CR LF and a zero byte each end one line; a last line without an
    // end still counts, and a final line end adds no empty line.
    static const char raw[] = "1\n2\r3\r\n4\0" "5\r\n\r\n7\n8";
    const std::string text(raw, sizeof raw - 1);
    ASSERT_TRUE(ReadAdvanceTable(dir.Write("ends.inf", text).c_str(), table.advances));
    const int8_t expected[] = {1, 2, 3, 4, 5, 0, 7, 8, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(table.advances[i], expected[i]) << "line " << i;

    ASSERT_TRUE(ReadAdvanceTable(dir.Write("final.inf", "9\n").c_str(), table.advances));
    EXPECT_EQ(table.advances[0], 9);
    EXPECT_EQ(table.advances[1], 0);
}

TEST_F(AdvanceTableTest, LinesPastTheTableAreIgnored) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += std::to_string(i % 100) + "\n";
    // A very long line among them is just one more number.
    text.insert(0, std::string(100000, ' ') + "42 and a very long tail" + std::string(100000, 'x') + "\n");
    ASSERT_TRUE(ReadAdvanceTable(dir.Write("long.inf", text).c_str(), table.advances));
    EXPECT_EQ(table.advances[0], 42);
    EXPECT_EQ(table.advances[1], 0);
    EXPECT_EQ(table.advances[255], 54);  // line 255 holds 254 % 100
    ExpectGuardsIntact();
}

TEST_F(AdvanceTableTest, MissingFileGivesZerosAndIsNotCreated) {
    const std::string missing = dir.PathOf("absent.inf");
    EXPECT_FALSE(ReadAdvanceTable(missing.c_str(), table.advances));
    for (int8_t advance : table.advances) ASSERT_EQ(advance, 0);
    EXPECT_FALSE(std::filesystem::exists(missing));
    ExpectGuardsIntact();

    // An empty file is a table of zeros too.
    std::memset(table.advances, 3, sizeof table.advances);
    EXPECT_TRUE(ReadAdvanceTable(dir.Write("empty.inf", "").c_str(), table.advances));
    for (int8_t advance : table.advances) ASSERT_EQ(advance, 0);
}

TEST_F(AdvanceTableTest, BackslashNamesAreAccepted) {
    dir.Write("Data/font.inf", "5\n");
    const std::string name = (dir.Path() / "Data").string() + "\\font.inf";
    ASSERT_TRUE(ReadAdvanceTable(name.c_str(), table.advances));
    EXPECT_EQ(table.advances[0], 5);
}

}  // namespace
}  // namespace velmor::test

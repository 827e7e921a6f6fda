// The example programs' reader of the bitmap font's description file reads
// every file as the engine-side model of the format does: the same advances
// for each notation, line end and length, and nothing for a missing file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/temp_files.h"
#include "text/font_description.h"

extern "C" {
#include "font_inf.h"
}

namespace velmor::test {
namespace {

// Each case is written to the same file and read twice: ReadAdvanceTable, the engine-side model,
// builds the expected table, and ReadFontInf must match it entry for entry.
TEST(FontInfTest, TheExamplesReadWhatTheFormatSays) {
    std::string many;
    // There are 300 lines cycling through -60 to 59, so the file holds more lines than the 256
    // table entries.
    for (int i = 0; i < 300; ++i) many += std::to_string(i % 120 - 60) + "\n";
    // The literal is split after the zero so that the 6 is not taken into an octal escape.
    // Dropping one from sizeof removes only the terminating null, not the embedded one.
    static const char withZero[] = "5\0" "6\r7";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"decimal with CR LF", "20\r\n12\r\n-1\r\n"},
        {"dollar and percent forms", "$1F\n$ff\n-$10\n%101\n-%11\n  \t%1010\n"},
        {"signs, stops and junk", "+12\n12abc\n$1G\n%102\n3.9\nabc\n\n-\n$-10\n+-1\n\"5\"\n"},
        {"wrapping to the low byte", "255\n256\n-129\n4294967295\n999999999999999999999\n"},
        {"every line end", std::string(withZero, sizeof withZero - 1) + "\n\r\n8"},
        {"more than 256 lines", many},
        {"a very long line", std::string(5000, ' ') + "42" + std::string(5000, 'x') + "\n7\n"},
        {"empty", ""},
    };
    TempDirectory dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("font.inf", c.text);
        int8_t expected[formats::AdvanceTableSize];
        ASSERT_TRUE(ReadAdvanceTable(path.c_str(), expected));
        int8_t read[256];
        // The 0x55 fill makes any entry the reader leaves unwritten show up as a mismatch instead
        // of passing by chance.
        std::memset(read, 0x55, sizeof read);
        EXPECT_EQ(ReadFontInf(path.c_str(), read), 1);
        for (int code = 0; code < 256; ++code) EXPECT_EQ(read[code], expected[code]) << "code " << code;
    }
}

TEST(FontInfTest, BackslashNamesAndMissingFiles) {
    TempDirectory dir;
    dir.Write("Data/font.inf", "$10\n");
    int8_t read[256];
    // A backslash before the file name still opens the file.
    EXPECT_EQ(ReadFontInf(((dir.Path() / "Data").string() + "\\font.inf").c_str(), read), 1);
    // In the dollar notation, $10 is hexadecimal, so it gives 16.
    EXPECT_EQ(read[0], 16);

    std::memset(read, 0x55, sizeof read);
    // A missing file returns 0 and zeroes every one of the 256 entries, overwriting the 0x55 fill.
    EXPECT_EQ(ReadFontInf(dir.PathOf("absent.inf").c_str(), read), 0);
    for (int code = 0; code < 256; ++code) ASSERT_EQ(read[code], 0) << "code " << code;
}

}  // namespace
}  // namespace velmor::test

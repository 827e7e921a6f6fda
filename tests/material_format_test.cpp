// The material format's float notation read without the C library: the same
// values strtod gives in the "C" locale for decimal text, whatever comes
// after the number; and what is no number here.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "formats/material_format.h"

namespace velmor::test {
namespace {

using formats::ReadFloat;

// What the material reader read before: strtod in the "C" locale, narrowed
// to float with the same clamping.
float StrtodReading(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (value > 3.40282346638528859812e+38) return std::numeric_limits<float>::infinity();
    if (value < -3.40282346638528859812e+38) return -std::numeric_limits<float>::infinity();
    return float(value);
}

uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class ReadFloatTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C"); }
};

TEST_F(ReadFloatTest, DecimalTextReadsAsStrtodReadsIt) {
    const char* const texts[] = {
        "0", "1", "-1", "+2.5", "0.25", ".5", "5.", "-.75", "1e-1", "1E3", "2.5e+2", "  \t\n\v\f\r3",
        "  +.25e1xyz", "1e", "1e+", "1e-x", "1.5e-x", "12abc", "3.9", "0.1", "0.3", "16777217",
        "1.00000005960464477539", "3.4028235e38", "3.4028236e38", "1e39", "-1e39", "1e308", "1.8e308",
        "1e400", "-1e400", "1e-45", "1e-46", "1e-320", "1e-400", "-1e-400", "-0", "-0.0e5",
        "0000000000000000000000000001.5", "0.000000000000000000000000000000000000000000001",
        "1e99999999999999999999", "1e-99999999999999999999", "123456789012345678901234567890",
        "9.999999999999999e22", "2.2250738585072011e-308", "4.9406564584124654e-324", "2.4703282292062328e-324",
        "", " ", "+", "-", ".", "-.", "e5", "+-1", "- 1", "\"1\"", "1 2", "1,5", "1e5.5",
    };
    for (const char* text : texts) {
        EXPECT_EQ(Bits(ReadFloat(text)), Bits(StrtodReading(text))) << '"' << text << "\" read " << ReadFloat(text);
    }
}

TEST_F(ReadFloatTest, ManyGeneratedDecimalsReadAsStrtodReadsThem) {
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (next(4) == 0) text += next(2) ? "-" : "+";
        const uint32_t digits = next(25);
        for (uint32_t d = 0; d < digits; ++d) text += char('0' + next(10));
        if (next(2)) {
            text += '.';
            const uint32_t fraction = next(25);
            for (uint32_t d = 0; d < fraction; ++d) text += char('0' + next(10));
        }
        if (next(2)) text += (next(2) ? "e" : "E") + std::string(next(2) ? "-" : "") + std::to_string(next(700));
        EXPECT_EQ(Bits(ReadFloat(text)), Bits(StrtodReading(text))) << '"' << text << '"';
        if (HasFailure()) break;
    }
}

// Only decimal notation is a number in a material file: what strtod would
// also take as hexadecimal, an infinity or a NaN reads as 0 here (or as the
// decimal digits in front), so no value can be a NaN.
TEST_F(ReadFloatTest, HexadecimalInfinityAndNanAreNoNumbers) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"0x10", 0.0f}, {"0X1p3", 0.0f}, {"-0x8", -0.0f}, {"inf", 0.0f}, {"-infinity", 0.0f}, {"INF", 0.0f},
        {"nan", 0.0f},  {"NaN(123)", 0.0f}, {"-nan", 0.0f}, {"1inf", 1.0f}, {"2nan", 2.0f},
    };
    for (const auto& c : cases) {
        const float value = ReadFloat(c.text);
        EXPECT_FALSE(std::isnan(value)) << c.text;
        EXPECT_EQ(Bits(value), Bits(c.value)) << c.text;
    }
    // Magnitudes beyond the float range are infinite, as before.
    EXPECT_EQ(ReadFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ReadFloat("-1e999"), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace velmor::test

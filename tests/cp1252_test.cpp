// The Windows-1252 table: every byte's code point, and its UTF-8 form as the
// window titles, message boxes and font names need it.
#include <gtest/gtest.h>

#include <string>

#include "formats/cp1252.h"

namespace velmor::test {
namespace {

using formats::Cp1252CodePoint;
using formats::Cp1252ToUtf8;

// The code point of a UTF-8 sequence of one character; 0 when it is not one.
char32_t DecodeOne(const std::string& utf8) {
    const auto byte = [&](size_t i) { return char32_t(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() == 1 && byte(0) < 0x80) return byte(0);
    if (utf8.size() == 2 && (byte(0) & 0xE0) == 0xC0 && (byte(1) & 0xC0) == 0x80)
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if (utf8.size() == 3 && (byte(0) & 0xF0) == 0xE0 && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80)
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return 0;
}

TEST(Cp1252Test, CodePointsOfTheHighBytes) {
    const struct {
        unsigned char byte;
        char32_t point;
    } cases[] = {
        {0x41, U'A'},    {0x7F, 0x7F},    {0x80, U'€'},    {0x81, 0x81},    {0x82, U'‚'},    {0x83, U'ƒ'},
        {0x85, U'…'},    {0x8A, U'Š'},    {0x8C, U'Œ'},    {0x8D, 0x8D},    {0x8E, U'Ž'},    {0x8F, 0x8F},
        {0x90, 0x90},    {0x91, U'‘'},    {0x93, U'“'},    {0x96, U'–'},    {0x97, U'—'},    {0x99, U'™'},
        {0x9D, 0x9D},    {0x9F, U'Ÿ'},    {0xA0, 0xA0},    {0xB2, U'²'},    {0xE9, U'é'},    {0xFF, U'ÿ'},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252CodePoint(c.byte), c.point) << int(c.byte);
}

TEST(Cp1252Test, EveryByteBecomesItsCodePointInUtf8) {
    for (int byte = 1; byte < 256; ++byte) {
        const char text[2] = {char(byte), 0};
        const std::string utf8 = Cp1252ToUtf8(text);
        EXPECT_EQ(DecodeOne(utf8), Cp1252CodePoint(static_cast<unsigned char>(byte))) << byte;
    }
    EXPECT_EQ(Cp1252ToUtf8("Gr\xF6\xDF" "e \x80" "5 x\xB2"), "Größe €5 x²");
    EXPECT_EQ(Cp1252ToUtf8(""), "");
    EXPECT_EQ(Cp1252ToUtf8(nullptr), "");
}

}  // namespace
}  // namespace velmor::test

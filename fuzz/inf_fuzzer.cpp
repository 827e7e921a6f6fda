// Bitmap-font description files (.inf) as the advance-table reader takes
// them, checked against a plain model of the format: lines end at LF, CR,
// CR LF or a zero byte; line i gives advance i as the low byte of its number.
#include <string>
#include <vector>

#include "formats/advance_table.h"
#include "fuzz_support.h"

namespace {

using velmor::fuzz::Require;

int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Only the low byte is kept, so the model may work modulo 256.
uint8_t LowByteOf(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    int radix = 10;
    if (i < line.size() && line[i] == '$') radix = 16, ++i;
    else if (i < line.size() && line[i] == '%') radix = 2, ++i;
    unsigned value = 0;
    for (; i < line.size() && Digit(line[i]) < radix; ++i) value = (value * radix + Digit(line[i])) & 0xFF;
    return uint8_t(negative ? 0u - value : value);
}

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\n' || c == '\0' || c == '\r') {
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmor::fuzz::StartLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace formats = velmor::formats;
    formats::TextFileReader reader(formats::UniqueFile(velmor::fuzz::OpenInput(data, size)));
    int8_t advances[formats::AdvanceTableSize];
    Require(formats::ReadAdvanceTable(reader, advances));
    const std::vector<std::string> lines = Lines(data, size);
    for (size_t code = 0; code < formats::AdvanceTableSize; ++code) {
        const uint8_t expected = code < lines.size() ? LowByteOf(lines[code]) : 0;
        Require(uint8_t(advances[code]) == expected);
    }
    return 0;
}

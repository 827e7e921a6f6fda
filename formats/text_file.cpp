/*
 * Reads the engine's text files line by line from the stream that TextFileReader owns, and parses
 * integer text in decimal, hexadecimal or binary. A reader without a stream is at its end and
 * gives empty lines.
 */
#include "formats/text_file.h"

namespace velmor::formats {

bool TextFileReader::AtEnd() {
    if (!file_) return true;
    // Peeks one byte and pushes it back, so the next ReadLine still sees it.
    const int c = std::getc(file_.get());
    if (c == EOF) return true;
    std::ungetc(c, file_.get());
    return false;
}

std::string TextFileReader::ReadLine() {
    std::string line;
    if (!file_) return line;
    std::FILE* file = file_.get();
    // A line ends at LF, CR, CR LF, a zero byte or end of file; the ending is consumed and not
    // stored.
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        if (c == '\n' || c == '\0') break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next != '\n' && next != EOF) std::ungetc(next, file);
            break;
        }
        line += char(c);
    }
    return line;
}

// Parsing stops at the first character that is not a digit of the radix: "$ff" gives 255, "-$10"
// gives -16, and "%102" stops at the '2' and gives 2.
int32_t ReadInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t radix = 10;
    if (i < text.size() && text[i] == '$') {
        radix = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        radix = 2;
        ++i;
    }
    // Unsigned arithmetic wraps, which keeps exactly the low 32 bits.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = uint32_t(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = uint32_t(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = uint32_t(c - 'A' + 10);
        } else {
            break;
        }
        if (digit >= radix) break;
        value = value * radix + digit;
    }
    // "-2147483648" accumulates 0x80000000, and wrapping negation keeps that value, so the result
    // is INT32_MIN.
    if (negative) value = 0u - value;
    return int32_t(value);
}

}  // namespace velmor::formats

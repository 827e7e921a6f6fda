// Reading the engine's small text data files (material files, bitmap-font
// descriptions): lines with any terminator, and whole numbers in the notation
// both formats share. Reading never creates or changes a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace velmor {

// Lines of a file opened for reading only. A line ends at LF, CR, CR LF or a
// zero byte; lines may be of any length and hold any other byte.
class TextFileReader {
public:
    // `name` as callers write it (backslashes accepted). A missing or
    // unreadable file reads as empty.
    explicit TextFileReader(const char* name);

    bool IsOpen() const { return file_ != nullptr; }
    // No more bytes: a final line without a terminator still counts as a line.
    bool AtEnd();
    // The next line without its terminator; empty at the end of the file.
    std::string ReadLine();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

// A whole number: spaces and tabs skipped, an optional '+' or '-', then
// decimal digits, or '$' and hexadecimal digits (either case), or '%' and
// binary digits; reading stops at the first other character. Text without
// digits gives 0. The value wraps to its low 32 bits.
int32_t ReadInteger(std::string_view text);

}  // namespace velmor

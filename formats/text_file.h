// The small text data files (material files, bitmap-font descriptions):
// lines with any terminator, and whole numbers in the notation both formats
// share. Reading never creates or changes a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/file_access.h"

namespace velmor::formats {

// Lines of a stream open for reading. A line ends at LF, CR, CR LF or a zero
// byte; lines may be of any length and hold any other byte.
class TextFileReader {
public:
    // Takes over a stream open for reading; null reads as an empty file that
    // is not open.
    explicit TextFileReader(UniqueFile file) : file_(std::move(file)) {}
    // Opens the native file name `path` for reading only (OpenForReading).
    explicit TextFileReader(const std::string& path) : file_(OpenForReading(path)) {}

    bool IsOpen() const { return file_ != nullptr; }
    // No more bytes: a final line without a terminator still counts as a line.
    bool AtEnd();
    // The next line without its terminator; empty at the end of the file.
    std::string ReadLine();

private:
    UniqueFile file_;
};

// A whole number: spaces and tabs skipped, an optional '+' or '-', then
// decimal digits, or '$' and hexadecimal digits (either case), or '%' and
// binary digits; reading stops at the first other character. Text without
// digits gives 0. The value wraps to its low 32 bits.
int32_t ReadInteger(std::string_view text);

}  // namespace velmor::formats

/*
 * The path overload opens a TextFileReader and passes it to the reader overload, which zeroes the
 * table before it checks the file.
 */
#include "formats/advance_table.h"

#include <algorithm>

namespace velmor::formats {

bool ReadAdvanceTable(TextFileReader& reader, int8_t (&advances)[AdvanceTableSize]) {
    std::fill(std::begin(advances), std::end(advances), int8_t(0));
    if (!reader.IsOpen()) return false;
    // AtEnd is tested before each line, so a last line without a terminator still fills its code.
    for (int code = 0; code < AdvanceTableSize && !reader.AtEnd(); ++code) {
        advances[code] = int8_t(uint8_t(uint32_t(ReadInteger(reader.ReadLine())) & 0xFFu));
    }
    return true;
}

bool ReadAdvanceTable(const std::string& path, int8_t (&advances)[AdvanceTableSize]) {
    TextFileReader reader(path);
    return ReadAdvanceTable(reader, advances);
}

}  // namespace velmor::formats

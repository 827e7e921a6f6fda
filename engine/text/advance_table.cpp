/*
 * Reads the .inf advances one line per code, zero-filling first so short or unopenable files leave
 * zeros.
 */
#include "text/advance_table.h"

#include <algorithm>

#include "text/text_file.h"

namespace velmor {

bool ReadAdvanceTable(const char* file, int8_t (&advances)[AdvanceTableSize]) {
    std::fill(std::begin(advances), std::end(advances), int8_t(0));
    TextFileReader reader(file);
    if (!reader.IsOpen()) return false;
    for (int code = 0; code < AdvanceTableSize && !reader.AtEnd(); ++code) {
        // Keeps the low byte as signed: 300 gives 44, 200 gives -56.
        advances[code] = int8_t(uint8_t(uint32_t(ReadInteger(reader.ReadLine())) & 0xFFu));
    }
    return true;
}

}  // namespace velmor

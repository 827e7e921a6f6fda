// The bitmap font's description file (.inf) under the name a caller writes
// ("Data\font.inf"). The engine's BitmapFont takes its advances as an array;
// this reader is the engine-side model of the file the example programs read
// themselves, used by the tests and the fuzzer. The notation is the formats
// library's.
#pragma once

#include <cstdint>

#include "formats/advance_table.h"

namespace velmor {

// formats::ReadAdvanceTable for a caller's name (backslashes accepted): all
// 256 advances filled, false (every advance 0) when the file cannot be
// opened; the file is never created.
bool ReadAdvanceTable(const char* name, int8_t (&advances)[formats::AdvanceTableSize]);

}  // namespace velmor

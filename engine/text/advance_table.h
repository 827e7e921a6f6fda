// The bitmap-font description file (".inf"): one advance per line, line i for
// character code i, as a BitmapFont's Load takes them.
#pragma once

#include <cstdint>

namespace velmor {

constexpr int AdvanceTableSize = 256;

// Fills all 256 advances: line i (from 0) of `file` gives advance i as the
// low 8 bits of its whole number, read as a signed byte; codes without a line
// get 0, and lines past the 256th are ignored. False (every advance 0) when
// the file cannot be opened; the file is never created.
bool ReadAdvanceTable(const char* file, int8_t (&advances)[AdvanceTableSize]);

}  // namespace velmor

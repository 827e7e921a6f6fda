// The bitmap-font description file (".inf"): one advance per line, line i for
// character code i, as a BitmapFont's Load takes them.
#pragma once

#include <cstdint>
#include <string>

#include "formats/text_file.h"

namespace velmor::formats {

constexpr int AdvanceTableSize = 256;

// Fills all 256 advances: line i (from 0) gives advance i as the low 8 bits
// of its whole number (ReadInteger), read as a signed byte; codes without a
// line get 0, and lines past the 256th are ignored. False (every advance 0)
// when the reader has no file open.
bool ReadAdvanceTable(TextFileReader& reader, int8_t (&advances)[AdvanceTableSize]);
// The same from the native file name `path`; the file is never created.
bool ReadAdvanceTable(const std::string& path, int8_t (&advances)[AdvanceTableSize]);

}  // namespace velmor::formats

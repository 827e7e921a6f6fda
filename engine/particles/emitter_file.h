// The emitter's .pmf file under the name a caller writes ("Data\smoke.pmf"),
// for ParticleEmitter::LoadFromFile and the tests. The layout is the formats
// library's; this module adds what the engine owns: the caller's names turned
// into native ones, and saving that replaces the file in one step.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/pmf_file.h"

namespace velmor {

// Reads without creating or changing anything; a null name cannot be opened.
formats::PmfReadResult ReadPmfFile(const char* name, formats::PmfContents& out);

// Writes the file through the platform's atomic replace: a save that fails
// leaves any previous file whole, and keeps its permissions. `image` null
// writes no image section (a 48-byte file). False when the file or its folder
// cannot be written.
bool WritePmfFile(const char* name, const formats::PmfSettings& settings, const std::vector<uint8_t>* image);

}  // namespace velmor

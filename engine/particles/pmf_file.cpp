#include "particles/pmf_file.h"

namespace velmor {

// Not built yet.
PmfReadResult ReadPmfFile(const char*, PmfContents&) { return PmfCannotOpen; }
bool WritePmfFile(const char*, const PmfSettings&, const std::vector<uint8_t>*) { return false; }

}  // namespace velmor

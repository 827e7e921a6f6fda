/*
 * Wraps the formats library's .pmf reader and encoder; a null name fails at once, reading goes
 * through the native path, and writing encodes first.
 */
#include "particles/emitter_file.h"

#include "platform/platform.h"

namespace velmor {

formats::PmfReadResult ReadPmfFile(const char* name, formats::PmfContents& out) {
    if (!name) return formats::PmfCannotOpen;
    return formats::ReadPmfFile(platform::NativePath(name), out);
}

bool WritePmfFile(const char* name, const formats::PmfSettings& settings, const std::vector<uint8_t>* image) {
    if (!name) return false;
    // When encoding fails there are no bytes, so nothing is written.
    const std::optional<formats::Bytes> bytes = formats::EncodePmf(settings, image);
    return bytes && platform::WriteFileAtomically(name, bytes->data(), bytes->size());
}

}  // namespace velmor

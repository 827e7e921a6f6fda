// The particle emitter file (.pmf): "pmf" CR LF, the bytes 1 and 0, the
// settings, then the embedded image file (its length N as int32, N bytes).
// All values little-endian. Written by the editor and the example-data
// generator, read by ParticleEmitter::LoadFromFile and the editor's Open.
//
// This module owns the layout: reading from a stream or a native file name,
// and encoding a complete file into bytes. Where the bytes go (a file replaced
// in one step, a plain file, memory) is the caller's choice.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "formats/byte_order.h"

namespace velmor::formats {

struct PmfSettings {
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    float zoom = 1.0f;
    int8_t blendMode = 1;
    int32_t angle = 0;
    int32_t angleRange = 360;
    float speed = 1.0f;
    float gravity = 0.0f;
    int32_t emitTime = 20;
    float life = 1.0f;
};

struct PmfContents {
    PmfSettings settings;
    // The embedded image file, byte for byte; empty when the file has none.
    std::vector<uint8_t> image;
};

enum PmfReadResult : int32_t { PmfRead = 1, PmfNotEmitterFile = -1, PmfCannotOpen = 0 };

// Reads from a stream open for reading, from its current position; the caller
// keeps and closes the stream. Missing trailing bytes read as 0; an image
// length larger than the bytes left reads what is there, and is never trusted
// for an allocation. `out` changes only on PmfRead.
PmfReadResult ReadPmf(std::FILE* file, PmfContents& out);
// The same from the file `path` (a native name), opened for reading only:
// a missing file stays missing, a read-only one reads normally.
PmfReadResult ReadPmfFile(const std::string& path, PmfContents& out);

// The complete file. `image` null gives no image section (48 bytes);
// otherwise its length and bytes follow. Nothing when the image is too long
// for its length field.
std::optional<Bytes> EncodePmf(const PmfSettings& settings, const std::vector<uint8_t>* image);

}  // namespace velmor::formats

// The particle emitter file (.pmf): "pmf" CR LF, the bytes 1 and 0, the
// settings, then the embedded image file (its length N as int32, N bytes).
// All values little-endian. Written by the editor and the example-data
// generator, read by ParticleEmitter::LoadFromFile and the editor's Open.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace velmor {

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

// Reads a .pmf file without creating or changing it. Missing trailing bytes
// read as 0; an image length larger than the bytes left reads what is there.
PmfReadResult ReadPmfFile(const char* path, PmfContents& out);
// The same from a stream already open for reading, from its current position;
// the caller keeps and closes the stream. `out` changes only on PmfRead.
PmfReadResult ReadPmf(std::FILE* file, PmfContents& out);

// Writes a .pmf file, replacing any file of that name. `image` null writes no
// image section (a 48-byte file); otherwise its length and bytes follow.
// False when the file cannot be created or written.
bool WritePmfFile(const char* path, const PmfSettings& settings, const std::vector<uint8_t>* image);

}  // namespace velmor

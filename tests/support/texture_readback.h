// What a texture holds: its level-0 size, format and texels as OpenGL keeps
// them, read in the current context.
#pragma once

#include <cstdint>
#include <vector>

#include "support/pixels.h"

namespace velmor::test {

struct TextureLevel {
    int width = 0, height = 0;
    int alphaBits = 0;
    int minFilter = 0, magFilter = 0;
};
TextureLevel DescribeTexture(uint32_t name);

// Level 0 as RGBA bytes, rows bottom-up as uploaded.
std::vector<uint8_t> ReadTexture(uint32_t name);
// One texel of level 0 (`width` is the level's width).
Rgba TexelAt(const std::vector<uint8_t>& texels, int width, int x, int y);

}  // namespace velmor::test

// The quality switch shared by sprites and particle emitters: 1 samples
// linearly, every other value takes the nearest texel.
#pragma once

#include <cstdint>

namespace velmor {

// Binds `texture` and sets both its minifying and magnifying filter.
void SetTextureFilter(uint32_t texture, int32_t quality);

}  // namespace velmor

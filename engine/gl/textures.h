// Texture names as the engine creates them and the quality switch shared by
// sprites and particle emitters. Uploading pixels stays with the callers,
// which know their images; deleting a name stays with the objects that own it.
#pragma once

#include <cstdint>

namespace velmor {

// Generates a texture name, binds it to GL_TEXTURE_2D and gives it linear
// minifying and magnifying filters, the state every engine texture starts in.
uint32_t CreateLinearTexture();

// Binds `texture` and sets both of its filters: quality 1 samples linearly,
// every other value takes the nearest texel.
void SetTextureFilter(uint32_t texture, int32_t quality);

}  // namespace velmor

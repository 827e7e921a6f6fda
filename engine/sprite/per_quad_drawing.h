// Draw and DrawFrame in their plain form: the unit quad under a modelview
// transform and a texture matrix of the sprite's own, pushed and popped for
// every draw. Not in the method table; the drawing tests compare the slots'
// frames with it and the benchmark measures the slots against it.
#pragma once

#include <cstdint>

#include "sprite/sprite.h"

namespace velmor {

int32_t SpriteDrawPerQuad(Sprite* self, int32_t x, int32_t y);
int32_t SpriteDrawFramePerQuad(Sprite* self, int32_t x, int32_t y, int32_t column, int32_t row);

}  // namespace velmor

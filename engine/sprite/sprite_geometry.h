// What both drawing forms of a sprite share: the record fields a draw
// writes, and the texture-space ratio.
#pragma once

#include <cstdint>

#include "sprite/sprite.h"

namespace velmor {

// A sprite has no position of its own between draws: each draw stores where
// it drew (and DrawFrame which cell), for the getters and the collision tests.
inline void RememberDraw(Sprite* self, int32_t x, int32_t y) {
    self->x = float(x);
    self->y = float(y);
}

inline void RememberFrameDraw(Sprite* self, int32_t x, int32_t y, int32_t column, int32_t row) {
    self->frameColumn = column;
    self->frameRow = row;
    RememberDraw(self, x, y);
}

// Ratios are taken against the image size, not the texture size, so frames
// stay right on resampled textures. A sprite that has never loaded an image
// has size 0; it gets ratio 0 rather than NaN.
inline float Ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

}  // namespace velmor

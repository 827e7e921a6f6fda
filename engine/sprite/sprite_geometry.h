// The texture-space ratio that both drawing forms of a sprite take.
#pragma once

namespace velmor {

// Ratios are taken against the image size, not the texture size, so frames
// stay right on resampled textures. A sprite that has never loaded an image
// has size 0; it gets ratio 0 rather than NaN.
inline float Ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

}  // namespace velmor

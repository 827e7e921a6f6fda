// The pictures of the examples' Data folder, each painted from shapes and
// noise. Sizes and background colours are what the example programs expect:
// the player pictures stand on pure black (keyed out), the building on pure
// white with pure black shadows (keyed to transparent and half-transparent),
// the others carry their own alpha channel where they need one.
#pragma once

#include "canvas.h"

namespace datagen {

// characters.cpp
Canvas PlayerBody();   // 96 x 96, top-down, facing up, on black
Canvas PlayerLegs();   // 480 x 96, five 96 x 96 walk frames facing right, on black
Canvas HandPointer();  // 64 x 64 with alpha, centred on its hot spot

// scenery.cpp
Canvas FloorTile();    // 64 x 64, tiles seamlessly
Canvas Ocean();        // 512 x 384
Canvas Building();     // 204 x 240, on white, shadows black
Canvas Level();        // 512 x 256 with alpha: terrain opaque, sky transparent
Canvas Planet();       // 512 x 512 with alpha

// effects.cpp
Canvas FireParticle(); // 64 x 64 with alpha, for additive blending
Canvas SmokePuff();    // 64 x 64 with alpha
Canvas LightGlow();    // 128 x 128 with alpha, for additive blending

}  // namespace datagen

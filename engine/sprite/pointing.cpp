// Turning a sprite to face a point.
#include <cmath>

#include "core/rounding.h"
#include "sprite/sprite.h"

namespace velmor {

namespace {

// The direction from (x1, y1) to (x2, y2) in whole degrees, counter-clockwise
// from +x, between -90 and 270. On a vertical line the tangent has no value:
// straight up is 90, and straight down is -90, the value the x2 >= x1 side of
// the formula approaches; (x1, y1) = (x2, y2) gives 0.
int32_t DirectionDegrees(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t dx = int64_t(x1) - x2, dy = int64_t(y1) - y2;
    if (dx == 0) return dy < 0 ? 90 : (dy > 0 ? -90 : 0);
    const float tangent = std::atan(float(dy) / float(dx));
    // The single-precision form the engine has always rounded from.
    const float degrees = tangent == 0.0f ? 0.0f : 360.0f / (6.2831855f / tangent);
    int32_t angle = RoundToInt32OrIndefinite(degrees);
    if (x2 < x1) angle += 180;
    return angle;
}

}  // namespace

// An image facing up at rotation 0 ends up facing the point.
int32_t SpritePointAt(Sprite* self, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t angle = DirectionDegrees(x1, y1, x2, y2);
    self->methods->SetRotation(self, 90 - angle);
    return angle;
}

}  // namespace velmor

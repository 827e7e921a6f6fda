// Reading back what the engine drew: the back buffer of the current GL
// context, read before presenting (the front buffer reads black on this
// platform after a swap).
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace velmor::test {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// One pixel at window coordinates (x, y), origin bottom-left.
Rgba ReadPixel(int x, int y);
// A rectangle, rows bottom-up, RGBA bytes.
std::vector<uint8_t> ReadRect(int x, int y, int width, int height);
// Every channel within `tolerance` of the expected value (alpha ignored when
// expected.a < 0).
bool Near(const Rgba& actual, const Rgba& expected, int tolerance = 2);
// Bounding box of the pixels of a rectangle that differ from `background` by
// more than `tolerance` in any colour channel; false when none do.
struct Box {
    int left, bottom, right, top;  // inclusive pixel coordinates
};
bool FindBoundingBox(int x, int y, int width, int height, const Rgba& background, Box& box, int tolerance = 8);
// Pixels of the rectangle that differ from `background` by more than `tolerance`.
int CountDifferent(int x, int y, int width, int height, const Rgba& background, int tolerance = 8);

}  // namespace velmor::test

#define EXPECT_PIXEL_NEAR(actual, expected, tolerance) \
    EXPECT_TRUE(::velmor::test::Near((actual), (expected), (tolerance))) << "actual " << (actual) << ", expected " << (expected)

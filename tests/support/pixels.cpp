/*
 * Reads the current GL context's back buffer as tightly packed RGBA bytes, with rows from the
 * bottom up. The other queries are built on that read: a single pixel, a tolerance check, and the
 * bounding box or count of pixels that differ from a background colour. Each query makes its own
 * read.
 */
#include "support/pixels.h"

#include <GL/gl.h>

#include <cstdlib>

namespace velmor::test {

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

std::vector<uint8_t> ReadRect(int x, int y, int width, int height) {
    std::vector<uint8_t> data(size_t(width) * height * 4);
    // glFinish lets every earlier GL command complete first, so the read sees all drawing issued
    // before it. A pack alignment of 1 makes each row exactly width * 4 bytes, which matches the
    // size of the vector and the index arithmetic below.
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    return data;
}

Rgba ReadPixel(int x, int y) {
    const auto data = ReadRect(x, y, 1, 1);
    return {data[0], data[1], data[2], data[3]};
}

bool Near(const Rgba& actual, const Rgba& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           (expected.a < 0 || std::abs(actual.a - expected.a) <= tolerance);
}

namespace {
// Only r, g and b are compared, so alpha never counts. For example, with a background of (0, 0, 0)
// and a tolerance of 8, the pixel (9, 0, 0) differs but (8, 8, 8) does not.
bool Differs(const uint8_t* p, const Rgba& background, int tolerance) {
    return std::abs(p[0] - background.r) > tolerance || std::abs(p[1] - background.g) > tolerance ||
           std::abs(p[2] - background.b) > tolerance;
}
}  // namespace

bool FindBoundingBox(int x, int y, int width, int height, const Rgba& background, Box& box, int tolerance) {
    const auto data = ReadRect(x, y, width, height);
    bool found = false;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Rows arrive bottom-up starting at y, so data row `row` is window row y + row.
            if (!Differs(&data[(size_t(row) * width + column) * 4], background, tolerance)) continue;
            const int px = x + column, py = y + row;
            // The first differing pixel sets the box to that single pixel, and later ones only
            // widen it. When nothing differs, `box` is left as the caller passed it.
            if (!found) {
                box = {px, py, px, py};
                found = true;
            } else {
                box.left = std::min(box.left, px);
                box.right = std::max(box.right, px);
                box.bottom = std::min(box.bottom, py);
                box.top = std::max(box.top, py);
            }
        }
    }
    return found;
}

int CountDifferent(int x, int y, int width, int height, const Rgba& background, int tolerance) {
    const auto data = ReadRect(x, y, width, height);
    int count = 0;
    for (size_t i = 0; i < data.size(); i += 4) count += Differs(&data[i], background, tolerance) ? 1 : 0;
    return count;
}

}  // namespace velmor::test

/*
 * Implements the canvas's compositing and byte export, plus the out-of-line distance and noise
 * functions declared beside it. Pixels are stored as float Rgba, one row after another; the
 * header's Paint, Fill and PaintHard send every drawn colour through Over, and Rgb8, Rgba8 and
 * Rgb8Over quantise the result through ToByte. Hash feeds ValueNoise, which FractalNoise layers
 * into octaves.
 */
#include "canvas.h"

namespace datagen {

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Canvas::Over(Rgba& dst, const Rgba& src) {
    // The combined alpha: 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1.
    const float a = src.a + dst.a * (1 - src.a);
    // Two fully transparent inputs give alpha 0; returning here avoids dividing by zero below.
    if (a <= 0) {
        dst = {0, 0, 0, 0};
        return;
    }
    // Colours are weighted by their alpha share and divided by the new alpha to stay straight: red
    // at 0.5 over opaque blue gives (0.5, 0, 0.5, 1).
    const float keep = dst.a * (1 - src.a);
    dst.r = (src.r * src.a + dst.r * keep) / a;
    dst.g = (src.g * src.a + dst.g * keep) / a;
    dst.b = (src.b * src.a + dst.b * keep) / a;
    dst.a = a;
}

// Clamping first keeps out-of-range floats from wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

std::vector<uint8_t> Canvas::Rgb8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (const Rgba& p : pixels_) {
        out.push_back(ToByte(p.r));
        out.push_back(ToByte(p.g));
        out.push_back(ToByte(p.b));
    }
    return out;
}

std::vector<uint8_t> Canvas::Rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        // A pixel that rounds to alpha 0 carries no colour: keep it clean so
        // that fully transparent areas compare equal byte for byte.
        const uint8_t a = ToByte(p.a);
        out.push_back(a ? ToByte(p.r) : 0);
        out.push_back(a ? ToByte(p.g) : 0);
        out.push_back(a ? ToByte(p.b) : 0);
        out.push_back(a);
    }
    return out;
}

std::vector<uint8_t> Canvas::Rgb8Over(const Rgba& background) const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (Rgba p : pixels_) {
        Rgba base = background;
        // Forcing the background opaque makes every output pixel a final colour; a fully
        // transparent pixel yields the background itself.
        base.a = 1;
        Over(base, p);
        out.push_back(ToByte(base.r));
        out.push_back(ToByte(base.g));
        out.push_back(ToByte(base.b));
    }
    return out;
}

float Box(float x, float y, float cx, float cy, float hw, float hh, float r, float angle) {
    float dx = x - cx, dy = y - cy;
    if (angle != 0) {
        const float c = std::cos(angle), s = std::sin(angle);
        // Rotates the offset into the box's own frame.
        const float rx = c * dx + s * dy, ry = -s * dx + c * dy;
        dx = rx;
        dy = ry;
    }
    // q is the distance beyond the rectangle shrunk by r; with hw = hh = 10, r = 0, the point (15,
    // 0) gives qx = 5, qy = -10, distance 5.
    const float qx = std::fabs(dx) - (hw - r), qy = std::fabs(dy) - (hh - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - r;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    const float len2 = ex * ex + ey * ey;
    // t is the nearest point's position along the segment, held to its ends; a zero-length segment
    // becomes a circle around a.
    const float t = len2 > 0 ? Clamp01((px * ex + py * ey) / len2) : 0.0f;
    return std::hypot(px - ex * t, py - ey * t) - r;
}

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeping 24 bits makes the conversion exact and the result below 1.
    return float(h & 0xFFFFFF) / float(0x1000000);
}

float ValueNoise(float x, float y, float cell, uint32_t seed, int period) {
    const float fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - float(ix), ty = fy - float(iy);
    auto lattice = [&](int i, int j) {
        if (period > 0) {
            // The double modulo wraps negative cells too: -1 with period 4 becomes 3.
            i = ((i % period) + period) % period;
            j = ((j % period) + period) % period;
        }
        return Hash(i, j, seed);
    };
    // Smoothstep weights flatten the slope at cell borders, hiding the lattice.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx;
    const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

float FractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int period) {
    // Dividing by the summed weights keeps the result within a single layer's range.
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, cell, seed + uint32_t(i) * 101u, period) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
        // Doubling the period as cells halve keeps every octave tiling over the same pixel span.
        if (period > 0) period *= 2;
    }
    return sum / total;
}

}  // namespace datagen

// A small floating-point painting surface for the generated pictures. Shapes
// are given as signed distance functions (negative inside, in pixels), which
// gives anti-aliased edges for free and lets a picture combine shapes with
// min/max. Row 0 is the top row; the file writers turn it the right way up for
// each format. Everything here is deterministic: the same calls give the same
// bytes on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba Scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Rgba WithAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

    // Composites `colour(x, y)` over every pixel the shape covers, weighted by
    // the pixel's coverage of the shape (a one-pixel soft edge).
    template <class Distance, class Colour>
    void Paint(Distance distance, Colour colour) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const float coverage = Clamp01(0.5f - distance(px, py));
                if (coverage <= 0) continue;
                Rgba c = colour(px, py);
                c.a *= coverage;
                Over(At(x, y), c);
            }
        }
    }
    // The same with one colour.
    template <class Distance>
    void Fill(Distance distance, const Rgba& colour) {
        Paint(distance, [&](float, float) { return colour; });
    }
    // Paints with hard edges: a pixel is either fully painted or untouched
    // (for pictures whose edge colours are keyed exactly).
    template <class Distance, class Colour>
    void PaintHard(Distance distance, Colour colour) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                if (distance(px, py) < 0) Over(At(x, y), colour(px, py));
            }
        }
    }
    // Sets every pixel from a function of its centre.
    template <class Colour>
    void Shade(Colour colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) At(x, y) = colour(float(x) + 0.5f, float(y) + 0.5f);
    }

    // Straight-alpha "over" compositing.
    static void Over(Rgba& dst, const Rgba& src);

    // 8-bit channels, rows top first: RGB or RGBA.
    std::vector<uint8_t> Rgb8() const;
    std::vector<uint8_t> Rgba8() const;
    // RGB of the picture laid over an opaque background colour.
    std::vector<uint8_t> Rgb8Over(const Rgba& background) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

uint8_t ToByte(float v);

// ---- signed distances (pixels, negative inside) -----------------------------

inline float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
// An approximate distance to an axis-aligned ellipse: exact on the axes, good
// enough for edge anti-aliasing elsewhere.
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k = std::hypot(dx, dy);
    if (k == 0) return -std::min(rx, ry);
    const float gx = dx / rx, gy = dy / ry;
    return (k - 1) * k / std::hypot(gx, gy);
}
// A box of half-size (hw, hh) centred on (cx, cy) with corner radius r,
// turned by `angle` radians (clockwise in picture coordinates, y down).
float Box(float x, float y, float cx, float cy, float hw, float hh, float r = 0, float angle = 0);
// A segment from (ax, ay) to (bx, by) thickened by r (a capsule).
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r);

// ---- noise -----------------------------------------------------------------

// A hash of lattice coordinates to [0, 1).
float Hash(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) with one lattice cell per `cell` pixels. With
// period > 0 the lattice wraps every `period` cells, which makes the noise
// tile seamlessly over period * cell pixels.
float ValueNoise(float x, float y, float cell, uint32_t seed, int period = 0);
// Sum of `octaves` value-noise layers, each twice as fine and half as strong.
float FractalNoise(float x, float y, float cell, int octaves, uint32_t seed, int period = 0);

}  // namespace datagen

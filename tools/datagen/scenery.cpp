#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace datagen {
namespace {

constexpr float Pi = 3.14159265f;

// Distance from v to the nearest multiple of `step`.
float ToGrid(float v, float step) {
    const float m = std::fmod(v, step);
    return std::min(m, step - m);
}

}  // namespace

Canvas FloorTile() {
    // One bevelled stone slab with grout along two edges; the grout of the
    // neighbouring tile closes the other two. The noise repeats every 64
    // pixels, so the tile has no seams.
    Canvas c(64, 64);
    c.Shade([](float x, float y) {
        const float grain = FractalNoise(x, y, 16, 4, 3, 4);
        const float wear = FractalNoise(x, y, 32, 2, 13, 2);
        const float speck = Hash(int(x), int(y), 5) > 0.94f ? 0.05f : 0.0f;
        // Lit on the upper and left edges, darker on the lower and right ones.
        float bevel = 0;
        if (x < 5 || y < 5) bevel += 0.08f * (1 - std::min(x, y) / 5);
        if (x > 59 || y > 59) bevel -= 0.1f * (1 - (64 - std::max(x, y)) / 5);
        const float stone = 0.47f + 0.14f * grain + 0.08f * (wear - 0.5f) + speck + bevel;
        Rgba colour{stone * 1.02f, stone * 0.98f, stone * 0.9f, 1};
        // Worn, darker patches where feet go most.
        colour = Scaled(colour, 1 - 0.12f * SmoothStep(0.55f, 0.75f, wear));
        const float grout = std::min(ToGrid(x, 64), ToGrid(y, 64));
        if (grout < 1.6f) {
            const float g = 0.22f + 0.05f * grain;
            colour = Mix(Rgba{g, g * 0.97f, g * 0.92f, 1}, colour, SmoothStep(1.0f, 1.6f, grout));
        }
        return colour;
    });
    return c;
}

Canvas Ocean() {
    constexpr float Horizon = 150;
    constexpr float SunX = 372, SunY = 84;
    Canvas c(512, 384);
    c.Shade([&](float x, float y) {
        if (y < Horizon) {
            const float t = y / Horizon;
            Rgba sky = Mix(Rgba{0.20f, 0.45f, 0.82f, 1}, Rgba{0.78f, 0.87f, 0.95f, 1}, t * t);
            const float glow = std::exp(-std::hypot(x - SunX, y - SunY) / 55.0f);
            sky = Mix(sky, Rgba{1.0f, 0.93f, 0.75f, 1}, glow * 0.6f);
            // Clouds: stretched noise, thicker higher up.
            const float n = FractalNoise(x * 0.45f, y * 1.4f, 64, 5, 21);
            const float cloud = SmoothStep(0.55f, 0.72f, n) * (1 - SmoothStep(60, 135, y));
            sky = Mix(sky, Rgba{0.98f, 0.98f, 1.0f, 1}, cloud * 0.85f);
            return sky;
        }
        // The sea: perspective waves, finer towards the horizon.
        const float depth = (y - Horizon) / (384 - Horizon);
        const float u = x / (3 + 22 * depth);
        const float v = 30 * std::log(1 + (y - Horizon) / 3);
        const float wave = FractalNoise(u * 8, v * 8, 40, 4, 33);
        Rgba sea = Mix(Rgba{0.22f, 0.48f, 0.66f, 1}, Rgba{0.02f, 0.17f, 0.38f, 1}, std::sqrt(depth));
        sea = Scaled(sea, 0.8f + 0.45f * wave);
        if (wave > 0.66f) sea = Mix(sea, Rgba{0.85f, 0.93f, 0.97f, 1}, SmoothStep(0.66f, 0.8f, wave) * 0.8f);
        // The sun's glitter on the water below it.
        const float width = 10 + 70 * depth;
        const float column = std::exp(-(x - SunX) * (x - SunX) / (2 * width * width));
        sea = Mix(sea, Rgba{1.0f, 0.96f, 0.8f, 1}, column * SmoothStep(0.5f, 0.7f, wave) * 0.9f);
        sea.r = Clamp01(sea.r);
        sea.g = Clamp01(sea.g);
        sea.b = Clamp01(sea.b);
        return sea;
    });
    // The sun itself.
    c.Fill([&](float x, float y) { return Circle(x, y, SunX, SunY, 20); }, {1.0f, 0.98f, 0.88f, 1});
    // A hazy island on the horizon.
    c.Paint(
        [&](float x, float y) {
            const float hill = Horizon - 26 * std::exp(-(x - 110) * (x - 110) / 2600.0f) -
                               12 * std::exp(-(x - 170) * (x - 170) / 900.0f) -
                               4 * FractalNoise(x, 0, 12, 2, 41);
            return std::max(hill - y, y - Horizon - 0.5f);
        },
        [](float, float y) { return Mix(Rgba{0.30f, 0.44f, 0.42f, 1}, Rgba{0.45f, 0.58f, 0.6f, 1}, (y - 124) / 26); });
    // A sailing boat: hull, mast, sail.
    c.Fill([](float x, float y) { return Box(x, y, 200, 181, 15, 3.5f, 2.5f); }, {0.35f, 0.2f, 0.12f, 1});
    c.Fill([](float x, float y) { return Capsule(x, y, 200, 177, 200, 146, 0.7f); }, {0.3f, 0.22f, 0.16f, 1});
    c.Fill(
        [](float x, float y) {
            // Triangle between (201, 148), (201, 175) and (216, 175).
            return std::max({201 - x, y - 175, (x - 201) * 27 - (y - 148) * 15});
        },
        {0.97f, 0.95f, 0.9f, 1});
    c.Fill([](float x, float y) { return std::max({x - 199, y - 175, (199 - x) * 25 - (y - 152) * 11}); },
           {0.9f, 0.88f, 0.84f, 1});
    return c;
}

Canvas Building() {
    // Hard edges only on the outline: the example keys pure white to
    // transparent and pure black to a soft shadow, so no pixel may be a blend
    // of the roof with either of them.
    Canvas c(204, 240, {1, 1, 1, 1});
    auto footprint = [](float x, float y) {
        return std::min(Box(x, y, 85, 92, 65, 76), Box(x, y, 112, 185, 38, 17));
    };
    c.PaintHard([&](float x, float y) { return footprint(x - 22, y - 24); }, [](float, float) {
        return Rgba{0, 0, 0, 1};
    });
    c.PaintHard(footprint, [](float x, float y) {
        const float n = FractalNoise(x, y, 20, 4, 51);
        const float v = 0.54f + 0.1f * n;
        return Rgba{v, v * 0.98f, v * 0.94f, 1};
    });
    // Parapet along the roof edge.
    c.PaintHard([&](float x, float y) { return std::max(footprint(x, y), -footprint(x, y) - 5); },
                [](float, float) { return Rgba{0.72f, 0.70f, 0.67f, 1}; });
    c.Fill([&](float x, float y) { return std::fabs(footprint(x, y) + 5.5f) - 0.5f; }, {0.38f, 0.37f, 0.35f, 0.8f});
    // Stair house with its own shadow on the roof.
    c.Fill([](float x, float y) { return Box(x, y, 62, 52, 16, 14); }, {0.33f, 0.33f, 0.34f, 1});
    c.Fill([](float x, float y) { return Box(x, y, 54, 44, 16, 14); }, {0.60f, 0.55f, 0.49f, 1});
    c.Fill([](float x, float y) { return Box(x, y, 54, 44, 14, 12); }, {0.66f, 0.61f, 0.54f, 1});
    // Air-conditioning units with their fans.
    for (int i = 0; i < 3; ++i) {
        const float ax = 48 + 34 * float(i), ay = 118;
        c.Fill([&](float x, float y) { return Box(x + 3, y - 3, ax, ay, 12, 12, 2); }, {0.3f, 0.3f, 0.31f, 1});
        c.Fill([&](float x, float y) { return Box(x, y, ax, ay, 12, 12, 2); }, {0.78f, 0.8f, 0.82f, 1});
        c.Fill([&](float x, float y) { return Circle(x, y, ax, ay, 8.5f); }, {0.22f, 0.23f, 0.25f, 1});
        for (int blade = 0; blade < 3; ++blade) {
            const float a = float(blade) * 2 * Pi / 3 + float(i);
            c.Fill([&](float x, float y) {
                return Capsule(x, y, ax, ay, ax + 7 * std::cos(a), ay + 7 * std::sin(a), 1.6f);
            },
                   {0.55f, 0.57f, 0.6f, 1});
        }
        c.Fill([&](float x, float y) { return Circle(x, y, ax, ay, 2); }, {0.7f, 0.7f, 0.72f, 1});
    }
    // Skylights over the low wing.
    for (int i = 0; i < 4; ++i) {
        const float sx = 90 + 16 * float(i);
        c.Fill([&](float x, float y) { return Box(x, y, sx, 185, 6, 9, 1); }, {0.25f, 0.28f, 0.3f, 1});
        c.Paint([&](float x, float y) { return Box(x, y, sx, 185, 5, 8, 1); }, [&](float x, float y) {
            const float shine = Clamp01(1 - std::fabs((x - sx) + (y - 185) * 0.6f + 2) / 4);
            return Mix(Rgba{0.42f, 0.58f, 0.7f, 1}, Rgba{0.8f, 0.9f, 0.95f, 1}, shine * 0.7f);
        });
    }
    // A water tank.
    c.Fill([](float x, float y) { return Circle(x + 3, y - 3, 118, 48, 15); }, {0.3f, 0.3f, 0.31f, 1});
    c.Paint([](float x, float y) { return Circle(x, y, 118, 48, 15); }, [](float x, float y) {
        const float l = std::clamp(1.0f + 0.25f * (-(x - 118) - (y - 48)) / 15, 0.7f, 1.3f);
        return Rgba{0.5f * l, 0.44f * l, 0.38f * l, 1};
    });
    c.Fill([](float x, float y) { return std::fabs(Circle(x, y, 118, 48, 9)) - 0.6f; }, {0.3f, 0.26f, 0.22f, 0.8f});
    return c;
}

Canvas Level() {
    // Ground with rolling hills, a chasm, and floating ledges; the sky is
    // fully transparent.
    Canvas c(512, 256);
    auto surface = [](float x) {
        return 165 + 18 * std::sin(x / 55) + 10 * std::sin(x / 23 + 1) + 8 * FractalNoise(x, 0, 30, 3, 61);
    };
    auto ground = [&](float x, float y) {
        const float d = surface(x) - y;
        const float chasm = std::min(x - 300, 352 - x);
        return std::max(d, chasm);
    };
    auto ledges = [](float x, float y) {
        float d = Box(x, y, 105, 100, 52, 11, 6);
        d = std::min(d, Box(x, y, 300, 62, 58, 10, 6));
        d = std::min(d, Box(x, y, 445, 118, 42, 10, 6));
        return d;
    };
    auto land = [&](float x, float y) { return std::min(ground(x, y), ledges(x, y)); };
    c.Paint(land, [&](float x, float y) {
        // Dirt with stones, grass on top: the top is where the shape was a few
        // pixels higher outside it.
        const float n = FractalNoise(x, y, 18, 4, 71);
        Rgba dirt = Mix(Rgba{0.46f, 0.30f, 0.17f, 1}, Rgba{0.34f, 0.21f, 0.11f, 1}, n);
        if (FractalNoise(x, y, 7, 2, 73) > 0.72f) dirt = Mix(dirt, Rgba{0.6f, 0.58f, 0.55f, 1}, 0.8f);
        const float grassDepth = 6 + 4 * ValueNoise(x, 0, 5, 75);
        if (land(x, y - grassDepth) > 0) {
            const float blade = ValueNoise(x, y, 2, 77);
            return Mix(Rgba{0.26f, 0.62f, 0.18f, 1}, Rgba{0.42f, 0.78f, 0.26f, 1}, blade);
        }
        return dirt;
    });
    return c;
}

Canvas Planet() {
    constexpr float Cx = 256, Cy = 256, Radius = 128;
    const float tilt = -0.33f;
    Canvas c(512, 512);
    // Ring coordinates: turned by the tilt, v > 0 is the near half.
    auto ringUv = [=](float x, float y, float& u, float& v) {
        const float dx = x - Cx, dy = y - Cy;
        u = std::cos(tilt) * dx + std::sin(tilt) * dy;
        v = -std::sin(tilt) * dx + std::cos(tilt) * dy;
    };
    auto ring = [&](float x, float y) {
        float u, v;
        ringUv(x, y, u, v);
        return std::max(Ellipse(u, v, 0, 0, 236, 66), -Ellipse(u, v, 0, 0, 168, 47));
    };
    auto ringColour = [&](float x, float y) {
        float u, v;
        ringUv(x, y, u, v);
        const float e = std::hypot(u / 236, v / 66);  // 0.71 inner edge .. 1 outer edge
        const float band = 0.5f + 0.5f * std::sin(e * 90);
        const float gap = SmoothStep(0.86f, 0.87f, e) * (1 - SmoothStep(0.885f, 0.895f, e));
        return Rgba{0.92f - 0.15f * band, 0.84f - 0.18f * band, 0.68f - 0.2f * band, (0.85f - 0.3f * band) * (1 - gap)};
    };
    auto half = [&](bool near) {
        return [&, near](float x, float y) {
            float u, v;
            ringUv(x, y, u, v);
            return std::max(ring(x, y), near ? -v : v);
        };
    };
    // A few stars around it.
    for (int i = 0; i < 40; ++i) {
        const float sx = 8 + 496 * Hash(i, 1, 81), sy = 8 + 496 * Hash(i, 2, 81);
        const float r = 0.8f + 1.4f * Hash(i, 3, 81);
        c.Fill([&](float x, float y) { return Circle(x, y, sx, sy, r); }, {1, 1, 0.95f, 0.9f});
    }
    c.Paint(half(false), ringColour);
    c.Paint([&](float x, float y) { return Circle(x, y, Cx, Cy, Radius); }, [&](float x, float y) {
        const float nx = (x - Cx) / Radius, ny = (y - Cy) / Radius;
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float light = std::max(0.08f, -0.5f * nx - 0.55f * ny + 0.67f * nz);
        // Bands of cloud along the latitude, stirred by noise.
        const float lat = ny + 0.08f * FractalNoise(x, y, 40, 4, 83) + 0.1f * nx * ny;
        const float band = 0.5f + 0.5f * std::sin(lat * 17);
        Rgba col = Mix(Rgba{0.86f, 0.55f, 0.32f, 1}, Rgba{0.98f, 0.88f, 0.66f, 1}, band);
        const float storm = Ellipse(x, y, Cx + 40, Cy + 38, 22, 11);
        if (storm < 0) col = Mix(col, Rgba{0.75f, 0.32f, 0.2f, 1}, Clamp01(-storm / 4));
        return Rgba{Clamp01(col.r * light * 1.25f), Clamp01(col.g * light * 1.25f), Clamp01(col.b * light * 1.25f), 1};
    });
    c.Paint(half(true), ringColour);
    return c;
}

}  // namespace datagen

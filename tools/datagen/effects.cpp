#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace datagen {

Canvas FireParticle() {
    // A soft ball of flame: white-yellow core, orange body, red rim, fading
    // to nothing well inside the square so no edge of the quad ever shows.
    Canvas c(64, 64);
    c.Shade([](float x, float y) {
        const float r = std::hypot(x - 32, y - 32) / 30;
        if (r >= 1) return Rgba{0, 0, 0, 0};
        const float flicker = 0.75f + 0.5f * FractalNoise(x, y, 10, 3, 91);
        Rgba col = r < 0.45f ? Mix(Rgba{1.0f, 0.95f, 0.72f, 1}, Rgba{1.0f, 0.58f, 0.14f, 1}, r / 0.45f)
                             : Mix(Rgba{1.0f, 0.58f, 0.14f, 1}, Rgba{0.75f, 0.14f, 0.03f, 1}, (r - 0.45f) / 0.55f);
        col.a = Clamp01((1 - r) * (1 - r) * flicker * 0.9f);
        return col;
    });
    return c;
}

Canvas SmokePuff() {
    // A cloud of soft grey billows that melt into each other, denser in the
    // middle, lit from above, with ragged thin edges.
    Canvas c(64, 64);
    c.Shade([](float x, float y) {
        const float billows[6][3] = {{32, 35, 15}, {22, 31, 10}, {42, 30, 10}, {31, 23, 10}, {25, 41, 9}, {40, 41, 9}};
        float density = 0;
        for (const auto& b : billows) {
            const float d2 = ((x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1])) / (b[2] * b[2]);
            density += std::exp(-d2 * 1.6f);
        }
        const float n = FractalNoise(x, y, 12, 4, 95);
        const float wisps = 0.25f + 1.1f * n * n;
        const float fade = Clamp01(1 - std::hypot(x - 32, y - 33) / 30);
        const float alpha = 0.75f * (1 - std::exp(-density * wisps * 0.9f)) * SmoothStep(0.0f, 0.35f, fade);
        const float light = 0.6f + 0.3f * Clamp01(1 - (y - 14) / 40) + 0.12f * n;
        return Rgba{light, light, light * 1.02f, alpha};
    });
    return c;
}

Canvas LightGlow() {
    // A round light: a hot white centre in a warm halo that fades out
    // smoothly before the edge of the square.
    Canvas c(128, 128);
    c.Shade([](float x, float y) {
        const float r = std::hypot(x - 64, y - 64) / 62;
        if (r >= 1) return Rgba{0, 0, 0, 0};
        const float halo = (1 - r) * (1 - r);
        const float core = std::exp(-r * r * 40);
        Rgba col = Mix(Rgba{1.0f, 0.82f, 0.45f, 1}, Rgba{1.0f, 1.0f, 0.96f, 1}, Clamp01(core + (1 - r) * 0.3f));
        col.a = Clamp01(halo * 0.85f + core * 0.4f);
        return col;
    });
    return c;
}

}  // namespace datagen

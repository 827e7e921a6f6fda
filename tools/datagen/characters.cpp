#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace datagen {
namespace {

// Light from the upper left: brighter on that side of a round shape.
float Lit(float x, float y, float cx, float cy, float radius) {
    const float along = (-(x - cx) - (y - cy)) * 0.7071f / radius;
    return std::clamp(1.0f + 0.3f * along, 0.6f, 1.3f);
}

Rgba Shaded(const Rgba& base, float light) {
    return {Clamp01(base.r * light), Clamp01(base.g * light), Clamp01(base.b * light), base.a};
}

// A shape with a darker rim one and a half pixels wide, lit from the upper left.
template <class Distance>
void Outlined(Canvas& c, Distance d, const Rgba& colour, float cx, float cy, float radius) {
    c.Fill([&](float x, float y) { return d(x, y) - 1.5f; }, Scaled(colour, 0.45f));
    c.Paint(d, [&](float x, float y) { return Shaded(colour, Lit(x, y, cx, cy, radius)); });
}

}  // namespace

Canvas PlayerBody() {
    // Black is keyed to transparent by the example, so every painted colour
    // stays clearly above it.
    Canvas c(96, 96, {0, 0, 0, 1});
    const Rgba jacket{0.34f, 0.42f, 0.24f, 1};
    const Rgba pack{0.27f, 0.31f, 0.19f, 1};
    const Rgba sleeve{0.38f, 0.46f, 0.27f, 1};
    const Rgba skin{0.88f, 0.68f, 0.52f, 1};
    const Rgba metal{0.30f, 0.31f, 0.35f, 1};
    const Rgba wood{0.50f, 0.31f, 0.16f, 1};

    // Shoulders and back, with a pack between the shoulder blades.
    Outlined(c, [](float x, float y) { return Ellipse(x, y, 48, 54, 27, 15); }, jacket, 48, 54, 27);
    Outlined(c, [](float x, float y) { return Circle(x, y, 24, 52, 8.5f); }, jacket, 24, 52, 9);
    Outlined(c, [](float x, float y) { return Circle(x, y, 72, 52, 8.5f); }, jacket, 72, 52, 9);
    Outlined(c, [](float x, float y) { return Box(x, y, 48, 64, 13, 6, 3); }, pack, 48, 64, 13);

    // Arms reaching forward for the grip and the pump.
    Outlined(c, [](float x, float y) { return Capsule(x, y, 67, 47, 56, 35, 5.2f); }, sleeve, 61, 41, 8);
    Outlined(c, [](float x, float y) { return Capsule(x, y, 29, 47, 47, 22, 5.2f); }, sleeve, 38, 34, 8);

    // The pump gun over the arms: receiver, long barrel, wooden pump.
    Outlined(c, [](float x, float y) { return Box(x, y, 52, 33, 4.2f, 9, 1.5f); }, metal, 52, 33, 6);
    // The muzzle stays clear of the picture's edge: the texture repeats, and
    // filtering would carry it over to the opposite side.
    Outlined(c, [](float x, float y) { return Capsule(x, y, 52, 25, 52, 7, 2.6f); }, Scaled(metal, 1.25f), 52, 16,
             4);
    c.Fill([](float x, float y) { return Capsule(x, y, 51.2f, 23, 51.2f, 8, 0.7f); }, {0.72f, 0.74f, 0.8f, 0.8f});
    Outlined(c, [](float x, float y) { return Box(x, y, 52, 18, 4.4f, 5.5f, 1.5f); }, wood, 52, 18, 5);
    for (float ry : {15.0f, 18.0f, 21.0f})
        c.Fill([&](float x, float y) { return Box(x, y, 52, ry, 3.6f, 0.5f); }, {0.32f, 0.19f, 0.1f, 0.8f});

    // Hands on the grip and the pump.
    Outlined(c, [](float x, float y) { return Circle(x, y, 56, 36, 4.2f); }, skin, 56, 36, 4);
    Outlined(c, [](float x, float y) { return Circle(x, y, 47, 22, 4.2f); }, skin, 47, 22, 4);

    // Helmet seen from above, with a strap line and a highlight.
    Outlined(c, [](float x, float y) { return Circle(x, y, 48, 50, 11); }, {0.40f, 0.47f, 0.28f, 1}, 48, 50, 11);
    c.Fill([](float x, float y) { return std::fabs(Circle(x, y, 48, 50, 7)) - 0.6f; }, {0.28f, 0.33f, 0.2f, 0.6f});
    c.Fill([](float x, float y) { return Circle(x, y, 44, 46, 3); }, {0.75f, 0.82f, 0.6f, 0.45f});
    return c;
}

Canvas PlayerLegs() {
    Canvas c(480, 96, {0, 0, 0, 1});
    const Rgba trousers{0.36f, 0.34f, 0.25f, 1};
    const Rgba boot{0.33f, 0.23f, 0.14f, 1};
    for (int frame = 0; frame < 5; ++frame) {
        const float ox = float(frame * 96);
        // Frame 2 stands; 0 and 4 are the widest strides, one foot forward
        // (towards +x, where the legs face) and the other back.
        const float stride = float(frame - 2) * 11.0f;
        const float feet[2][2] = {{48 + stride, 39}, {48 - stride, 57}};
        Outlined(c, [&](float x, float y) { return Ellipse(x, y, ox + 48, 48, 9, 17); }, trousers, ox + 48, 48, 12);
        for (const auto& foot : feet) {
            const float fx = ox + foot[0], fy = foot[1];
            Outlined(c, [&](float x, float y) { return Capsule(x, y, ox + 48, fy, fx - 2, fy, 6.2f); }, trousers,
                     (ox + 48 + fx) / 2, fy, 8);
            Outlined(c, [&](float x, float y) { return Box(x, y, fx + 3, fy, 9.5f, 5.5f, 4.5f); }, boot, fx + 3, fy,
                     7);
            c.Fill([&](float x, float y) { return Box(x, y, fx + 8, fy, 2.5f, 3.5f, 2); }, {0.45f, 0.34f, 0.22f, 1});
        }
    }
    return c;
}

Canvas HandPointer() {
    Canvas c(64, 64);
    // An open hand, fingers up, palm over the centre pixel.
    auto hand = [](float x, float y) {
        float d = Box(x, y, 32, 38, 11, 12, 6);
        d = std::min(d, Capsule(x, y, 22.5f, 31, 21, 13, 3.6f));
        d = std::min(d, Capsule(x, y, 28.5f, 29, 28.5f, 8, 3.8f));
        d = std::min(d, Capsule(x, y, 35.5f, 29, 35.5f, 9, 3.8f));
        d = std::min(d, Capsule(x, y, 41.5f, 31, 42.5f, 15, 3.4f));
        d = std::min(d, Capsule(x, y, 22, 43, 12, 31, 3.8f));
        return d;
    };
    auto cuff = [](float x, float y) { return Box(x, y, 33, 54, 10.5f, 5.5f, 2.5f); };
    c.Fill([&](float x, float y) { return std::min(hand(x, y), cuff(x, y)) - 2.2f; }, {0.08f, 0.08f, 0.10f, 1});
    c.Paint(hand, [](float x, float y) {
        const float light = Lit(x, y, 32, 32, 30);
        return Rgba{Clamp01(0.93f * light), Clamp01(0.93f * light), Clamp01(0.93f * light), 1};
    });
    c.Paint(cuff, [](float, float y) {
        const float v = 0.86f - 0.08f * Clamp01((y - 50) / 8);
        return Rgba{v, v, v, 1};
    });
    // Creases between the fingers and at the base of the thumb.
    for (float fx : {25.5f, 32.0f, 38.8f})
        c.Fill([&](float x, float y) { return Capsule(x, y, fx, 29, fx, 20, 0.45f); }, {0.3f, 0.3f, 0.33f, 0.8f});
    c.Fill([](float x, float y) { return Capsule(x, y, 23, 40, 26, 33, 0.45f); }, {0.3f, 0.3f, 0.33f, 0.6f});
    return c;
}

}  // namespace datagen

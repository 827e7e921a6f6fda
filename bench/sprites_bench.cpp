// 5,000 rotating, alpha-blended 32 x 32 sprites per frame in a 1024 x 768
// window: one sprite drawn at 5,000 places, each copy at its own angle, all
// angles turning from frame to frame.
//
// Three ways to draw the same frames, measured in alternating rounds so that a
// change in the machine's load touches all of them alike:
//   engine          Draw through the method table
//   per-quad        the same draws through matrices pushed and popped per quad
//   SDL2            the same quads through SDL2's OpenGL renderer
//
//   ./bench.sh sprites [seconds per measurement] [rounds]
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench_support.h"
#include "api/library_start.h"
#include "context/vel.h"
#include "sdl_peer.h"
#include "sprite/per_quad_drawing.h"
#include "sprite/sprite.h"

namespace velmor::bench {
namespace {

constexpr int SpriteSize = 32;
constexpr int Sprites = 5000;
constexpr float Alpha = 0.8f;

// Place and starting angle of copy i, spread over the window.
int PlaceX(int i) { return (i * 37) % (WindowWidth - SpriteSize); }
int PlaceY(int i) { return (i * 53) % (WindowHeight - SpriteSize); }
int Angle(int i, int frame) { return (i * 7 + frame * 3) % 360; }

}  // namespace
}  // namespace velmor::bench

int main(int argc, char** argv) {
    using namespace velmor;
    using namespace velmor::bench;
    LibraryAttach();
    const RunLength length = ParseRunLength(argc, argv);
    const std::vector<unsigned char> arrow = Arrow(SpriteSize);
    const std::string image = WriteTga(arrow, SpriteSize, "sprite");

    Series engine, perQuad, peer;
    for (int round = 0; round < length.rounds; ++round) {
        Vel* vel = OpenEngineWindow("sprites bench");
        if (!vel) return 1;
        Sprite* sprite = velCreateSprite();
        const SpriteMethods& s = *sprite->methods;
        if (s.LoadFromFile(sprite, image.c_str(), 0, 0) != 1) {
            std::fprintf(stderr, "the sprite image did not load\n");
            return 1;
        }
        s.SetAlpha(sprite, Alpha);
        const VelMethods& v = *vel->methods;
        for (const bool batched : {true, false}) {
            int frame = 0;
            const FrameRate rate = MeasureFrames(length.seconds, 20, [&] {
                v.ClearScreen(vel);
                for (int i = 0; i < Sprites; ++i) {
                    s.SetRotation(sprite, Angle(i, frame));
                    if (batched)
                        s.Draw(sprite, PlaceX(i), PlaceY(i));
                    else
                        SpriteDrawPerQuad(sprite, PlaceX(i), PlaceY(i));
                }
                v.Flip(vel);
                v.ProcessMessage(vel);
                ++frame;
            });
            (batched ? engine : perQuad).rounds.push_back(rate);
        }
        velDeleteSprite(sprite);
        CloseEngineWindow(vel);

        if (auto sdl = SdlPeer::Open(arrow, SpriteSize, false)) {
            std::vector<PeerQuad> quads(Sprites);
            int frame = 0;
            peer.rounds.push_back(MeasureFrames(length.seconds, 20, [&] {
                for (int i = 0; i < Sprites; ++i) {
                    quads[i] = {float(PlaceX(i)), float(PlaceY(i)), float(SpriteSize), float(Angle(i, frame)),
                                1.0f, 1.0f, 1.0f, Alpha};
                }
                sdl->DrawFrame(quads);
                ++frame;
            }));
        }
    }
    std::filesystem::remove(image);

    std::printf("sprites: %d rotating %dx%d sprites per frame, alpha-blended (alpha %.1f), linear filtering; "
                "window %dx%d; %d rounds of %.1f s\n",
                Sprites, SpriteSize, SpriteSize, double(Alpha), WindowWidth, WindowHeight, length.rounds,
                length.seconds);
    PrintRate("engine (Draw)", engine);
    PrintRate("per-quad path", perQuad);
    if (!peer.Empty()) PrintRate("SDL2 renderer (opengl, linear, alpha blend)", peer);
    PrintRatio("engine / per-quad", engine, perQuad);
    if (!peer.Empty()) PrintRatio("engine / SDL2", engine, peer);
    return 0;
}

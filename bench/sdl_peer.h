// The same quads drawn by SDL2's own 2D renderer (its OpenGL driver, linear
// filtering), for a yardstick from outside the engine. Built only when SDL2
// is installed; otherwise Open says so and returns null.
#pragma once

#include <memory>
#include <vector>

namespace velmor::bench {

// One textured quad in engine coordinates: lower-left corner, y up. `angle`
// turns it clockwise on screen about its centre, as a sprite's rotation does.
struct PeerQuad {
    float x, y, size, angle;
    float red, green, blue, alpha;
};

class SdlPeer {
public:
    virtual ~SdlPeer() = default;
    // Clears to black, draws the quads in order, presents, takes the window's events.
    virtual void DrawFrame(const std::vector<PeerQuad>& quads) = 0;

    // A 1024 x 768 window with a texture of the RGBA rows (bottom row first),
    // blended additively or by alpha; null (with the reason on stderr) when
    // SDL2 is missing or cannot open its OpenGL renderer.
    static std::unique_ptr<SdlPeer> Open(const std::vector<unsigned char>& rgba, int size, bool additive);
    static bool Available();
};

}  // namespace velmor::bench

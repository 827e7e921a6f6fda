/*
 * Implements SdlPeer over SDL2 when VELMOR_BENCH_HAVE_SDL2 is defined, and otherwise as a stub
 * whose Open prints why and returns null. The static Open builds a Peer, whose own Open sets the
 * renderer hints, creates the window, renderer and texture in that order and uploads the image.
 * DrawFrame then draws every quad with that single texture, and the destructor releases whatever
 * was created.
 */
#include "sdl_peer.h"

#include <cstdio>

#include "bench_support.h"

#ifdef VELMOR_BENCH_HAVE_SDL2
#include <SDL.h>

#include <cmath>
#include <cstring>
#endif

namespace velmor::bench {

#ifdef VELMOR_BENCH_HAVE_SDL2

namespace {

// Maps 0..1 to a byte with rounding and clamping, for the colour and alpha modulation.
Uint8 Byte(float unit) { return Uint8(std::lround(255.0f * std::fmin(std::fmax(unit, 0.0f), 1.0f))); }

class Peer final : public SdlPeer {
public:
    // Releases in the reverse order of creation and skips any pointer that a failed Open left
    // null.
    ~Peer() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const std::vector<unsigned char>& rgba, int size, bool additive) {
        // These hints must be set before SDL_CreateRenderer to take effect. Turning vsync off
        // keeps the measured frame rate from being capped by the display.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL_InitSubSystem");
        window_ = SDL_CreateWindow("SDL2 peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WindowWidth,
                                   WindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) return Fail("SDL_CreateWindow");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return Fail("SDL_CreateRenderer");
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        // SDL may fall back to another driver; refusing it here keeps a figure labelled opengl
        // from coming from anything else.
        if (std::strcmp(info.name, "opengl") != 0) {
            std::fprintf(stderr, "SDL2 chose the renderer \"%s\", not \"opengl\"\n", info.name);
            return false;
        }
        // ABGR8888 is a packed format whose bytes lie in memory as R, G, B, A on little-endian
        // machines, which is the byte order of the rows passed in.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size, size);
        if (!texture_) return Fail("SDL_CreateTexture");
        // SDL's rows run top down; the engine's images bottom up.
        std::vector<unsigned char> topDown(rgba.size());
        const size_t row = size_t(size) * 4;
        // Row y of the top-down copy is row size-1-y of the bottom-first input.
        for (int y = 0; y < size; ++y) std::memcpy(&topDown[y * row], &rgba[(size - 1 - y) * row], row);
        SDL_UpdateTexture(texture_, nullptr, topDown.data(), int(row));
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        return true;
    }

    void DrawFrame(const std::vector<PeerQuad>& quads) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const PeerQuad& q : quads) {
            SDL_SetTextureColorMod(texture_, Byte(q.red), Byte(q.green), Byte(q.blue));
            SDL_SetTextureAlphaMod(texture_, Byte(q.alpha));
            // Engine quads give their lower-left corner with y counted up from the bottom edge,
            // while SDL wants the top-left corner with y counted down. For example, y = 0 and size
            // 32 give a top of 768 - 0 - 32 = 736.
            const SDL_FRect target{q.x, float(WindowHeight) - q.y - q.size, q.size, q.size};
            // With a null centre, SDL turns the quad clockwise by angle degrees about the centre
            // of the target. Unrotated quads take the plain copy.
            if (q.angle != 0.0f)
                SDL_RenderCopyExF(renderer_, texture_, nullptr, &target, q.angle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer_, texture_, nullptr, &target);
        }
        SDL_RenderPresent(renderer_);
        // Drains and discards the window's pending events each frame.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

private:
    static bool Fail(const char* what) {
        std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
        return false;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace

bool SdlPeer::Available() { return true; }

// If setup fails, the Peer is destroyed on return and releases whatever it had created.
std::unique_ptr<SdlPeer> SdlPeer::Open(const std::vector<unsigned char>& rgba, int size, bool additive) {
    auto peer = std::make_unique<Peer>();
    if (!peer->Open(rgba, size, additive)) return nullptr;
    return peer;
}

#else

bool SdlPeer::Available() { return false; }

std::unique_ptr<SdlPeer> SdlPeer::Open(const std::vector<unsigned char>&, int, bool) {
    std::fprintf(stderr, "built without SDL2 (install libsdl2-dev and build again for the SDL2 figures)\n");
    return nullptr;
}

#endif

}  // namespace velmor::bench

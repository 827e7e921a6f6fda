// The particle emitter at its full table: 5001 live 32 x 32 additive particles
// with a soft round texture, drifting and fading across a 1024 x 768 window.
// About 50 of them fade out in every call and are born again before the next,
// so every frame starts with the table full.
//
// Three ways to draw the same scene, measured in alternating rounds so that a
// change in the machine's load touches all of them alike:
//   engine          UpdateAndDraw through the method table (one batch)
//   per-quad        the same update drawn one quad at a time, each with its
//                   own matrix push and pop, blend switch, bind and colour
//   SDL2            the same quads through SDL2's OpenGL renderer
// Also prints the calling thread's CPU time of one UpdateAndDraw per live
// particle, for both engine paths.
//
//   ./bench.sh particles [seconds per measurement] [rounds]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench_support.h"
#include "api/library_start.h"
#include "context/vel.h"
#include "particles/particle_emitter.h"
#include "particles/particle_motion.h"
#include "particles/per_quad_drawing.h"
#include "sdl_peer.h"

namespace velmor::bench {
namespace {

constexpr int ParticleSize = 32;
constexpr float Speed = 0.25f;
const float Red = 1.0f, Green = 0.6f, Blue = 0.2f;

// A small fixed generator, so that every path draws the same scene.
struct Lcg {
    uint32_t state = 12345;
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
    float Unit() { return float(Next() >> 8) / float(1u << 24); }
    int Below(int n) { return int(Next() >> 8) % n; }
};

int LiveParticles(const ParticleEmitter* emitter) {
    int live = 0;
    for (int slot = 0; slot < ParticleSlotsUsed; ++slot) live += emitter->particles[slot] != nullptr;
    return live;
}

struct EngineScene {
    ParticleEmitter* emitter = nullptr;
    Lcg random;

    explicit EngineScene(const std::string& image) {
        emitter = velCreateParticleEmitter();
        const ParticleEmitterMethods& e = *emitter->methods;
        e.Setup(emitter, image.c_str(), 1, 1.0f, 1, 0, 0, 0, 360, Speed, 0.0f, 0.0f, 1.0f);
        e.SetColor(emitter, Red, Green, Blue);
        // Staggered lives, so that about one in a hundred fades out in each call.
        for (int i = 0; i < ParticleSlotsUsed; ++i) Birth(float(i % 100 + 1) * 0.01f);
    }
    ~EngineScene() { velDeleteParticleEmitter(emitter); }

    void Birth(float life) {
        const ParticleEmitterMethods& e = *emitter->methods;
        e.SetPositionX(emitter, random.Below(WindowWidth - ParticleSize));
        e.SetPositionY(emitter, random.Below(WindowHeight - ParticleSize));
        e.SetLife(emitter, life);
        e.EmitParticle(emitter);
    }

    void Refill() {
        for (int missing = ParticleSlotsUsed - LiveParticles(emitter); missing > 0; --missing) Birth(1.0f);
    }
};

// The same particles for SDL2: position, velocity, alpha; the same birth rule.
struct PeerScene {
    struct Particle {
        float x, y, vx, vy, alpha;
    };
    std::vector<Particle> particles;
    std::vector<PeerQuad> quads;
    Lcg random;

    PeerScene() {
        for (int i = 0; i < ParticleSlotsUsed; ++i) particles.push_back(Birth(float(i % 100 + 1) * 0.01f));
    }

    Particle Birth(float life) {
        const float x = float(random.Below(WindowWidth - ParticleSize)), y = float(random.Below(WindowHeight - ParticleSize));
        const float radians = random.Unit() * 6.2831855f;
        return {x, y, std::cos(radians) * Speed, std::sin(radians) * Speed, life};
    }

    const std::vector<PeerQuad>& Step() {
        quads.clear();
        for (Particle& p : particles) {
            p.x += p.vx;
            p.y += p.vy;
            p.alpha -= 0.01f;
            if (!(p.alpha > 0.0f)) continue;
            quads.push_back({p.x, p.y, float(ParticleSize), 0.0f, Red, Green, Blue, p.alpha});
        }
        for (Particle& p : particles) {
            if (!(p.alpha > 0.0f)) p = Birth(1.0f);
        }
        return quads;
    }
};

}  // namespace
}  // namespace velmor::bench

int main(int argc, char** argv) {
    using namespace velmor;
    using namespace velmor::bench;
    LibraryAttach();
    const RunLength length = ParseRunLength(argc, argv);
    const std::vector<unsigned char> disc = SoftDisc(ParticleSize);
    const std::string image = WriteTga(disc, ParticleSize, "particle");

    Series engine, perQuad, peer;
    std::vector<double> engineCpu, perQuadCpu;
    for (int round = 0; round < length.rounds; ++round) {
        Vel* vel = OpenEngineWindow("particles bench");
        if (!vel) return 1;
        {
            EngineScene scene(image);
            const VelMethods& v = *vel->methods;
            for (const bool batched : {true, false}) {
                std::vector<double> cpu;
                const FrameRate rate = MeasureFrames(length.seconds, 20, [&] {
                    v.ClearScreen(vel);
                    const int live = LiveParticles(scene.emitter);
                    const double start = ThreadCpuSeconds();
                    if (batched)
                        scene.emitter->methods->UpdateAndDraw(scene.emitter);
                    else
                        EmitterUpdateAndDrawPerQuad(scene.emitter);
                    cpu.push_back((ThreadCpuSeconds() - start) / live);
                    v.Flip(vel);
                    v.ProcessMessage(vel);
                    scene.Refill();
                });
                (batched ? engine : perQuad).rounds.push_back(rate);
                (batched ? engineCpu : perQuadCpu).push_back(Median(cpu));
            }
        }
        CloseEngineWindow(vel);

        if (auto sdl = SdlPeer::Open(disc, ParticleSize, true)) {
            PeerScene scene;
            peer.rounds.push_back(MeasureFrames(length.seconds, 20, [&] { sdl->DrawFrame(scene.Step()); }));
        }
    }
    std::filesystem::remove(image);

    std::printf("particles: %d live, %dx%d additive, soft round texture, fading; window %dx%d; %d rounds of %.1f s\n",
                ParticleSlotsUsed, ParticleSize, ParticleSize, WindowWidth, WindowHeight, length.rounds, length.seconds);
    PrintRate("engine (UpdateAndDraw, one batch)", engine);
    PrintRate("per-quad path", perQuad);
    if (!peer.Empty()) PrintRate("SDL2 renderer (opengl, linear, additive)", peer);
    PrintRatio("engine / per-quad", engine, perQuad);
    if (!peer.Empty()) PrintRatio("engine / SDL2", engine, peer);
    std::printf("  UpdateAndDraw, calling thread CPU per live particle: engine %.0f ns, per-quad %.0f ns\n",
                Median(engineCpu) * 1e9, Median(perQuadCpu) * 1e9);
    return 0;
}

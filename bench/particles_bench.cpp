// The particle emitter at its full table: 5001 live 32 x 32 additive particles
// standing still across a 1024 x 768 window. Prints the frame rate of whole
// frames (clear, UpdateAndDraw, flip, one message) and what one UpdateAndDraw
// costs the calling thread. Uses only the public interface.
//
//   ./bench.sh particles [seconds]     (default 5 seconds of frames)
#include <velmor/velmor.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int WindowWidth = 1024, WindowHeight = 768;
constexpr int ParticleSize = 32;
constexpr int Particles = 5001;

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A soft white disc, brightest in the middle, as an uncompressed 32-bit TGA.
std::string WriteParticleImage() {
    std::vector<unsigned char> tga(18, 0);
    tga[2] = 2;  // uncompressed true colour
    tga[12] = ParticleSize;
    tga[14] = ParticleSize;
    tga[16] = 32;
    tga[17] = 8;  // eight alpha bits, rows bottom first
    for (int y = 0; y < ParticleSize; ++y) {
        for (int x = 0; x < ParticleSize; ++x) {
            const double dx = x + 0.5 - ParticleSize / 2.0, dy = y + 0.5 - ParticleSize / 2.0;
            const double falloff = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy) / (ParticleSize / 2.0));
            tga.insert(tga.end(), {255, 255, 255, static_cast<unsigned char>(255.0 * falloff)});
        }
    }
    const auto path = std::filesystem::temp_directory_path() / ("velmor_bench_" + std::to_string(getpid()) + ".tga");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
    return path.string();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / double(values.size());
}

}  // namespace

int main(int argc, char** argv) {
    const double runSeconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    Vel* vel = velCreateVel();
    if (!vel || !vel->methods->OpenWindow(vel, "particles bench", WindowWidth, WindowHeight, 32, 0)) {
        std::fprintf(stderr, "no window: is DISPLAY set? (./bench.sh particles starts an X server)\n");
        return 1;
    }
    const VelMethods& v = *vel->methods;
    v.SetClearColor(vel, 0.0f, 0.0f, 0.0f);

    const std::string image = WriteParticleImage();
    ParticleEmitter* emitter = velCreateParticleEmitter();
    const ParticleEmitterMethods& e = *emitter->methods;
    // Speed 0 and a life far longer than the run keep every particle alive and in view.
    e.Setup(emitter, image.c_str(), 1, 1.0f, 1, 0, 0, 0, 360, 0.0f, 0.0f, 10.0f, 1000.0f);
    std::filesystem::remove(image);
    e.SetColor(emitter, 1.0f, 0.6f, 0.2f);
    for (int i = 0; i < Particles; ++i) {
        e.SetPositionX(emitter, (i * 37) % (WindowWidth - ParticleSize));
        e.SetPositionY(emitter, (i * 53) % (WindowHeight - ParticleSize));
        e.EmitParticle(emitter);
    }

    for (int i = 0; i < 20; ++i) {  // warm-up: first uploads, shader variants
        v.ClearScreen(vel);
        e.UpdateAndDraw(emitter);
        v.Flip(vel);
        v.ProcessMessage(vel);
    }

    std::vector<double> callWall, callCpu;
    const double start = Seconds(CLOCK_MONOTONIC), processCpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    int frames = 0;
    while (Seconds(CLOCK_MONOTONIC) - start < runSeconds) {
        v.ClearScreen(vel);
        const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        e.UpdateAndDraw(emitter);
        callCpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0);
        callWall.push_back(Seconds(CLOCK_MONOTONIC) - wall0);
        v.Flip(vel);
        v.ProcessMessage(vel);
        ++frames;
    }
    const double elapsed = Seconds(CLOCK_MONOTONIC) - start;
    const double processCpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;

    std::printf("particles: %d live, %dx%d additive, window %dx%d, %d frames in %.2f s\n", Particles, ParticleSize,
                ParticleSize, WindowWidth, WindowHeight, frames, elapsed);
    std::printf("frames per second:                 %8.1f\n", frames / elapsed);
    std::printf("UpdateAndDraw, calling thread CPU: %8.3f ms median, %.3f ms mean\n", Median(callCpu) * 1e3,
                Mean(callCpu) * 1e3);
    std::printf("UpdateAndDraw, wall time:          %8.3f ms median, %.3f ms mean\n", Median(callWall) * 1e3,
                Mean(callWall) * 1e3);
    std::printf("whole frame, process CPU (all threads, rasteriser included): %.3f ms\n", processCpu / frames * 1e3);

    velDeleteParticleEmitter(emitter);
    v.CloseWindow(vel);
    velDeteleVel(vel);
    return 0;
}

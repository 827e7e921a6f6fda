/*
 * Shared helpers for the benchmarks: clock readings, a median, two generated RGBA test images
 * written as TGA files, a timed frame loop, opening and closing the engine window, argument
 * parsing and the report lines. Each MeasureFrames call yields one FrameRate. Callers collect
 * these into one Series per way of drawing, and PrintRate and PrintRatio reduce each Series to
 * medians over the rounds.
 */
#include "bench_support.h"

#include "context/vel.h"
#include "formats/file_access.h"
#include "formats/image_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <unistd.h>

namespace velmor::bench {
namespace {

// Returns the given clock's reading in seconds; only the difference between two readings means
// anything.
double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Maps 0..1 to 0..255 with rounding and clamps values outside that range: 0.5 gives lround(127.5)
// = 128, and -0.2 gives 0.
unsigned char Byte(double unit) { return static_cast<unsigned char>(std::lround(255.0 * std::clamp(unit, 0.0, 1.0))); }

}  // namespace

double MonotonicSeconds() { return Seconds(CLOCK_MONOTONIC); }
double ThreadCpuSeconds() { return Seconds(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }

// Takes the vector by value, so sorting leaves the caller's data alone. An even count averages the
// two middle values: {4, 1, 3, 2} sorts to 1 2 3 4 and gives 2.5. An empty vector gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::vector<unsigned char> SoftDisc(int size) {
    std::vector<unsigned char> rgba;
    rgba.reserve(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
            // Alpha falls linearly with the pixel centre's distance from the image centre and
            // reaches zero at the inscribed circle. For size 32 the middle pixels lie 0.707 from
            // the centre and get 1 - 0.707/16 ≈ 0.956, which is byte 244; the corners clamp to 0.
            const double falloff = 1.0 - std::sqrt(dx * dx + dy * dy) / (size / 2.0);
            rgba.insert(rgba.end(), {255, 255, 255, Byte(falloff)});
        }
    }
    return rgba;
}

std::vector<unsigned char> Arrow(int size) {
    std::vector<unsigned char> rgba;
    rgba.reserve(size_t(size) * size * 4);
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5 - half) / half, v = (y + 0.5) / size;  // u in -1..1 across, v 0..1 up
            // Shaft in the lower half, head widening downwards in the upper half.
            const double reach = v < 0.5 ? 0.3 : (1.0 - v) * 1.8;
            const double edge = (reach - std::abs(u)) * half;  // pixels inside the outline
            // Adding 0.5 centres a one-pixel ramp on the outline: a pixel centre on the outline
            // gets 128, half a pixel inside gets 255 and half a pixel outside gets 0.
            const unsigned char alpha = Byte(edge + 0.5);
            rgba.insert(rgba.end(), {Byte(0.4 + 0.6 * v), 200, Byte(1.0 - v), alpha});
        }
    }
    return rgba;
}

std::string WriteTga(const std::vector<unsigned char>& rgba, int size, const char* name) {
    // The writers take rows top first; these come bottom first.
    const size_t rowLength = size_t(size) * 4;
    // Copies rows from last to first. The test row-- > 0 checks before it decrements, so the
    // unsigned counter stops after row 0 instead of wrapping.
    std::vector<unsigned char> topFirst;
    topFirst.reserve(rgba.size());
    for (size_t row = size_t(size); row-- > 0;)
        topFirst.insert(topFirst.end(), rgba.begin() + long(row * rowLength), rgba.begin() + long((row + 1) * rowLength));
    // The process id in the name keeps the files of runs made at the same time apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("velmor_bench_" + std::to_string(getpid()) + "_" + name + ".tga");
    formats::WriteFileBytes(path.string(), formats::EncodeTga(size, size, 4, topFirst));
    return path.string();
}

// Warm-up frames run before the clocks are read. The do-while always draws at least one frame, so
// frames is never zero when it divides the CPU time.
FrameRate MeasureFrames(double seconds, int warmUp, const std::function<void()>& frame) {
    for (int i = 0; i < warmUp; ++i) frame();
    const double start = MonotonicSeconds(), cpuStart = ProcessCpuSeconds();
    int frames = 0;
    double elapsed = 0.0;
    do {
        frame();
        ++frames;
        elapsed = MonotonicSeconds() - start;
    } while (elapsed < seconds);
    return {frames / elapsed, (ProcessCpuSeconds() - cpuStart) / frames};
}

Vel* OpenEngineWindow(const char* title) {
    Vel* vel = velCreateVel();
    if (!vel || !vel->methods->OpenWindow(vel, title, WindowWidth, WindowHeight, 32, 0)) {
        std::fprintf(stderr, "no window: is DISPLAY set? (./bench.sh starts an X server)\n");
        if (vel) velDeteleVel(vel);
        return nullptr;
    }
    vel->methods->SetClearColor(vel, 0.0f, 0.0f, 0.0f);
    return vel;
}

void CloseEngineWindow(Vel* vel) {
    vel->methods->CloseWindow(vel);
    velDeteleVel(vel);
}

// atof and atoi give 0 for text that is not a number; the floors turn that into 0.1 seconds and 1
// round.
RunLength ParseRunLength(int argc, char** argv) {
    RunLength length;
    if (argc > 1) length.seconds = std::max(0.1, std::atof(argv[1]));
    if (argc > 2) length.rounds = std::max(1, std::atoi(argv[2]));
    return length;
}

void PrintRate(const char* name, const Series& series) {
    std::vector<double> fps, cpu;
    for (const FrameRate& r : series.rounds) {
        fps.push_back(r.perSecond);
        cpu.push_back(r.cpuPerFrame * 1e3);
    }
    std::printf("  %-42s %7.1f frames/s %8.1f ms CPU/frame   (rounds:", name, Median(fps), Median(cpu));
    for (double rate : fps) std::printf(" %.1f", rate);
    std::printf(")\n");
}

// Pairs rounds by index up to the shorter series and skips any pair whose divisor is zero. The CPU
// ratio is slower over faster, so both figures exceed 1 when the first series wins: 120 against 60
// frames/s gives 2.00x. With no pairs, both figures print 0.
void PrintRatio(const char* name, const Series& faster, const Series& slower) {
    std::vector<double> fps, cpu;
    for (size_t i = 0; i < faster.rounds.size() && i < slower.rounds.size(); ++i) {
        const FrameRate &a = faster.rounds[i], &b = slower.rounds[i];
        if (b.perSecond > 0.0) fps.push_back(a.perSecond / b.perSecond);
        if (a.cpuPerFrame > 0.0) cpu.push_back(b.cpuPerFrame / a.cpuPerFrame);
    }
    std::printf("  %-42s %7.2fx frames/s %6.2fx CPU/frame\n", name, Median(fps), Median(cpu));
}

}  // namespace velmor::bench

// What the benchmarks share: clocks, frame loops, the test images and the
// report lines. Benchmarks print figures and assert nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Vel;

namespace velmor::bench {

constexpr int WindowWidth = 1024, WindowHeight = 768;

double MonotonicSeconds();
double ThreadCpuSeconds();
double ProcessCpuSeconds();

double Median(std::vector<double> values);

// RGBA rows, bottom row first, of a size x size soft white disc: opaque in the
// middle, fading to transparent at the rim.
std::vector<unsigned char> SoftDisc(int size);
// RGBA rows of a size x size arrow pointing up, opaque on a transparent
// ground, with a soft edge: a picture whose rotation shows.
std::vector<unsigned char> Arrow(int size);
// An uncompressed 32-bit TGA of such rows in the temporary folder; the caller
// removes it.
std::string WriteTga(const std::vector<unsigned char>& rgba, int size, const char* name);

// Frames drawn by `frame` until `seconds` have passed (after `warmUp` frames
// that are not counted).
struct FrameRate {
    double perSecond;     // frames per second of wall time
    double cpuPerFrame;   // seconds of CPU per frame, all of the process's threads
};
FrameRate MeasureFrames(double seconds, int warmUp, const std::function<void()>& frame);

// An engine context with its 1024 x 768 window open and cleared to black, or
// null with a message on stderr.
Vel* OpenEngineWindow(const char* title);
void CloseEngineWindow(Vel* vel);

// Arguments: [seconds per measurement] [rounds].
struct RunLength {
    double seconds = 2.0;
    int rounds = 3;
};
RunLength ParseRunLength(int argc, char** argv);

// The rounds of one way of drawing a scene.
struct Series {
    std::vector<FrameRate> rounds;
    bool Empty() const { return rounds.empty(); }
};

// A "name  frames/s  CPU per frame" line, and a line of the ratios of two
// series: frame rates, and CPU per frame the other way up (both "how many
// times faster"), each the median of the rounds' ratios.
void PrintRate(const char* name, const Series& series);
void PrintRatio(const char* name, const Series& faster, const Series& slower);

}  // namespace velmor::bench

// Looking at windows of other clients on the test X server: the window tree,
// positions inside the parent, and the pixels a window shows now (read from
// the server, so a GL window's presented frame is included). Uses its own
// connection; no X header leaks out, so Qt test files can include this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::test {

// Children of `window`, bottom-most first; empty when it does not exist.
std::vector<unsigned long> ChildWindows(unsigned long window);
// The first window below `window` (at any depth) whose WM_CLASS class is `className`; 0 when none.
unsigned long FindDescendantByClass(unsigned long window, const std::string& className);
// A window anywhere on the screen whose title (_NET_WM_NAME or WM_NAME) is `title`; 0 when none.
unsigned long FindWindowByTitle(const std::string& title);
// Position relative to the parent window, and size.
bool PositionInParent(unsigned long window, int& x, int& y, int& width, int& height);

struct WindowImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top-down
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};
bool CaptureWindow(unsigned long window, WindowImage& out);

}  // namespace velmor::test

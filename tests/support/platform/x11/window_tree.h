// Looking at windows of other clients on the test X server: the window tree,
// positions inside the parent, titles, and the pixels a window shows now
// (read from the server, so a GL window's presented frame is included); the
// window-query half of test_platform.h. Uses its own connection; no X header
// leaks out, so Qt test files can include this.
#pragma once

#include <string>
#include <vector>

#include "support/platform/test_platform.h"

namespace velmor::test {

// Children of `window`, bottom-most first; empty when it does not exist.
std::vector<unsigned long> ChildWindows(unsigned long window);
// The first window below `window` (at any depth) whose WM_CLASS class is `className`; 0 when none.
unsigned long FindDescendantByClass(unsigned long window, const std::string& className);
// Position relative to the parent window, and size.
bool PositionInParent(unsigned long window, int& x, int& y, int& width, int& height);

}  // namespace velmor::test

// Direct X requests the tests need beside the engine: host windows, a real
// close request and window queries (the X11 side of test_platform.h), and
// the window properties only X11 has. Uses its own connection.
#pragma once

#include <string>
#include <vector>

#include "support/platform/test_platform.h"

namespace velmor::test {

// A UTF-8 or string property of a window ("" when missing).
std::string WindowProperty(unsigned long window, const char* name);
// A 32-bit property as a list of values (empty when missing).
std::vector<long> WindowCardinals(unsigned long window, const char* name);
// Minimum and maximum size of WM_NORMAL_HINTS; false when not set.
bool WindowSizeLimits(unsigned long window, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
// Position relative to the root and size of a window.
bool WindowGeometry(unsigned long window, int& x, int& y, int& width, int& height);

}  // namespace velmor::test

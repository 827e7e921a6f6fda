// Direct X requests the tests need beside the engine: a host window to embed
// into, a real close request, and window properties. Uses its own connection.
#pragma once

#include <string>
#include <vector>

namespace velmor::test {

// A plain mapped top-level window of the given size; 0 on failure.
unsigned long CreateHostWindow(int width, int height);
void DestroyHostWindow(unsigned long window);
// Sends WM_DELETE_WINDOW, as a window manager does for the close box.
void SendCloseRequest(unsigned long window);
// A UTF-8 or string property of a window ("" when missing).
std::string WindowProperty(unsigned long window, const char* name);
// A 32-bit property as a list of values (empty when missing).
std::vector<long> WindowCardinals(unsigned long window, const char* name);
// Minimum and maximum size of WM_NORMAL_HINTS; false when not set.
bool WindowSizeLimits(unsigned long window, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
// res_class of WM_CLASS.
std::string WindowClass(unsigned long window);
// Position relative to the root and size of a window.
bool WindowGeometry(unsigned long window, int& x, int& y, int& width, int& height);
// Whether the window exists on the server.
bool WindowExists(unsigned long window);

}  // namespace velmor::test

// Direct X requests the tests need beside the engine: a host window to embed
// into, a real close request, and window properties. Uses its own connection.
#pragma once

#include <string>

namespace velmor::test {

// A plain mapped top-level window of the given size; 0 on failure.
unsigned long CreateHostWindow(int width, int height);
void DestroyHostWindow(unsigned long window);
// Sends WM_DELETE_WINDOW, as a window manager does for the close box.
void SendCloseRequest(unsigned long window);
// A UTF-8 or string property of a window ("" when missing).
std::string WindowProperty(unsigned long window, const char* name);
// res_class of WM_CLASS.
std::string WindowClass(unsigned long window);
// Position relative to the root and size of a window.
bool WindowGeometry(unsigned long window, int& x, int& y, int& width, int& height);
// Whether the window exists on the server.
bool WindowExists(unsigned long window);

}  // namespace velmor::test

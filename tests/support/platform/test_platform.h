// The platform side of the test support, one interface with an X11 side
// (x11/) and a Win32 side (win32/): synthetic input as a user would give it,
// plain host windows, and queries on any window of the test display,
// including the pixels it shows now. Windows are named by their native handle
// as an integer (an X window id, an HWND). No system header leaks out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor::test {

using WindowHandle = std::uintptr_t;

// ---- Synthetic input. Every call returns once the input has reached the
// system, so the engine's next query sees it.

// Whether synthetic input is available (XTest on X11; always on Win32).
bool HasSyntheticInput();
// Moves the pointer to (x, y) relative to the top-left corner of the client
// area of `window` (the point may lie outside it).
void MovePointer(WindowHandle window, int x, int y);
// Keys are named by their X key symbol ("a", "Left", "KP_5", "F1",
// "Return"); the Win32 side maps the names the tests use to virtual keys.
void PressKey(const char* keyName);
void ReleaseKey(const char* keyName);
// Buttons: 1 left, 2 middle, 3 right.
void PressButton(unsigned int button);
void ReleaseButton(unsigned int button);
// Press and release back to back, with no frame in between.
void ClickButton(unsigned int button);
// Releases every key and button this helper left pressed (test clean-up).
void ReleaseAll();
// Whether the system shows a cursor at the pointer now (X11: the cursor image
// has a visible pixel; Win32: the cursor is showing).
bool CursorVisible();

// ---- Host windows.

// A plain visible top-level window with a client area of the given size; 0 on failure.
WindowHandle CreateHostWindow(int width, int height);
void DestroyHostWindow(WindowHandle window);
// Asks the window to close as its close box does (WM_DELETE_WINDOW on X11,
// SC_CLOSE on Win32).
void SendCloseRequest(WindowHandle window);

// ---- Window queries.

// A top-level window whose title is exactly `title`; 0 when none.
WindowHandle FindWindowByTitle(const std::string& title);
// The title's bytes as the window holds them.
std::string WindowTitle(WindowHandle window);
// The window class (res_class of WM_CLASS; the registered class on Win32).
std::string WindowClass(WindowHandle window);
// Size of the client area.
bool ClientSize(WindowHandle window, int& width, int& height);
// The whole window (title bar and border included where the system draws
// them) in screen coordinates: its top-left corner and its size.
bool WindowFrame(WindowHandle window, int& x, int& y, int& width, int& height);
// The parent window; 0 for a top-level window (or when it does not exist).
WindowHandle ParentWindow(WindowHandle window);
// Whether the window is shown (mapped and viewable).
bool WindowVisible(WindowHandle window);
// Whether the window exists.
bool WindowExists(WindowHandle window);

// The pixels a window's client area shows now, read from the display (so a
// GL window's presented frame is included).
struct WindowImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top-down
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};
bool CaptureWindow(WindowHandle window, WindowImage& out);

}  // namespace velmor::test

// Input queries: the cursor position relative to an engine window's client
// area, the asynchronous key state, the active window and the cursor display
// counter. All of it is the system's own state, asked at the moment of the
// call; nothing is remembered here.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {

bool GetCursorPosition(const Window* window, int& x, int& y) {
    if (!window || !IsWindow(window->handle)) return false;
    POINT point{};
    if (!GetCursorPos(&point)) return false;
    // From the desktop into the window's client coordinates (y down).
    MapWindowPoints(nullptr, window->handle, &point, 1);
    x = point.x;
    y = point.y;
    return true;
}

// Bit 15 while held, bit 0 when pressed since the previous query of the code:
// GetAsyncKeyState is already shaped that way.
uint16_t AsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF) return 0;
    return uint16_t(GetAsyncKeyState(virtualKey));
}

// GetActiveWindow answers for the calling thread, the one that created the
// window. A re-parented window is a child and never active; it is checked
// apart because its top-level host may well be.
bool IsActiveWindow(const Window* window) {
    return window && !window->reparented && GetActiveWindow() == window->handle;
}

int ChangeCursorCount(bool show) { return ShowCursor(show ? TRUE : FALSE); }

}  // namespace velmor::platform

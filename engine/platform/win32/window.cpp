// Engine windows: CreateWindowExA with the design's styles (decorated, fixed
// size and centred; or an undecorated popup at the origin), titles as
// Windows-1252 bytes, re-parenting into a host window, geometry and focus.
//
// A window's record lives in the backend state from creation to
// destruction; the system window points back at it (GWLP_USERDATA) so that
// the class's window procedure can hand it to the engine procedure.
#include <algorithm>

#include "platform/win32/win32_internal.h"

#include <GL/gl.h>

namespace velmor::platform {
namespace win32 {

Window* EngineWindowOf(HWND handle) {
    if (!handle) return nullptr;
    BackendState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const auto& window : state.windows) {
        if (window->handle == handle) return window.get();
    }
    return nullptr;
}

}  // namespace win32

namespace {
HWND HandleOf(WindowId id) { return reinterpret_cast<HWND>(id); }

bool IsEngineWindow(const Window* window) {
    if (!window) return false;
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const auto& owned : state.windows) {
        if (owned.get() == window) return true;
    }
    return false;
}

void ReleaseRecord(Window* window) {
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    auto& windows = state.windows;
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const std::unique_ptr<Window>& owned) { return owned.get() == window; }),
                  windows.end());
}
}  // namespace

Window* CreateNativeWindow(const WindowDesc& desc) {
    if (!desc.className || desc.width <= 0 || desc.height <= 0) return nullptr;
    const DWORD exStyle = desc.fullScreen ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    const DWORD style = desc.fullScreen ? WS_POPUP : WS_CAPTION | WS_SYSMENU;
    // The outer size whose client area is exactly the requested size.
    RECT outer{0, 0, desc.width, desc.height};
    if (!AdjustWindowRectEx(&outer, style, FALSE, exStyle)) return nullptr;
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    int x = 0, y = 0;
    if (!desc.fullScreen) {
        x = GetSystemMetrics(SM_CXSCREEN) / 2 - outerWidth / 2;
        y = GetSystemMetrics(SM_CYSCREEN) / 2 - outerHeight / 2;
    }

    Window* window = nullptr;
    {
        win32::BackendState& state = win32::State();
        std::lock_guard<std::mutex> guard(state.lock);
        state.windows.push_back(std::make_unique<Window>());
        window = state.windows.back().get();
    }
    // Created hidden; the record is attached during creation (WM_NCCREATE),
    // so the messages sent from inside this call already reach the engine
    // procedure with it.
    const HWND handle = CreateWindowExA(exStyle, desc.className, desc.title ? desc.title : "",
                                        style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, outerWidth, outerHeight,
                                        nullptr, nullptr, static_cast<HINSTANCE>(HostModule()), window);
    if (!handle) {
        ReleaseRecord(window);
        return nullptr;
    }
    window->handle = handle;
    // Taken once: with CS_OWNDC the window keeps this device context, and the
    // pixel format and GL context are bound to it.
    window->deviceContext = GetDC(handle);
    if (!window->deviceContext) {
        DestroyWindow(handle);
        ReleaseRecord(window);
        return nullptr;
    }
    return window;
}

bool DestroyNativeWindow(Window* window) {
    if (!IsEngineWindow(window)) return false;
    bool ok = true;
    // A window the system already destroyed (with its host, say) has no
    // handle left: only the record remains to go.
    if (window->handle) {
        win32::DropMessages(window->handle);
        if (window->deviceContext) ok = ReleaseDC(window->handle, window->deviceContext) != 0;
        if (!DestroyWindow(window->handle)) {
            ok = false;
            // Still alive (DestroyWindow refuses another thread's window): its
            // procedure keeps using the record, so the record stays too.
            if (IsWindow(window->handle)) return false;
        }
    }
    ReleaseRecord(window);
    return ok;
}

WindowId IdOfWindow(const Window* window) { return window ? reinterpret_cast<WindowId>(window->handle) : 0; }

Window* WindowFromId(WindowId id) { return win32::EngineWindowOf(HandleOf(id)); }

void* DeviceContextOf(Window* window) { return window ? window->deviceContext : nullptr; }

// The bytes go to the system unchanged: the ...A calls take Windows-1252.
void SetNativeWindowTitle(Window* window, const char* title) {
    if (window) SetWindowTextA(window->handle, title ? title : "");
}

void ShowNativeWindow(Window* window) {
    if (!window) return;
    ShowWindow(window->handle, SW_SHOW);
    SetForegroundWindow(window->handle);
    SetFocus(window->handle);
}

bool ReparentWindow(Window* window, WindowId host) {
    if (!window || !window->handle || !IsWindow(HandleOf(host))) return false;
    const LONG_PTR previousStyle = GetWindowLongPtrA(window->handle, GWL_STYLE);
    SetWindowLongPtrA(window->handle, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    if (!SetParent(window->handle, HandleOf(host))) {
        SetWindowLongPtrA(window->handle, GWL_STYLE, previousStyle);
        return false;
    }
    window->reparented = true;
    // A changed style takes effect with the next frame change; the window
    // then sits at the host's origin, its size unchanged until PlaceWindow.
    SetWindowPos(window->handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

bool GetOuterRect(WindowId id, int& x, int& y, int& width, int& height) {
    const HWND handle = HandleOf(id);
    RECT rect{};
    if (!handle || !GetWindowRect(handle, &rect)) return false;
    // GetWindowRect answers in screen coordinates; a child's position is
    // wanted in its parent's client coordinates (for a top-level window the
    // parent is the desktop, and nothing changes).
    POINT corner{rect.left, rect.top};
    if (const HWND parent = GetAncestor(handle, GA_PARENT)) MapWindowPoints(nullptr, parent, &corner, 1);
    x = corner.x;
    y = corner.y;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    return true;
}

// MoveWindow sends WM_SIZE to the window procedure before it returns.
bool PlaceWindow(Window* window, int x, int y, int width, int height) {
    if (!window || width <= 0 || height <= 0) return false;
    const bool moved = MoveWindow(window->handle, x, y, width, height, TRUE) != 0;
    // A GL driver may give a re-parented or resized window a new drawable and
    // take it up only at the next flush or swap (Wine does): flush now, so
    // that the next frame is drawn where the window is.
    if (moved && window->deviceContext && wglGetCurrentDC() == window->deviceContext) glFlush();
    return moved;
}

bool GetClientSize(const Window* window, int& width, int& height) {
    RECT rect{};
    if (!window || !GetClientRect(window->handle, &rect)) return false;
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    return true;
}

void FocusWindow(WindowId id) {
    const HWND handle = HandleOf(id);
    if (!handle) return;
    SetForegroundWindow(handle);
    SetFocus(handle);
}

}  // namespace velmor::platform

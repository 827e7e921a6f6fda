// Window classes: RegisterClassA with the engine's class settings, and the one
// system window procedure behind every class registered here, which passes
// each message to the engine procedure the class was registered with.
//
// The system keeps the registry (a name registered twice fails, names compare
// without case as Windows compares them); this file keeps only the engine
// procedure of each class, by its atom.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace win32 {
namespace {

WindowProcedure ProcedureOf(HWND handle) {
    const ATOM atom = ATOM(GetClassLongPtrA(handle, GCW_ATOM));
    BackendState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.procedures.find(atom);
    return found == state.procedures.end() ? nullptr : found->second;
}

}  // namespace

LRESULT CALLBACK ClassWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // CreateNativeWindow hands its record over as the creation parameter;
        // from here on every message of the window reaches the engine
        // procedure with it. (The few messages before this one, such as
        // WM_GETMINMAXINFO, have no record yet and get the default handling.)
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (auto* window = static_cast<Window*>(create->lpCreateParams)) {
            window->handle = handle;
            SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        }
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (window) {
        if (WindowProcedure procedure = ProcedureOf(handle)) {
            intptr_t result = 0;
            if (procedure(window, message, wParam, lParam, result)) return LRESULT(result);
        }
    }
    if (message == WM_NCDESTROY && window) {
        // The last message of the window: whoever destroyed it, the record
        // no longer names a system window.
        SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
        DropMessages(handle);
        window->handle = nullptr;
        window->deviceContext = nullptr;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

}  // namespace win32

bool RegisterWindowClass(const char* name, WindowProcedure procedure) {
    if (!name || !*name) return false;
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = win32::ClassWindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = static_cast<HINSTANCE>(HostModule());
    windowClass.hIcon = LoadIconA(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name;
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    const ATOM atom = RegisterClassA(&windowClass);
    if (!atom) return false;
    // An atom freed by an earlier unregistration may come back: overwrite.
    state.procedures[atom] = procedure;
    return true;
}

bool UnregisterWindowClass(const char* name) {
    if (!name || !*name) return false;
    const auto module = static_cast<HINSTANCE>(HostModule());
    win32::BackendState& state = win32::State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Fails while a window of the class exists, as the system decides.
    if (!UnregisterClassA(name, module)) return false;
    // The atom of the name is gone with it; forget every procedure whose
    // class no longer exists.
    for (auto it = state.procedures.begin(); it != state.procedures.end();) {
        WNDCLASSA info{};
        const bool alive = GetClassInfoA(module, MAKEINTATOM(it->first), &info) &&
                           info.lpfnWndProc == win32::ClassWindowProcedure;
        it = alive ? std::next(it) : state.procedures.erase(it);
    }
    return true;
}

// Only classes registered through this backend count: GetClassInfoA also
// finds the system's own classes ("BUTTON"), which were never registered here.
bool IsWindowClassRegistered(const char* name) {
    if (!name || !*name) return false;
    WNDCLASSA info{};
    return GetClassInfoA(static_cast<HINSTANCE>(HostModule()), name, &info) &&
           info.lpfnWndProc == win32::ClassWindowProcedure;
}

}  // namespace velmor::platform

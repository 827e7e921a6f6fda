// The backend's process state, process start-up, the host module and the
// screen size.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace win32 {

BackendState& State() {
    static BackendState state;
    return state;
}

}  // namespace win32

// Nothing to prepare: the system's window, GDI and WGL calls need no set-up
// and are safe from any thread.
void Initialise() {}

// Window classes belong to the host executable's module, also when the engine
// runs inside a DLL, so that a host sees the classes as its own.
void* HostModule() { return GetModuleHandleA(nullptr); }

// A Windows session always has its desktop.
bool HasDisplay() { return true; }

bool GetScreenSize(int& width, int& height) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace velmor::platform

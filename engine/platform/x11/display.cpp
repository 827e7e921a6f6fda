// The process-wide X connection, its error handler, the screen size, and the
// backend's one state record.
#include <X11/Xlib.h>

#include <cstdio>
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace x11 {
namespace {
// X errors are recorded, never fatal: a failed request shows up as a failed
// platform call.
int RecordError(Display*, XErrorEvent* event) {
    State().lastError.store(event->error_code);
    return 0;
}
}  // namespace

Backend& State() {
    static Backend backend;
    return backend;
}

Display* GetDisplay() {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.connectionLock);
    if (!state.connectionTried) {
        state.connectionTried = true;
        state.display = XOpenDisplay(nullptr);
        if (state.display) {
            XSetErrorHandler(RecordError);
            state.wmProtocols = XInternAtom(state.display, "WM_PROTOCOLS", False);
            state.wmDeleteWindow = XInternAtom(state.display, "WM_DELETE_WINDOW", False);
        }
    }
    return state.display;
}

// The name Xlib tried: DISPLAY's value, or empty when it is not set.
void ReportNoDisplay() {
    const char* name = XDisplayName(nullptr);
    if (name && *name)
        std::fprintf(stderr, "velmor: cannot open the display \"%s\"\n", name);
    else
        std::fprintf(stderr, "velmor: cannot open the display: DISPLAY is not set\n");
}

Atom WmProtocols() { return State().wmProtocols; }
Atom WmDeleteWindow() { return State().wmDeleteWindow; }

void ResetError() { State().lastError.store(0); }
int LastError() { return State().lastError.load(); }

}  // namespace x11

void Initialise() {
    std::call_once(x11::State().threadsInitialised, [] { XInitThreads(); });
}

// Window classes are registered process-wide, so any non-null token serves
// as the module they belong to.
void* HostModule() { return &x11::State().moduleToken; }

bool HasDisplay() { return x11::GetDisplay() != nullptr; }

bool GetScreenSize(int& width, int& height) {
    Display* display = x11::GetDisplay();
    if (!display) return false;
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    return true;
}

}  // namespace velmor::platform

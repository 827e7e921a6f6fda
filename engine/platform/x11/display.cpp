// The process-wide X connection, its error handler, and the screen size.
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace x11 {
namespace {
std::mutex connectionLock;
Display* connection = nullptr;
bool connectionTried = false;
std::atomic<int> lastError{0};
Atom protocolsAtom = 0;
Atom deleteAtom = 0;

// X errors are recorded, never fatal: a failed request shows up as a failed
// platform call.
int RecordError(Display*, XErrorEvent* event) {
    lastError.store(event->error_code);
    return 0;
}
}  // namespace

Display* GetDisplay() {
    std::lock_guard<std::mutex> guard(connectionLock);
    if (!connectionTried) {
        connectionTried = true;
        connection = XOpenDisplay(nullptr);
        if (connection) {
            XSetErrorHandler(RecordError);
            protocolsAtom = XInternAtom(connection, "WM_PROTOCOLS", False);
            deleteAtom = XInternAtom(connection, "WM_DELETE_WINDOW", False);
        }
    }
    return connection;
}

Atom WmProtocols() { return protocolsAtom; }
Atom WmDeleteWindow() { return deleteAtom; }

void ResetError() { lastError.store(0); }
int LastError() { return lastError.load(); }

}  // namespace x11

void Initialise() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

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

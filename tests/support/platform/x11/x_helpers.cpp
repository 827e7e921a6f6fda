/*
 * Wraps single Xlib requests for tests. It can create, map and destroy a plain host window, send a
 * WM_DELETE_WINDOW close request, and read the string, 32-bit, size-hint, class and geometry data
 * of any window. Every function goes through one Display that is opened on first use; when it
 * cannot be opened, the function does nothing or returns an empty or false result. Calls that
 * change server state end with XSync, so the change is done before they return.
 */
#include "support/platform/x11/x_helpers.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace velmor::test {
namespace {
// Returning 0 drops the error. Xlib's default handler would print it and end the process.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Display* Connection() {
    // Opened from DISPLAY on the first call and shared by every helper here. A failed open leaves
    // it null, and each caller checks for that.
    static Display* display = [] {
        Display* d = XOpenDisplay(nullptr);
        return d;
    }();
    return display;
}
}  // namespace

unsigned long CreateHostWindow(int width, int height) {
    Display* display = Connection();
    if (!display) return 0;
    // A child of the root at (50, 50) with no border and pixel 0 for border and background. The
    // sync after mapping means the map request has been processed before the handle is returned.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, unsigned(width),
                                              unsigned(height), 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

void DestroyHostWindow(unsigned long window) {
    Display* display = Connection();
    // A zero handle is skipped rather than sent to the server.
    if (!display || !window) return;
    XDestroyWindow(display, window);
    XSync(display, False);
}

void SendCloseRequest(unsigned long window) {
    Display* display = Connection();
    if (!display) return;
    // The client-message layout a window manager uses for a close request: WM_PROTOCOLS, format
    // 32, the WM_DELETE_WINDOW atom and a CurrentTime timestamp.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the server delivers the event to the client that created the
    // window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

std::string WindowProperty(unsigned long window, const char* name) {
    Display* display = Connection();
    if (!display) return "";
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // Reads at most 4096 32-bit units of any type. Only 8-bit data is kept, so a 32-bit property
    // yields "".
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        // For format 8, count is the number of bytes, and they are copied as they are, embedded
        // zeros included.
        if (format == 8) value.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return value;
}

std::vector<long> WindowCardinals(unsigned long window, const char* name) {
    std::vector<long> values;
    Display* display = Connection();
    if (!display) return values;
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Xlib returns format-32 data as one long per value, so count longs are copied, at most
        // 64.
        if (format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return values;
}

bool WindowSizeLimits(unsigned long window, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
    Display* display = Connection();
    if (!display) return false;
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied)) return false;
    // Both the minimum and the maximum must be present. If either is missing, the result is false
    // and the outputs are left untouched.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return false;
    minWidth = hints.min_width;
    minHeight = hints.min_height;
    maxWidth = hints.max_width;
    maxHeight = hints.max_height;
    return true;
}

std::string WindowClass(unsigned long window) {
    Display* display = Connection();
    if (!display) return "";
    XClassHint hint{};
    std::string value;
    if (XGetClassHint(display, window, &hint)) {
        // Only res_class is returned. Both strings are allocated by Xlib and freed here.
        if (hint.res_class) value = hint.res_class;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return value;
}

bool WindowGeometry(unsigned long window, int& x, int& y, int& width, int& height) {
    Display* display = Connection();
    if (!display) return false;
    // The XSync before restoring the old handler makes the server report any error from these
    // requests while the ignoring handler is still installed.
    auto previous = XSetErrorHandler(ignoreErrors);
    XWindowAttributes attributes{};
    const bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    Window child;
    // Translating (0, 0) to the root gives the window's position. If the attribute query failed, x
    // and y are left unchanged.
    if (ok) XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSync(display, False);
    XSetErrorHandler(previous);
    // On failure, the zeroed attributes make width and height 0.
    width = attributes.width;
    height = attributes.height;
    return ok;
}

// No window manager runs on the test server: a window has no frame around it.
bool WindowFrame(WindowHandle window, int& x, int& y, int& width, int& height) {
    return WindowGeometry(window, x, y, width, height);
}

bool WindowExists(unsigned long window) {
    int x, y, w, h;
    // Existence is judged by whether the geometry query succeeds. The position and size are thrown
    // away.
    return WindowGeometry(window, x, y, w, h);
}

}  // namespace velmor::test

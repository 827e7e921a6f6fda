// Top-level engine windows: creation with a GL-capable visual, fixed size,
// centring, class and title, re-parenting into a host window, geometry.
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace x11 {

void AddWindow(Window* window) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.windowsLock);
    state.windows.push_back(window);
}

void RemoveWindow(Window* window) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.windowsLock);
    auto& windows = state.windows;
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

Window* FindWindow(::Window id) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.windowsLock);
    for (Window* window : state.windows) {
        if (window->id == id) return window;
    }
    return nullptr;
}

void ApplyCursorToAll() {
    std::vector<Window*> windows;
    {
        Backend& state = State();
        std::lock_guard<std::mutex> guard(state.windowsLock);
        windows = state.windows;
    }
    for (Window* window : windows) ApplyCursor(window);
}

}  // namespace x11

namespace {

void SetUtf8Property(Display* display, ::Window id, const char* name, const std::string& value) {
    const Atom property = XInternAtom(display, name, False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, id, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), int(value.size()));
}

// Fixed size: no resizing, no minimise or maximise, a close box.
void SetFixedSizeHints(Display* display, ::Window id, int x, int y, int width, int height, bool fullScreen) {
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PPosition | USPosition | PMinSize | PMaxSize;
    hints->x = x;
    hints->y = y;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, id, hints);
    XFree(hints);

    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } motif = {};
    constexpr unsigned long FunctionsFlag = 1, DecorationsFlag = 2;
    constexpr unsigned long FunctionMove = 4, FunctionClose = 32;
    constexpr unsigned long DecorBorder = 2, DecorTitle = 8, DecorMenu = 16;
    motif.flags = FunctionsFlag | DecorationsFlag;
    motif.functions = FunctionMove | FunctionClose;
    motif.decorations = fullScreen ? 0 : (DecorBorder | DecorTitle | DecorMenu);
    const Atom motifAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, id, motifAtom, motifAtom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&motif),
                    5);
}

bool WaitForEvent(Display* display, ::Window id, int type) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    XEvent event;
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(display, id, type, &event)) {
            XPutBackEvent(display, &event);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace

Window* CreateNativeWindow(const WindowDesc& desc) {
    Display* display = x11::GetDisplay();
    if (!display) {
        x11::ReportNoDisplay();
        return nullptr;
    }
    if (desc.width <= 0 || desc.height <= 0) return nullptr;
    const WindowProcedure procedure = x11::ClassProcedure(desc.className);
    if (!procedure) return nullptr;
    const int screen = DefaultScreen(display);
    const ::Window root = RootWindow(display, screen);

    // X fixes a window's visual when it is created: the window takes the
    // visual of the GL configuration nearest the screen's own depth, and its
    // pixel format is later chosen among the configurations of that visual.
    XVisualInfo* visual = nullptr;
    GLXFBConfig config{};
    if (x11::FindConfig(display, DefaultDepth(display, screen), 0, config)) {
        visual = glXGetVisualFromFBConfig(display, config);
    }
    Visual* xVisual = visual ? visual->visual : DefaultVisual(display, screen);
    const int depth = visual ? visual->depth : DefaultDepth(display, screen);

    auto* window = new Window{};
    window->procedure = procedure;
    window->colormap = XCreateColormap(display, root, xVisual, AllocNone);

    const int width = desc.width, height = desc.height;
    // Full screen at the origin; windowed centred on the screen, each half an
    // integer division.
    int x = 0, y = 0;
    if (!desc.fullScreen) {
        x = DisplayWidth(display, screen) / 2 - width / 2;
        y = DisplayHeight(display, screen) / 2 - height / 2;
    }
    XSetWindowAttributes attributes{};
    attributes.colormap = window->colormap;
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    attributes.event_mask = StructureNotifyMask | ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | FocusChangeMask;
    x11::ResetError();
    window->id = XCreateWindow(display, root, x, y, unsigned(width), unsigned(height), 0, depth, InputOutput, xVisual,
                               CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    if (visual) XFree(visual);
    XSync(display, False);
    if (!window->id || x11::LastError()) {
        XFreeColormap(display, window->colormap);
        delete window;
        return nullptr;
    }
    window->width = width;
    window->height = height;

    XClassHint classHint;
    classHint.res_name = const_cast<char*>(desc.className);
    classHint.res_class = const_cast<char*>(desc.className);
    XSetClassHint(display, window->id, &classHint);
    Atom protocols[] = {x11::WmDeleteWindow()};
    XSetWMProtocols(display, window->id, protocols, 1);
    SetFixedSizeHints(display, window->id, x, y, width, height, desc.fullScreen);
    if (desc.fullScreen) {
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom fullScreenState = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(display, window->id, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&fullScreenState), 1);
    }
    x11::AddWindow(window);
    SetNativeWindowTitle(window, desc.title);
    x11::ApplyCursor(window);
    XFlush(display);
    return window;
}

bool DestroyNativeWindow(Window* window) {
    Display* display = x11::GetDisplay();
    if (!window || !display) return false;
    x11::RemoveWindow(window);
    x11::DropMessages(window);
    x11::ResetError();
    XDestroyWindow(display, window->id);
    XFreeColormap(display, window->colormap);
    XSync(display, False);
    const bool ok = x11::LastError() == 0;
    // Events still queued for the window go nowhere.
    XEvent event;
    while (XCheckWindowEvent(display, window->id, ~0L, &event)) {
    }
    delete window;
    return ok;
}

WindowId IdOfWindow(const Window* window) { return window ? WindowId(window->id) : 0; }

Window* WindowFromId(WindowId id) { return id ? x11::FindWindow(::Window(id)) : nullptr; }

// There is no device context apart from the window on this backend: hosts
// see the window record itself.
void* DeviceContextOf(Window* window) { return window; }

void SetNativeWindowTitle(Window* window, const char* title) {
    Display* display = x11::GetDisplay();
    if (!window || !display) return;
    const std::string utf8 = x11::Cp1252ToUtf8(title);
    SetUtf8Property(display, window->id, "_NET_WM_NAME", utf8);
    // WM_NAME as Latin-1 for window managers that read only that.
    XStoreName(display, window->id, title ? title : "");
    XSync(display, False);
}

void ShowNativeWindow(Window* window) {
    Display* display = x11::GetDisplay();
    if (!window || !display) return;
    XMapRaised(display, window->id);
    XFlush(display);
    WaitForEvent(display, window->id, MapNotify);
    FocusWindow(window->id);
}

void FocusWindow(WindowId id) {
    Display* display = x11::GetDisplay();
    if (!display) return;
    const ::Window root = DefaultRootWindow(display);
    // Ask a window manager, if one runs, and set the focus directly too.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = ::Window(id);
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    x11::ResetError();
    XSetInputFocus(display, ::Window(id), RevertToParent, CurrentTime);
    XSync(display, False);
}

bool ReparentWindow(Window* window, WindowId host) {
    Display* display = x11::GetDisplay();
    if (!window || !display) return false;
    x11::ResetError();
    XReparentWindow(display, window->id, ::Window(host), 0, 0);
    XMapWindow(display, window->id);
    XSync(display, False);
    window->reparented = true;
    return x11::LastError() == 0;
}

bool GetOuterRect(WindowId id, int& x, int& y, int& width, int& height) {
    Display* display = x11::GetDisplay();
    if (!display || !id) return false;
    ::Window root;
    int wx = 0, wy = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    x11::ResetError();
    if (!XGetGeometry(display, ::Window(id), &root, &wx, &wy, &w, &h, &border, &depth) || x11::LastError()) {
        return false;
    }
    x = wx;
    y = wy;
    width = int(w + 2 * border);
    height = int(h + 2 * border);
    return true;
}

// The size message goes to the window's procedure before this returns, as
// the design's window system delivers it, and it goes whatever the size: a
// size the server cannot take (zero or less) is still reported. The
// server's own notice of the change later becomes a queued size message as
// well, as every size change of an engine window does.
bool PlaceWindow(Window* window, int x, int y, int width, int height) {
    Display* display = x11::GetDisplay();
    if (!window || !display) return false;
    bool moved = false;
    if (width > 0 && height > 0) {
        x11::ResetError();
        XMoveResizeWindow(display, window->id, x, y, unsigned(width), unsigned(height));
        XSync(display, False);
        moved = x11::LastError() == 0;
    }
    intptr_t result = 0;
    if (window->procedure) window->procedure(window, message::Size, 0, PackSize(width, height), result);
    return moved;
}

bool GetClientSize(const Window* window, int& width, int& height) {
    int x = 0, y = 0;
    return window && GetOuterRect(window->id, x, y, width, height);
}

}  // namespace velmor::platform

/*
 * Answers window-tree queries for the X11 side over one display connection, opened lazily and
 * kept. Every query that touches a window of another client runs inside QuietErrors, so a window
 * that has gone gives an empty, zero or false result instead of reaching the previous error
 * handler. The searches walk XQueryTree children depth first, and a window counts as shown only
 * when it is viewable. Captures turn each pixel's masked channels into RGB bytes, with rows from
 * the top down.
 */
#include "support/platform/x11/window_tree.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/platform/x11/x_helpers.h"

namespace velmor::test {
namespace {

Display* Connection() {
    // The connection is opened on first use. When no display can be reached it stays null, and
    // every query that checks it returns empty, 0 or false.
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Windows of other clients may go at any moment: errors mean "gone".
class QuietErrors {
public:
    QuietErrors() : previous_(XSetErrorHandler(IgnoreErrors)) {}
    ~QuietErrors() {
        // XSync makes errors from the requests sent inside this scope arrive while IgnoreErrors is
        // still installed. Without it they could surface later under the previous handler, and
        // Xlib's default handler exits the process.
        if (Display* display = Connection()) XSync(display, False);
        XSetErrorHandler(previous_);
    }

private:
    XErrorHandler previous_;
};

// _NET_WM_NAME is preferred, with WM_NAME through XFetchName as the fallback, and neither gives an
// empty string. A _NET_WM_NAME that is set but empty also falls through to WM_NAME.
std::string Title(Display* display, WindowHandle window) {
    std::string title = WindowProperty(window, "_NET_WM_NAME");
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

unsigned long FindBelow(Display* display, Window window, int depth, const std::string& title) {
    // Children of the root are searched at depth 0, and recursion stops after depth 3, so only
    // windows up to four levels below the root are examined.
    if (depth > 3) return 0;
    for (unsigned long child : ChildWindows(window)) {
        // The search is depth first: a window is checked before its children, and siblings are
        // taken in the order XQueryTree lists them, which is bottom to top in stacking order.
        if (Title(display, child) == title) return child;
        if (unsigned long found = FindBelow(display, child, depth + 1, title)) return found;
    }
    return 0;
}

}  // namespace

std::vector<unsigned long> ChildWindows(unsigned long window) {
    Display* display = Connection();
    std::vector<unsigned long> result;
    if (!display) return result;
    QuietErrors quiet;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // Xlib owns the children array, so it is copied and then freed with XFree. A failed query,
    // such as for a window that has gone, leaves the result empty.
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        result.assign(children, children + count);
        if (children) XFree(children);
    }
    return result;
}

unsigned long FindDescendantByClass(unsigned long window, const std::string& className) {
    // Each recursion level opens its own scope. Every scope restores the handler it found, so the
    // outermost one puts back the original handler.
    QuietErrors quiet;
    for (unsigned long child : ChildWindows(window)) {
        if (WindowClass(child) == className) return child;
        if (unsigned long found = FindDescendantByClass(child, className)) return found;
    }
    return 0;
}

unsigned long FindWindowByTitle(const std::string& title) {
    Display* display = Connection();
    if (!display) return 0;
    QuietErrors quiet;
    return FindBelow(display, DefaultRootWindow(display), 0, title);
}

bool PositionInParent(unsigned long window, int& x, int& y, int& width, int& height) {
    Display* display = Connection();
    if (!display) return false;
    QuietErrors quiet;
    XWindowAttributes attributes{};
    // x and y are relative to the parent window's origin, and width and height exclude the border.
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    x = attributes.x;
    y = attributes.y;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool CaptureWindow(unsigned long window, WindowImage& out) {
    Display* display = Connection();
    if (!display) return false;
    QuietErrors quiet;
    XWindowAttributes attributes{};
    // XGetImage on a window that is not viewable raises a BadMatch error, so such a window is
    // refused before the call.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    out.width = image->width;
    out.height = image->height;
    out.rgb.resize(size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Each channel is the pixel masked and then shifted down by the mask's count of
            // trailing zeros. For example, with red_mask 0xff0000 the pixel 0x12ab34 gives a red
            // of 0x12.
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* rgb = &out.rgb[(size_t(y) * out.width + x) * 3];
            rgb[0] = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            rgb[1] = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            rgb[2] = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return true;
}

std::string WindowTitle(WindowHandle window) {
    Display* display = Connection();
    if (!display) return "";
    QuietErrors quiet;
    return Title(display, window);
}

bool ClientSize(WindowHandle window, int& width, int& height) {
    // The client size is the window's own width and height from its attributes; its position is
    // discarded.
    int x, y;
    return PositionInParent(window, x, y, width, height);
}

WindowHandle ParentWindow(WindowHandle window) {
    Display* display = Connection();
    if (!display) return 0;
    QuietErrors quiet;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    // Only the root counts as no parent. Under a window manager that reparents, a client window
    // therefore reports its frame window as its parent.
    return parent == root ? 0 : parent;
}

bool WindowVisible(WindowHandle window) {
    Display* display = Connection();
    if (!display) return false;
    QuietErrors quiet;
    XWindowAttributes attributes{};
    // Only IsViewable counts, so a mapped window with an unmapped ancestor (IsUnviewable) reports
    // false.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace velmor::test

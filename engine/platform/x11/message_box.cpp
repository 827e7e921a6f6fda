// Message boxes: a small modal X11 box (caption, text, OK button; Enter, Escape,
// a click on OK or the close box ends it) and one line on stderr. Without a
// display, stderr alone. Tests replace the presenter.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

const char* IconWord(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return "error";
        case MessageIcon::Exclamation: return "warning";
        default: return "information";
    }
}

// Splits on '\n' and always yields at least one line: "" gives {""}, "a\nb" gives {"a", "b"} and
// "a\n" gives {"a", ""}, so a trailing newline adds an empty line to the box's height.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Resources of one box, released on every path.
struct BoxResources {
    // Set by the aggregate initialisation in ShowX11Box; the destructor uses it whatever else was
    // acquired.
    Display* display;
    ::Window window = 0;
    GC gc = nullptr;
    XFontStruct* font = nullptr;
    // Runs on each return from the event loop, freeing only what was obtained; the flush makes the
    // window vanish before the caller goes on.
    ~BoxResources() {
        if (font) XFreeFont(display, font);
        if (gc) XFreeGC(display, gc);
        if (window) XDestroyWindow(display, window);
        XFlush(display);
    }
};

void ShowX11Box(Display* display, const char* text, const char* caption) {
    BoxResources box{display};
    const std::vector<std::string> lines = Lines(text ? text : "");
    // The "fixed" font may fail to load; with no font the layout falls back to a line height of
    // 16, a text width of 120, a baseline offset of 10 and an OK width of 12.
    box.font = XLoadQueryFont(display, "fixed");
    // For example, ascent 11 and descent 2 give 17 pixels per line.
    const int lineHeight = box.font ? box.font->ascent + box.font->descent + 4 : 16;
    int textWidth = 120;
    for (const auto& line : lines) {
        if (box.font) textWidth = std::max(textWidth, XTextWidth(box.font, line.c_str(), int(line.size())));
    }
    // A 24-pixel margin on each side of the text; the extra 72 in height holds the top margin and
    // the button. Two lines at 17 pixels and a 120-wide text give 168 by 106.
    const int width = textWidth + 48, height = int(lines.size()) * lineHeight + 72;
    int screenWidth = 800, screenHeight = 600;
    GetScreenSize(screenWidth, screenHeight);
    const int screen = DefaultScreen(display);
    // Centred on the screen with integer halves: a 168-wide box on an 800-wide screen starts at x
    // 316.
    box.window = XCreateSimpleWindow(display, RootWindow(display, screen), screenWidth / 2 - width / 2,
                                     screenHeight / 2 - height / 2, unsigned(width), unsigned(height), 1,
                                     BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, box.window, ExposureMask | KeyPressMask | ButtonPressMask);
    XStoreName(display, box.window, caption ? caption : "");
    // WM_NAME above gets the caption's raw bytes; _NET_WM_NAME gets its UTF-8 form.
    const std::string utf8 = x11::Cp1252ToUtf8(caption);
    XChangeProperty(display, box.window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    // With WM_DELETE_WINDOW registered, the close box arrives as a ClientMessage, handled at the
    // bottom of the loop.
    Atom protocols[] = {x11::WmDeleteWindow()};
    XSetWMProtocols(display, box.window, protocols, 1);
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, box.window, typeAtom, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialogAtom), 1);
    box.gc = XCreateGC(display, box.window, 0, nullptr);
    if (box.font) XSetFont(display, box.gc, box.font->fid);
    XMapRaised(display, box.window);
    XFlush(display);

    const int buttonWidth = 72, buttonHeight = 24;
    // The button is centred horizontally, 12 pixels above the bottom edge: a height of 106 puts
    // its top at 70.
    const int buttonX = width / 2 - buttonWidth / 2, buttonY = height - buttonHeight - 12;
    // Redraws everything on each Expose, since the window is cleared first.
    auto paint = [&] {
        XClearWindow(display, box.window);
        XSetForeground(display, box.gc, BlackPixel(display, screen));
        int y = 24 + (box.font ? box.font->ascent : 10);
        for (const auto& line : lines) {
            XDrawString(display, box.window, box.gc, 24, y, line.c_str(), int(line.size()));
            y += lineHeight;
        }
        XDrawRectangle(display, box.window, box.gc, buttonX, buttonY, buttonWidth, buttonHeight);
        const int okWidth = box.font ? XTextWidth(box.font, "OK", 2) : 12;
        XDrawString(display, box.window, box.gc, buttonX + buttonWidth / 2 - okWidth / 2,
                    buttonY + buttonHeight / 2 + 4, "OK", 2);
        XFlush(display);
    };

    for (;;) {
        XEvent event;
        // ClientMessage cannot be selected by an event mask, so this call never returns one; it
        // gets its own check below.
        if (XCheckWindowEvent(display, box.window, ExposureMask | KeyPressMask | ButtonPressMask, &event)) {
            if (event.type == Expose) {
                paint();
            } else if (event.type == KeyPress) {
                // Index 0 is the unshifted keysym; Return, keypad Enter, Escape and space all
                // dismiss the box.
                const KeySym key = XLookupKeysym(&event.xkey, 0);
                if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space) return;
            } else if (event.type == ButtonPress) {
                const int x = event.xbutton.x, y = event.xbutton.y;
                // The bounds are inclusive, so a click on the button's outline also counts.
                if (x >= buttonX && x <= buttonX + buttonWidth && y >= buttonY && y <= buttonY + buttonHeight) return;
            }
            continue;
        }
        if (XCheckTypedWindowEvent(display, box.window, ClientMessage, &event)) {
            // Any ClientMessage whose first datum is WM_DELETE_WINDOW ends the box; other client
            // messages are taken and ignored.
            if (Atom(event.xclient.data.l[0]) == x11::WmDeleteWindow()) return;
            continue;
        }
        // Polls rather than blocks, so the caller stays inside ShowX11Box until the box is
        // dismissed.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
}  // namespace

// Stored atomically; storing null puts back the default stderr-and-box behaviour.
void SetMessageBoxPresenter(MessageBoxPresenter replacement) { x11::State().presenter.store(replacement); }

void ShowMessageBox(const char* text, const char* caption, MessageIcon icon) {
    // A custom presenter gets the raw text and caption and replaces both the stderr line and the
    // box.
    if (MessageBoxPresenter custom = x11::State().presenter.load()) {
        custom(text, caption, icon);
        return;
    }
    // The line reads "caption (icon): text", for example "Oops (error): Disk full".
    std::fprintf(stderr, "%s (%s): %s\n", x11::Cp1252ToUtf8(caption).c_str(), IconWord(icon),
                 x11::Cp1252ToUtf8(text).c_str());
    if (Display* display = x11::GetDisplay()) ShowX11Box(display, text, caption);
}

}  // namespace velmor::platform

/*
 * Fakes pointer motion and key and button presses through XTest on one lazily opened display, and
 * checks through XFixes whether the cursor image has any opaque pixel. Presses made through
 * PressKey and PressButton are recorded in two sets, so that ReleaseAll can release whatever is
 * still down. Every fake that is actually sent is followed by an XSync round trip. Nothing is sent
 * when there is no display or when the key or button code is 0.
 */
#include "support/platform/x11/xtest_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <set>
#include <string>

namespace velmor::test {
namespace {

Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

std::set<KeyCode>& HeldKeys() {
    static std::set<KeyCode> keys;
    return keys;
}

std::set<unsigned int>& HeldButtons() {
    static std::set<unsigned int> buttons;
    return buttons;
}

KeyCode CodeOf(Display* display, const char* keysymName) {
    const KeySym sym = XStringToKeysym(keysymName);
    // An unknown key symbol name, or a symbol with no key code on the server, gives 0, which Fake
    // treats as nothing to send.
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

// XTest input is processed when the request is: once this round trip is
// answered, the events are on their way to every client that selected them.
void Settle(Display* display) { XSync(display, False); }

// Sends one fake press or release and keeps `held` in step, so that
// ReleaseAll can undo whatever a failed test left down.
template <typename Code, typename Send>
void Fake(std::set<Code>& held, Code code, bool down, Send send) {
    Display* display = Connection();
    if (!display || !code) return;
    send(display, code, down ? True : False);
    // A code pressed twice keeps a single entry, so one release clears it.
    if (down) {
        held.insert(code);
    } else {
        held.erase(code);
    }
    Settle(display);
}

void FakeKey(const char* keysymName, bool down) {
    Display* display = Connection();
    if (!display) return;
    Fake(HeldKeys(), CodeOf(display, keysymName), down,
         [](Display* d, KeyCode code, Bool press) { XTestFakeKeyEvent(d, code, press, CurrentTime); });
}

void FakeButton(unsigned int button, bool down) {
    // The button number serves as the code, so button 0 sends nothing.
    Fake(HeldButtons(), button, down,
         [](Display* d, unsigned int b, Bool press) { XTestFakeButtonEvent(d, b, press, CurrentTime); });
}

}  // namespace

bool HasSyntheticInput() { return HasXTest(); }

bool HasXTest() {
    Display* display = Connection();
    int event, error, major, minor;
    return display && XTestQueryExtension(display, &event, &error, &major, &minor);
}

void MovePointer(unsigned long window, int x, int y) {
    Display* display = Connection();
    if (!display) return;
    int rootX = x, rootY = y;
    Window child;
    // XTest motion takes root coordinates, so the point is translated first. For example, (10, 5)
    // in a borderless window at (50, 50) becomes (60, 55).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    Settle(display);
}

void PressKey(const char* keysymName) { FakeKey(keysymName, true); }
void ReleaseKey(const char* keysymName) { FakeKey(keysymName, false); }
void PressButton(unsigned int button) { FakeButton(button, true); }
void ReleaseButton(unsigned int button) { FakeButton(button, false); }

void ClickButton(unsigned int button) {
    Display* display = Connection();
    if (!display) return;
    // Neither event touches the held set, because the button ends up released.
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    Settle(display);
}

void ReleaseAll() {
    Display* display = Connection();
    if (!display) return;
    // Keys are released before buttons, each in ascending code order, with a single sync after all
    // of them.
    for (KeyCode code : HeldKeys()) XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (unsigned int button : HeldButtons()) XTestFakeButtonEvent(display, button, False, CurrentTime);
    HeldKeys().clear();
    HeldButtons().clear();
    Settle(display);
}

bool CursorVisible() {
    Display* display = Connection();
    if (!display) return false;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    // When no cursor image is returned, the cursor counts as not visible.
    if (!image) return false;
    bool visible = false;
    // The pixel count is taken in unsigned long. The first pixel with a nonzero alpha byte ends
    // the scan.
    for (unsigned long i = 0; i < static_cast<unsigned long>(image->width) * image->height; ++i) {
        // ARGB, one pixel per unsigned long.
        if ((image->pixels[i] >> 24) & 0xFF) {
            visible = true;
            break;
        }
    }
    XFree(image);
    return visible;
}

}  // namespace velmor::test

// Input queries: the cursor position relative to an engine window, the
// asynchronous state of keys and mouse buttons by virtual-key code, the active
// window, and the cursor display counter.
//
// Held state is live (XQueryKeymap, the XQueryPointer button mask). "Pressed
// since the previous query of that code" comes from the press events the
// message pump has seen since that query, so a click shorter than a frame is
// still reported. Keys are matched by keycode, not by the symbol a key
// produces, so a keypad digit counts whether or not Num Lock is on.
#include <X11/keysym.h>

#include <array>
#include <mutex>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {
namespace {

using x11::KeyCodes;
using x11::VirtualKeyCount;

// Virtual-key code to key symbol; 0 where the code has no key. Mouse buttons
// (1, 2, 4, 5, 6) are handled apart.
constexpr std::array<KeySym, VirtualKeyCount> BuildKeyTable() {
    std::array<KeySym, VirtualKeyCount> table{};
    table[0x08] = XK_BackSpace;
    table[0x09] = XK_Tab;
    table[0x0C] = XK_Clear;
    table[0x0D] = XK_Return;
    table[0x10] = XK_Shift_L;
    table[0x11] = XK_Control_L;
    table[0x12] = XK_Alt_L;
    table[0x13] = XK_Pause;
    table[0x14] = XK_Caps_Lock;
    table[0x1B] = XK_Escape;
    table[0x20] = XK_space;
    table[0x21] = XK_Prior;
    table[0x22] = XK_Next;
    table[0x23] = XK_End;
    table[0x24] = XK_Home;
    table[0x25] = XK_Left;
    table[0x26] = XK_Up;
    table[0x27] = XK_Right;
    table[0x28] = XK_Down;
    table[0x2C] = XK_Print;
    table[0x2D] = XK_Insert;
    table[0x2E] = XK_Delete;
    for (int i = 0; i < 10; ++i) table[0x30 + i] = XK_0 + i;
    for (int i = 0; i < 26; ++i) table[0x41 + i] = XK_a + i;
    table[0x5B] = XK_Super_L;
    table[0x5C] = XK_Super_R;
    for (int i = 0; i < 10; ++i) table[0x60 + i] = XK_KP_0 + i;
    table[0x6A] = XK_KP_Multiply;
    table[0x6B] = XK_KP_Add;
    table[0x6C] = XK_KP_Separator;
    table[0x6D] = XK_KP_Subtract;
    table[0x6E] = XK_KP_Decimal;
    table[0x6F] = XK_KP_Divide;
    for (int i = 0; i < 24; ++i) table[0x70 + i] = XK_F1 + i;
    table[0x90] = XK_Num_Lock;
    table[0x91] = XK_Scroll_Lock;
    table[0xA0] = XK_Shift_L;
    table[0xA1] = XK_Shift_R;
    table[0xA2] = XK_Control_L;
    table[0xA3] = XK_Control_R;
    table[0xA4] = XK_Alt_L;
    table[0xA5] = XK_Alt_R;
    table[0xBA] = XK_semicolon;
    table[0xBB] = XK_equal;
    table[0xBC] = XK_comma;
    table[0xBD] = XK_minus;
    table[0xBE] = XK_period;
    table[0xBF] = XK_slash;
    table[0xC0] = XK_grave;
    table[0xDB] = XK_bracketleft;
    table[0xDC] = XK_backslash;
    table[0xDD] = XK_bracketright;
    table[0xDE] = XK_apostrophe;
    return table;
}

constexpr std::array<KeySym, VirtualKeyCount> KeyTable = BuildKeyTable();

// The generic modifier codes also answer for the right-hand key.
KeySym SecondKeySym(int virtualKey) {
    switch (virtualKey) {
        case 0x10: return XK_Shift_R;
        case 0x11: return XK_Control_R;
        case 0x12: return XK_Alt_R;
        default: return 0;
    }
}

// Mouse buttons as virtual-key codes: X button number, 0 when none.
unsigned int ButtonOf(int virtualKey) {
    switch (virtualKey) {
        case 0x01: return Button1;  // left
        case 0x02: return Button3;  // right
        case 0x04: return Button2;  // middle
        case 0x05: return 8;        // first extra
        case 0x06: return 9;        // second extra
        default: return 0;
    }
}

// The keycodes of each virtual key, looked up once per keyboard mapping.
// Call with the backend's inputLock held.
const std::array<KeyCodes, VirtualKeyCount>& Keycodes(Display* display) {
    x11::Backend& state = x11::State();
    if (!state.keycodesKnown) {
        for (int vk = 0; vk < VirtualKeyCount; ++vk) {
            state.keycodes[vk][0] = KeyTable[vk] ? XKeysymToKeycode(display, KeyTable[vk]) : 0;
            const KeySym second = SecondKeySym(vk);
            state.keycodes[vk][1] = second ? XKeysymToKeycode(display, second) : 0;
        }
        state.keycodesKnown = true;
    }
    return state.keycodes;
}

bool Matches(const KeyCodes& codes, unsigned int keycode) {
    return keycode != 0 && (codes[0] == keycode || codes[1] == keycode);
}

bool KeycodeHeld(const char keys[32], KeyCode code) { return code && (keys[code / 8] & (1 << (code % 8))); }

}  // namespace

namespace x11 {

int VirtualKeyFromKeycode(unsigned int keycode) {
    Display* display = GetDisplay();
    if (!display) return 0;
    std::lock_guard<std::mutex> guard(State().inputLock);
    const auto& codes = Keycodes(display);
    // The lowest code wins, so a shift key reads as the generic VK_SHIFT.
    for (int vk = 0; vk < VirtualKeyCount; ++vk) {
        if (Matches(codes[vk], keycode)) return vk;
    }
    return 0;
}

void NoteKeyPress(unsigned int keycode) {
    Display* display = GetDisplay();
    if (!display) return;
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.inputLock);
    const auto& codes = Keycodes(display);
    // Every code of the key is pressed: VK_SHIFT and VK_LSHIFT alike.
    for (int vk = 0; vk < VirtualKeyCount; ++vk) {
        if (Matches(codes[vk], keycode)) state.pressedSinceQuery[vk] = true;
    }
}

void NoteButtonPress(unsigned int button) {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.inputLock);
    for (int vk = 1; vk <= 6; ++vk) {
        if (ButtonOf(vk) == button) state.pressedSinceQuery[vk] = true;
    }
}

void ForgetKeyMapping() {
    Backend& state = State();
    std::lock_guard<std::mutex> guard(state.inputLock);
    state.keycodesKnown = false;
}

void ApplyCursor(Window* window) {
    Display* display = GetDisplay();
    if (!display || !window) return;
    const bool hide = State().cursorCounter.load() < 0;
    if (hide == window->cursorHidden) return;
    if (hide) {
        // An invisible cursor: a 1x1 bitmap with an empty mask.
        static const char empty[1] = {0};
        const Pixmap blank = XCreateBitmapFromData(display, window->id, empty, 1, 1);
        XColor black{};
        const Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
        XDefineCursor(display, window->id, cursor);
        XFreeCursor(display, cursor);
        XFreePixmap(display, blank);
    } else {
        XUndefineCursor(display, window->id);
    }
    window->cursorHidden = hide;
    // Round trip: the cursor has changed on the server when the call returns.
    XSync(display, False);
}

}  // namespace x11

bool GetCursorPosition(const Window* window, int& x, int& y) {
    Display* display = x11::GetDisplay();
    if (!display || !window) return false;
    ::Window root, child;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, window->id, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) return false;
    x = windowX;
    y = windowY;
    return true;
}

uint16_t AsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= VirtualKeyCount) return 0;
    Display* display = x11::GetDisplay();
    if (!display) return 0;
    bool held = false;
    if (const unsigned int button = ButtonOf(virtualKey)) {
        ::Window root, child;
        int rx, ry, wx, wy;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &mask);
        // The core protocol has held bits for buttons 1 to 5 only.
        if (button <= 5) held = (mask & (Button1Mask << (button - 1))) != 0;
    } else {
        KeyCodes codes;
        {
            std::lock_guard<std::mutex> guard(x11::State().inputLock);
            codes = Keycodes(display)[virtualKey];
        }
        if (!codes[0] && !codes[1]) return 0;
        char keys[32];
        XQueryKeymap(display, keys);
        held = KeycodeHeld(keys, codes[0]) || KeycodeHeld(keys, codes[1]);
    }
    // The round trip above read every event the server sent before it
    // answered; taking them in now means a press that is already over when
    // the state was read is still counted by this query, not the next one.
    x11::PumpEvents();
    bool pressed;
    {
        x11::Backend& state = x11::State();
        std::lock_guard<std::mutex> guard(state.inputLock);
        pressed = state.pressedSinceQuery[virtualKey];
        state.pressedSinceQuery[virtualKey] = false;
    }
    return uint16_t((held ? 0x8000 : 0) | (pressed ? 1 : 0));
}

bool IsActiveWindow(const Window* window) {
    Display* display = x11::GetDisplay();
    if (!display || !window || window->reparented) return false;
    // With a window manager, the window it calls active; else the focus.
    const Atom activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (activeAtom != None) {
        Atom type;
        int format;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), activeAtom, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            const bool known = count == 1 && format == 32;
            const ::Window active = known ? *reinterpret_cast<::Window*>(data) : 0;
            XFree(data);
            if (known && active) return active == window->id;
        }
    }
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window->id;
}

int ChangeCursorCount(bool show) {
    std::atomic<int>& counter = x11::State().cursorCounter;
    const int count = show ? counter.fetch_add(1) + 1 : counter.fetch_sub(1) - 1;
    // Every live engine window follows the counter.
    x11::ApplyCursorToAll();
    return count;
}

}  // namespace velmor::platform

// The Win32 side of test_platform.h: keys and buttons through SendInput, the
// pointer placed with SetCursorPos (exact pixels, where SendInput's absolute
// moves are scaled to 0..65535), host windows of a class of their own, and
// window queries through the User32 calls. Captures copy the window's client
// area from the screen with GDI, so a GL window's presented frame is included.
// Also the Win32-only style queries of win32_helpers.h.
#include "support/platform/test_platform.h"
#include "support/platform/win32/win32_helpers.h"

#include <windows.h>

#include <cstring>
#include <set>

namespace velmor::test {
namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// Holds the keys pressed through PressKey and not yet released, so that ReleaseAll can send the
// matching key-ups. Because it is a set, repeated presses of one key leave a single entry.
std::set<WORD>& HeldKeys() {
    static std::set<WORD> keys;
    return keys;
}

// Holds the buttons from PressButton in the same way. ClickButton never adds to it, because its
// button ends up released.
std::set<unsigned int>& HeldButtons() {
    static std::set<unsigned int> buttons;
    return buttons;
}

// Holds the function installed by SetMessagePreTranslator. It is empty until one is set.
MessagePreTranslator& PreTranslator() {
    static MessagePreTranslator translator;
    return translator;
}

// Lets the window procedures of this thread see what the input produced.
void Settle() {
    // Takes every message already queued for this thread without waiting. A message the
    // pre-translator reports as handled is neither translated nor dispatched.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The emptiness test comes first because calling an empty std::function throws
        // bad_function_call.
        if (PreTranslator() && PreTranslator()(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

struct KeyName {
    const char* name;
    WORD key;
};

// The X key symbol names the tests use, as virtual keys.
constexpr KeyName NamedKeys[] = {
    {"Left", VK_LEFT},       {"Right", VK_RIGHT},     {"Up", VK_UP},           {"Down", VK_DOWN},
    {"Return", VK_RETURN},   {"Escape", VK_ESCAPE},   {"space", VK_SPACE},     {"Tab", VK_TAB},
    {"BackSpace", VK_BACK},  {"Shift_L", VK_LSHIFT},  {"Shift_R", VK_RSHIFT},  {"Control_L", VK_LCONTROL},
    {"Control_R", VK_RCONTROL}, {"Alt_L", VK_LMENU},  {"Home", VK_HOME},       {"End", VK_END},
    {"Prior", VK_PRIOR},     {"Next", VK_NEXT},       {"Insert", VK_INSERT},   {"Delete", VK_DELETE},
    {"KP_Add", VK_ADD},      {"KP_Subtract", VK_SUBTRACT}, {"KP_Multiply", VK_MULTIPLY},
    {"KP_Divide", VK_DIVIDE}, {"KP_Decimal", VK_DECIMAL},
};

// The name is tried in this order: a single letter or digit, a keypad digit, a function key, then
// the table. For example, "a" gives 'A' (the virtual keys of letters and digits are their
// upper-case ASCII codes), "KP_5" gives VK_NUMPAD0 + 5, and "F12" gives VK_F1 + 11.
WORD VirtualKey(const char* name) {
    const size_t length = std::strlen(name);
    if (length == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return WORD(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return WORD(c);
    }
    // Requiring exactly four characters leaves names such as "KP_Add" to the table.
    if (length == 4 && std::strncmp(name, "KP_", 3) == 0 && name[3] >= '0' && name[3] <= '9')
        return WORD(VK_NUMPAD0 + (name[3] - '0'));
    // A name that starts with F but has no number in 1..24 after it (atoi gives 0) falls through
    // to the table.
    if (name[0] == 'F' && length >= 2 && length <= 3) {
        const int number = std::atoi(name + 1);
        if (number >= 1 && number <= 24) return WORD(VK_F1 + number - 1);
    }
    for (const KeyName& entry : NamedKeys)
        if (std::strcmp(entry.name, name) == 0) return entry.key;
    // An unknown name gives 0. PressKey and ReleaseKey then send nothing and record nothing, but
    // they still settle.
    return 0;
}

// Keys that sit on the extended part of a keyboard: the flag tells the
// right-hand Control and Alt from the left-hand ones.
bool ExtendedKey(WORD key) {
    switch (key) {
        case VK_RCONTROL: case VK_RMENU: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE: case VK_DIVIDE:
            return true;
        default:
            return false;
    }
}

void SendKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    // For example, releasing VK_RCONTROL sends KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY, which the
    // system reads as the right-hand Control key going up.
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (ExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof(INPUT));
}

// Any button other than 1, 2 or 3 gives 0, and SendButton then sends nothing. PressButton still
// records such a button in HeldButtons.
DWORD ButtonFlag(unsigned int button, bool down) {
    switch (button) {
        case 1: return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        case 2: return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        case 3: return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        default: return 0;
    }
}

void SendButton(unsigned int button, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = ButtonFlag(button, down);
    if (input.mi.dwFlags) SendInput(1, &input, sizeof(INPUT));
}

// This class is registered once, by the first call to CreateHostWindow.
constexpr const char* HostClass = "VelmorTestHost";

}  // namespace

void SetMessagePreTranslator(MessagePreTranslator translator) { PreTranslator() = std::move(translator); }

bool HasSyntheticInput() { return true; }

// With a window of 0, the point is used as screen coordinates.
void MovePointer(WindowHandle window, int x, int y) {
    POINT point{x, y};
    if (window) ClientToScreen(Hwnd(window), &point);
    SetCursorPos(point.x, point.y);
    Settle();
}

void PressKey(const char* keyName) {
    if (WORD key = VirtualKey(keyName)) {
        SendKey(key, true);
        HeldKeys().insert(key);
    }
    Settle();
}

void ReleaseKey(const char* keyName) {
    if (WORD key = VirtualKey(keyName)) {
        SendKey(key, false);
        HeldKeys().erase(key);
    }
    Settle();
}

void PressButton(unsigned int button) {
    SendButton(button, true);
    HeldButtons().insert(button);
    Settle();
}

void ReleaseButton(unsigned int button) {
    SendButton(button, false);
    HeldButtons().erase(button);
    Settle();
}

// Both events go out before any message is taken, so no frame can run between the press and the
// release.
void ClickButton(unsigned int button) {
    SendButton(button, true);
    SendButton(button, false);
    Settle();
}

// Every key-up and button-up is sent before the sets are cleared, and then a single Settle lets
// them all reach the window procedures.
void ReleaseAll() {
    for (WORD key : HeldKeys()) SendKey(key, false);
    for (unsigned int button : HeldButtons()) SendButton(button, false);
    HeldKeys().clear();
    HeldButtons().clear();
    Settle();
}

// GetCursorInfo fails unless cbSize is set first.
bool CursorVisible() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}

WindowHandle CreateHostWindow(int width, int height) {
    // The static initialiser tries registration once per process. If it fails, every later call
    // returns 0 without trying again.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = HostClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    if (!registered) return 0;
    // AdjustWindowRectEx grows the wanted client rectangle into the outer rectangle that
    // WS_OVERLAPPEDWINDOW needs, so the client area comes out at width x height.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExA(0, HostClass, "velmor test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // Settling runs the messages that creating and showing the window queued.
    Settle();
    return reinterpret_cast<WindowHandle>(window);
}

void DestroyHostWindow(WindowHandle window) {
    if (window) DestroyWindow(Hwnd(window));
    Settle();
}

// The request is posted rather than sent, so it takes effect only when the thread that owns the
// window next takes its messages.
void SendCloseRequest(WindowHandle window) { PostMessageA(Hwnd(window), WM_SYSCOMMAND, SC_CLOSE, 0); }

WindowHandle FindWindowByTitle(const std::string& title) {
    return reinterpret_cast<WindowHandle>(FindWindowA(nullptr, title.c_str()));
}

std::string WindowTitle(WindowHandle window) {
    // A title longer than 511 bytes comes back cut short. A length of 0, for an empty title or a
    // failed call, gives an empty string.
    char title[512] = {};
    const int length = GetWindowTextA(Hwnd(window), title, sizeof title);
    return std::string(title, size_t(length > 0 ? length : 0));
}

std::string WindowClass(WindowHandle window) {
    char name[256] = {};
    const int length = GetClassNameA(Hwnd(window), name, sizeof name);
    return std::string(name, size_t(length > 0 ? length : 0));
}

bool ClientSize(WindowHandle window, int& width, int& height) {
    RECT client{};
    if (!GetClientRect(Hwnd(window), &client)) return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool WindowFrame(WindowHandle window, int& x, int& y, int& width, int& height) {
    RECT frame{};
    if (!GetWindowRect(Hwnd(window), &frame)) return false;
    x = frame.left;
    y = frame.top;
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
    return true;
}

// The style comes back as a LONG_PTR and is narrowed to 32 bits.
unsigned int ClassStyle(WindowHandle window) { return unsigned(GetClassLongPtrA(Hwnd(window), GCL_STYLE)); }

unsigned int WindowStyle(WindowHandle window) { return unsigned(GetWindowLongPtrA(Hwnd(window), GWL_STYLE)); }

unsigned int ExtendedWindowStyle(WindowHandle window) {
    return unsigned(GetWindowLongPtrA(Hwnd(window), GWL_EXSTYLE));
}

WindowHandle ParentWindow(WindowHandle window) {
    // GetAncestor(GA_PARENT) gives the desktop for a top-level window;
    // GetParent would also report an owner.
    HWND parent = GetAncestor(Hwnd(window), GA_PARENT);
    // GetAncestor returns null for the desktop itself or for an invalid handle, and the desktop is
    // the parent of every top-level window. All of these cases give 0.
    if (!parent || parent == GetDesktopWindow()) return 0;
    return reinterpret_cast<WindowHandle>(parent);
}

bool WindowVisible(WindowHandle window) { return IsWindowVisible(Hwnd(window)) != FALSE; }

bool WindowExists(WindowHandle window) { return window && IsWindow(Hwnd(window)) != FALSE; }

bool CaptureWindow(WindowHandle window, WindowImage& out) {
    HWND hwnd = Hwnd(window);
    // BitBlt copies from the screen, so the capture is whatever shows at the client area's
    // position, including any window lying over it. A hidden window is refused outright.
    if (!IsWindowVisible(hwnd)) return false;
    RECT client{};
    if (!GetClientRect(hwnd, &client)) return false;
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return false;
    POINT origin{0, 0};
    // This is the screen position of the client area's top-left corner, which BitBlt uses as its
    // source point.
    ClientToScreen(hwnd, &origin);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for a top-down DIB, so row 0 of `bits` is the top row, as WindowImage
    // expects.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    // With 32 bits and BI_RGB, each pixel is stored as the bytes B, G, R and one unused byte.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != FALSE;
        // GdiFlush makes sure the blit has finished writing `bits` before the CPU reads them.
        GdiFlush();
        // The bitmap is deselected before it is deleted, because a bitmap still selected into a DC
        // cannot be deleted.
        SelectObject(memory, previous);
        if (ok) {
            out.width = width;
            out.height = height;
            out.rgb.resize(size_t(width) * height * 3);
            const auto* bgra = static_cast<const uint8_t*>(bits);
            // For example, screen bytes (0, 0, 255, x) become rgb (255, 0, 0).
            for (size_t i = 0; i < size_t(width) * height; ++i) {
                out.rgb[i * 3 + 0] = bgra[i * 4 + 2];
                out.rgb[i * 3 + 1] = bgra[i * 4 + 1];
                out.rgb[i * 3 + 2] = bgra[i * 4 + 0];
            }
        }
    }
    // The clean-up runs on every path once the DCs are held. When the copy fails, `out` is left
    // untouched.
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace velmor::test

// Smoke test of the Win32 platform backend, run under Wine: every group of
// platform calls is driven against the real system (windows, WGL, GDI fonts,
// SendInput, display modes, files) and checked against what the system itself
// reports. Prints one line per check and exits non-zero when any fails.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace platform = velmor::platform;
using platform::PumpResult;
using platform::Window;

namespace {

int checks = 0, failures = 0;

// Counts the check, counts a failure when ok is false, and prints the result with the source text
// and line that CHECK supplies. Output is flushed each time, so the lines already printed are
// still there if a later platform call crashes the process.
void Check(bool ok, const char* what, int line) {
    ++checks;
    if (!ok) ++failures;
    std::printf("%s %s (line %d)\n", ok ? "ok  " : "FAIL", what, line);
    std::fflush(stdout);
}
// Stringizing the condition makes each printed line show the exact expression checked, for example
// "FAIL platform::PendingMessages() == 0 (line N)".
#define CHECK(condition) Check((condition), #condition, __LINE__)

void Section(const char* name) { std::printf("-- %s\n", name); }

// ---- what the window procedures saw ----------------------------------------

struct Seen {
    // One call to EngineProcedure, kept with its raw arguments so the tests can match wParam and
    // lParam exactly.
    Window* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
// Every call EngineProcedure receives, in arrival order. Groups clear it before acting, so Saw and
// LastSeen only find that group's traffic.
std::vector<Seen> seen;

// As the engine's procedure: the close box posts quit, the size is taken,
// key messages are handled; the rest goes to the default handling.
bool EngineProcedure(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
    // The call is logged before the switch, so messages left to the default handling also appear
    // in the log.
    seen.push_back({window, message, wParam, lParam});
    result = 0;
    switch (message) {
        // Posting quit instead of destroying keeps the window alive. The messages group relies on
        // this when it checks that the window still exists and is visible after the close box.
        case platform::message::Close: platform::PostQuit(0); return true;
        case platform::message::Size:
        case platform::message::KeyDown:
        case platform::message::KeyUp:
        // Returning true with result 0 marks these as consumed. Null messages carry the test's
        // sequence numbers in wParam.
        case platform::message::Null: return true;
        default: return false;
    }
}

// Procedure of the host class: it handles nothing, so every host message goes to the default
// handling and none is logged.
bool HostProcedure(Window*, uint32_t, uintptr_t, intptr_t, intptr_t&) { return false; }

// Exact match on window, message and both parameters anywhere in the log. Used where the payload
// shows which of several posts arrived.
bool Saw(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    for (const Seen& s : seen) {
        if (s.window == window && s.message == message && s.wParam == wParam && s.lParam == lParam) return true;
    }
    return false;
}

// Walks the log from the newest entry backwards, so it returns the most recent match, or null when
// there is none.
const Seen* LastSeen(Window* window, uint32_t message) {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        if (it->window == window && it->message == message) return &*it;
    }
    return nullptr;
}

void Drain() {
    // Dispatches until the backend reports nothing pending. The cap of 1000 stops a queue that
    // keeps refilling itself from hanging the run.
    for (int guard = 0; guard < 1000 && platform::PendingMessages() > 0; ++guard) platform::DispatchOneMessage();
}

// The tests treat a WindowId as the HWND value itself, so raw Win32 calls can inspect the same
// window the backend made.
HWND HandleOf(const Window* window) { return reinterpret_cast<HWND>(platform::IdOfWindow(window)); }

// ---- groups ------------------------------------------------------------------

void WindowClasses() {
    Section("window classes");
    // The first registration must succeed and a second one under the same name must fail as a
    // duplicate.
    CHECK(platform::RegisterWindowClass("OpenGL", EngineProcedure));
    CHECK(!platform::RegisterWindowClass("OpenGL", EngineProcedure));
    CHECK(platform::IsWindowClassRegistered("OpenGL"));
    CHECK(!platform::IsWindowClassRegistered("BUTTON"));  // a system class, not ours
    CHECK(!platform::IsWindowClassRegistered("NeverRegistered"));
    // The backend's module is the process's own executable module.
    CHECK(platform::HostModule() == GetModuleHandleA(nullptr));
    WNDCLASSA info{};
    CHECK(GetClassInfoA(GetModuleHandleA(nullptr), "OpenGL", &info));
    // CS_OWNDC gives the window one permanent device context, which is what lets DeviceContextOf
    // equal the GetDC result further down.
    CHECK(info.style == (CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    CHECK(info.hIcon != nullptr && info.hCursor != nullptr);
    CHECK(info.hbrBackground == nullptr && info.lpszMenuName == nullptr);
    CHECK(info.cbClsExtra == 0 && info.cbWndExtra == 0);
}

Window* WindowedWindow() {
    Section("windowed window");
    // The title puts bytes above 0x7F into an ANSI string, so the text comparisons below catch any
    // conversion on the way to or from the system.
    const char title[] = "zor\xB2" "D Engine \xE9t\xE9";
    // Cleared before creation, so the creation messages found below can only come from this
    // window.
    seen.clear();
    Window* window = platform::CreateNativeWindow({"OpenGL", title, 1024, 768, false});
    CHECK(window != nullptr);
    if (!window) return nullptr;
    const HWND handle = HandleOf(window);
    CHECK(IsWindow(handle));
    CHECK(!IsWindowVisible(handle));  // created hidden
    // The record reaches the procedure already during creation.
    CHECK(LastSeen(window, WM_NCCREATE) != nullptr && LastSeen(window, WM_CREATE) != nullptr);

    int width = 0, height = 0;
    // The requested 1024 by 768 is the client size, not the outer size.
    CHECK(platform::GetClientSize(window, width, height) && width == 1024 && height == 768);
    RECT outer{};
    GetWindowRect(handle, &outer);
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    std::printf("     outer %d,%d %dx%d on a %dx%d screen\n", int(outer.left), int(outer.top), outerWidth, outerHeight,
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    CHECK(outerWidth > 1024 && outerHeight > 768);  // a frame and a caption around the client area
    // The window is centred using integer halves. For example, a 1920-wide screen and an outer
    // width of 1040 give 960 - 520 = 440.
    CHECK(outer.left == GetSystemMetrics(SM_CXSCREEN) / 2 - outerWidth / 2);
    CHECK(outer.top == GetSystemMetrics(SM_CYSCREEN) / 2 - outerHeight / 2);
    int x = 0, y = 0, w = 0, h = 0;
    // GetOuterRect must agree with GetWindowRect in both position and size.
    CHECK(platform::GetOuterRect(platform::IdOfWindow(window), x, y, w, h));
    CHECK(x == outer.left && y == outer.top && w == outerWidth && h == outerHeight);

    const LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(handle, GWL_EXSTYLE);
    // A fixed frame: caption and system menu, but no resizing border and no minimise or maximise
    // box.
    CHECK((style & (WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) ==
          (WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    CHECK((style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP)) == 0);
    CHECK((exStyle & (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE)) == (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));

    char text[64] = {};
    GetWindowTextA(handle, text, sizeof text);
    CHECK(std::strcmp(text, title) == 0);  // 0xB2 and 0xE9 unchanged
    platform::SetNativeWindowTitle(window, "caf\xE9 \xB2");
    GetWindowTextA(handle, text, sizeof text);
    CHECK(std::strcmp(text, "caf\xE9 \xB2") == 0);

    // WindowFromId maps only windows the backend created. The desktop window was never made by it,
    // so it gives null.
    CHECK(platform::WindowFromId(platform::IdOfWindow(window)) == window);
    CHECK(platform::WindowFromId(reinterpret_cast<platform::WindowId>(GetDesktopWindow())) == nullptr);
    const HDC dc = GetDC(handle);
    CHECK(dc != nullptr && platform::DeviceContextOf(window) == dc);  // the class's own DC
    ReleaseDC(handle, dc);

    // Showing is expected to bring the window to the foreground and give it keyboard focus, as the
    // three checks after the size message require.
    platform::ShowNativeWindow(window);
    CHECK(IsWindowVisible(handle));
    // The first size message comes at the latest when the window is shown.
    CHECK(Saw(window, platform::message::Size, 0, platform::PackSize(1024, 768)));
    CHECK(GetForegroundWindow() == handle);
    CHECK(GetFocus() == handle);
    CHECK(platform::IsActiveWindow(window));
    return window;
}

platform::GlContext* OpenGl(Window* window) {
    Section("OpenGL");
    const HDC dc = static_cast<HDC>(platform::DeviceContextOf(window));
    // 32 is passed as the wanted colour depth. The format actually chosen is read back from the DC
    // rather than assumed.
    CHECK(platform::SetWindowPixelFormat(window, 32));
    PIXELFORMATDESCRIPTOR format{};
    // GetPixelFormat returns the index the backend set, and DescribePixelFormat reports what that
    // index really provides.
    CHECK(DescribePixelFormat(dc, GetPixelFormat(dc), sizeof format, &format) > 0);
    std::printf("     pixel format %d: colour %d, depth %d, stencil %d, flags 0x%lx\n", GetPixelFormat(dc),
                format.cColorBits, format.cDepthBits, format.cStencilBits, format.dwFlags);
    CHECK(format.cColorBits >= 24 && format.cStencilBits >= 1 && format.cDepthBits >= 16);
    CHECK((format.dwFlags & (PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW)) ==
          (PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW));

    platform::GlContext* context = platform::CreateGlContext(window);
    CHECK(context != nullptr);
    CHECK(platform::MakeGlCurrent(window, context));
    // The context is made current on the window's own DC, so wglGetCurrentDC must return that same
    // DC.
    CHECK(wglGetCurrentContext() != nullptr && wglGetCurrentDC() == dc);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    CHECK(renderer != nullptr);
    std::printf("     renderer %s\n", renderer ? renderer : "(none)");

    glViewport(0, 0, 1024, 768);
    // The clear colour 0.2, 0.4, 0.6 becomes bytes 51, 102, 153 (0.2 × 255 = 51, and so on). The
    // check allows ±2 for the driver's rounding.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The pixel is read from the back buffer before PresentFrame, because the back buffer's
    // contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    unsigned char pixel[4] = {};
    // This is the centre pixel of the 1024 by 768 viewport.
    glReadPixels(512, 384, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    std::printf("     cleared pixel %d %d %d\n", pixel[0], pixel[1], pixel[2]);
    CHECK(std::abs(pixel[0] - 51) <= 2 && std::abs(pixel[1] - 102) <= 2 && std::abs(pixel[2] - 153) <= 2);
    platform::PresentFrame(window);
    // Any error raised by the clear, the read or the present shows up here.
    CHECK(glGetError() == GL_NO_ERROR);

    // 1.1 names come from opengl32 itself, later ones from the driver.
    CHECK(platform::GlEntryPoint("glClear") ==
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("opengl32.dll"), "glClear")));
    // glGenQueries is not among opengl32's 1.1 exports, so a non-null result shows the lookup
    // falls through to the driver.
    CHECK(platform::GlEntryPoint("glGenQueries") != nullptr);
    CHECK(platform::GlEntryPoint(nullptr) == nullptr);

    // Padding with spaces lets a search for " name " match whole tokens only, so a longer
    // extension name that begins with the same text does not count.
    const std::string extensions = " " + platform::WindowSystemExtensions(window) + " ";
    std::printf("     WGL extensions:%s\n", extensions.c_str());
    CHECK(extensions.find(" WGL_EXT_swap_control ") != std::string::npos);
    const platform::SwapIntervalFunction setInterval =
        platform::SwapIntervalEntryPoint(window, "WGL_EXT_swap_control");
    CHECK(setInterval != nullptr);
    // Only WGL names are honoured. A GLX name or a null name gives null.
    CHECK(platform::SwapIntervalEntryPoint(window, "GLX_EXT_swap_control") == nullptr);
    CHECK(platform::SwapIntervalEntryPoint(window, nullptr) == nullptr);
    if (setInterval) {
        using GetInterval = int(WINAPI*)();
        const auto getInterval =
            reinterpret_cast<GetInterval>(reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetSwapIntervalEXT")));
        // The setter returns 1 on success. Setting 1 and then 0 leaves the swap interval at 0 for
        // the rest of the run.
        CHECK(setInterval(1) == 1);
        if (getInterval) CHECK(getInterval() == 1);
        CHECK(setInterval(0) == 1);
        if (getInterval) CHECK(getInterval() == 0);
    }
    return context;
}

// Lit pixels of a region of the back buffer, and the rows they span.
int LitPixels(int x, int y, int width, int height, int& lowest, int& highest) {
    // Four bytes per pixel, RGBA.
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    // Starting at height and -1 means a region with nothing lit leaves lowest above highest.
    lowest = height;
    highest = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Only the red byte is tested, since white text on black has red above 128 wherever a
            // glyph pixel is set. Rows count upward from y, because glReadPixels has its origin at
            // the bottom left.
            if (pixels[(size_t(row) * width + column) * 4] > 128) {
                ++lit;
                if (row < lowest) lowest = row;
                if (row > highest) highest = row;
            }
        }
    }
    return lit;
}

void SystemFonts(Window* window) {
    Section("system fonts");
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // This projection maps GL units one to one onto window pixels, so raster positions are pixel
    // coordinates with y pointing up.
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Texturing is off while the bitmap text is drawn and is turned back on at the end of the
    // group.
    glDisable(GL_TEXTURE_2D);

    struct Case {
        const char* face;
        int height;
        int weight;
        bool italic, underline;
    } cases[] = {
        {"Arial", -25, 400, false, false},
        {"Arial", -12, 700, true, true},
        {"No Such Face At All", -25, 400, false, false},  // the font mapper substitutes
    };
    for (const Case& c : cases) {
        std::printf("     %s, height %d, weight %d%s%s\n", c.face, c.height, c.weight, c.italic ? ", italic" : "",
                    c.underline ? ", underlined" : "");
        // 96 consecutive list names, one for each character code from 32 to 127.
        const GLuint base = glGenLists(96);
        const platform::FontRequest request{c.face, c.height, c.weight, c.italic, c.underline};
        CHECK(platform::BuildFontBitmapLists(platform::DeviceContextOf(window), request, 32, 96, base));
        // 'H' is code 72, so its list is base + 40.
        CHECK(glIsList(base + ('H' - 32)) == GL_TRUE);

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glRasterPos2i(100, 100);
        // Shifting the list base down by 32 lets glCallLists use the character codes of "Hello"
        // directly as list offsets.
        glListBase(base - 32);
        glCallLists(5, GL_UNSIGNED_BYTE, "Hello");
        GLfloat raster[4] = {};
        // After the five bitmaps, the current raster position has moved right by the sum of their
        // advances.
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        // glFinish ensures drawing is complete before the read-back.
        glFinish();
        int lowest = 0, highest = 0;
        // A 300 by 60 region from 100,80 spans the baseline at y 100, with 20 rows below it for
        // descenders and 40 above.
        const int lit = LitPixels(100, 80, 300, 60, lowest, highest);
        std::printf("     %d lit pixels, rows %d to %d, pen moved to x %.0f\n", lit, lowest + 80, highest + 80,
                    double(raster[0]));
        CHECK(lit > 40);
        CHECK(raster[0] > 100 + 5 * 4);  // each character moved the pen by its advance
        // For height -25 this needs a lit pixel at y 112 or above, so the glyphs reach at least
        // half the requested height above the baseline.
        CHECK(highest + 80 >= 100 + std::abs(c.height) / 2);  // glyphs stand on the baseline at y 100
        glDeleteLists(base, 96);
    }
    const platform::FontRequest arial{"Arial", -25, 400, false, false};
    // A null device context must make the build fail.
    CHECK(!platform::BuildFontBitmapLists(nullptr, arial, 32, 96, 1));
    glEnable(GL_TEXTURE_2D);
}

void Messages(Window* window) {
    Section("messages");
    // Starting from an empty queue makes the counts below exact.
    Drain();
    CHECK(platform::PendingMessages() == 0);
    CHECK(platform::DispatchOneMessage() == PumpResult::Empty);

    seen.clear();
    for (int i = 0; i < 10; ++i) platform::PostWindowMessage(window, platform::message::Null, uintptr_t(i), 0);
    bool countsRight = true, eachDispatched = true;
    for (int i = 0; i < 10; ++i) {
        // The pending count must fall by one per dispatch: 10, 9, down to 1.
        countsRight = countsRight && platform::PendingMessages() == 10 - i;
        eachDispatched = eachDispatched && platform::DispatchOneMessage() == PumpResult::Dispatched;
    }
    CHECK(countsRight);
    CHECK(eachDispatched);
    CHECK(platform::DispatchOneMessage() == PumpResult::Empty);
    std::vector<uintptr_t> order;
    for (const Seen& s : seen) {
        if (s.window == window && s.message == platform::message::Null) order.push_back(s.wParam);
    }
    // Posted messages come out in the order they were posted.
    CHECK((order == std::vector<uintptr_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A window waiting to be painted counts as one message, which the
    // default handling clears.
    InvalidateRect(HandleOf(window), nullptr, FALSE);
    CHECK(platform::PendingMessages() == 1);
    CHECK(platform::PendingMessages() == 1);  // counting twice takes nothing twice
    CHECK(platform::DispatchOneMessage() == PumpResult::Dispatched);
    CHECK(platform::PendingMessages() == 0);

    // The quit message comes after the messages posted around it, counted or
    // not, and is reported, not dispatched.
    for (const bool countFirst : {false, true}) {
        seen.clear();
        platform::PostWindowMessage(window, platform::message::Null, 100, 0);
        platform::PostQuit(7);
        platform::PostWindowMessage(window, platform::message::Null, 101, 0);
        if (countFirst) CHECK(platform::PendingMessages() == 3);
        CHECK(platform::DispatchOneMessage() == PumpResult::Dispatched);
        CHECK(platform::DispatchOneMessage() == PumpResult::Dispatched);
        // The quit comes out third although it was posted second.
        CHECK(platform::DispatchOneMessage() == PumpResult::Quit);
        CHECK(platform::DispatchOneMessage() == PumpResult::Empty);
        CHECK(Saw(window, platform::message::Null, 100, 0) && Saw(window, platform::message::Null, 101, 0));
        // The quit is never handed to the window procedure.
        CHECK(!Saw(window, platform::message::Quit, 7, 0));
    }

    // While counted messages are served, a message another thread sends
    // is still delivered at once, as a plain PeekMessageA would deliver it.
    seen.clear();
    for (int i = 0; i < 3; ++i) platform::PostWindowMessage(window, platform::message::Null, uintptr_t(200 + i), 0);
    CHECK(platform::PendingMessages() == 3);
    const UINT sentMessage = WM_USER + 5;
    // The second thread sends synchronously, and SendMessageA blocks it until the window procedure
    // has run.
    std::thread sender([&] { SendMessageA(HandleOf(window), sentMessage, 9, 0); });
    // Sleeps in 1 ms steps, up to 2000 times, until the high word of GetQueueStatus shows a sent
    // message waiting. The dispatch below therefore happens while the message is pending.
    for (int wait = 0; wait < 2000 && !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE); ++wait) Sleep(1);
    // One dispatch delivers the pending sent message and exactly one posted message, the one
    // tagged 200.
    CHECK(platform::DispatchOneMessage() == PumpResult::Dispatched);
    CHECK(Saw(window, sentMessage, 9, 0));
    CHECK(Saw(window, platform::message::Null, 200, 0) && !Saw(window, platform::message::Null, 201, 0));
    Drain();  // delivers the sent message in any case, so the sender ends
    // Joined only after Drain, since the sender cannot return until its message has been
    // delivered.
    sender.join();

    // The close box: the system command becomes WM_CLOSE at the procedure,
    // whose quit ends the loop; the window stays.
    seen.clear();
    // Posted as the close box would post it. The default handling turns SC_CLOSE into WM_CLOSE,
    // which reaches EngineProcedure as Close.
    PostMessageA(HandleOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpResult result = PumpResult::Empty;
    int calls = 0;
    // Up to 100 dispatches, stopping once the quit from the procedure is reported.
    while (result != PumpResult::Quit && calls < 100) {
        result = platform::DispatchOneMessage();
        ++calls;
    }
    CHECK(result == PumpResult::Quit);
    CHECK(LastSeen(window, platform::message::Close) != nullptr);
    CHECK(IsWindow(HandleOf(window)) && IsWindowVisible(HandleOf(window)));
    // The quit is reported once. Afterwards the queue no longer yields Quit.
    CHECK(platform::DispatchOneMessage() != PumpResult::Quit);
    Drain();
}

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The scan code is filled in from the virtual key, so the synthesized event carries both
    // codes.
    input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void Input(Window* window) {
    Section("input");
    platform::FocusWindow(platform::IdOfWindow(window));
    CHECK(platform::IsActiveWindow(window));
    Drain();
    seen.clear();
    // The low bit of an async key state means "pressed since the previous query", so this call
    // clears any earlier press.
    platform::AsyncKeyState('A');  // forget any earlier press
    SendKey('A', false);
    const uint16_t first = platform::AsyncKeyState('A');
    const uint16_t second = platform::AsyncKeyState('A');
    std::printf("     key A down: 0x%04x then 0x%04x\n", first, second);
    // 0x8001 is the high bit (key down) plus the low bit (pressed since the last query). The
    // second read has lost the low bit, giving 0x8000.
    CHECK(first == 0x8001);
    CHECK(second == 0x8000);
    Drain();
    CHECK(LastSeen(window, platform::message::KeyDown) &&
          LastSeen(window, platform::message::KeyDown)->wParam == 'A');
    SendKey('A', true);
    const uint16_t released = platform::AsyncKeyState('A');
    std::printf("     key A up: 0x%04x\n", released);
    // After the release, neither bit is set.
    CHECK(released == 0);
    Drain();
    CHECK(LastSeen(window, platform::message::KeyUp) && LastSeen(window, platform::message::KeyUp)->wParam == 'A');
    // Key codes outside 0 to 255 give 0.
    CHECK(platform::AsyncKeyState(-1) == 0 && platform::AsyncKeyState(0x100) == 0);

    // The cursor, relative to the client area, y down.
    POINT origin{0, 0};
    // ClientToScreen turns the client origin 0,0 into screen coordinates, so the cursor is placed
    // 200,150 inside the client area.
    ClientToScreen(HandleOf(window), &origin);
    SetCursorPos(origin.x + 200, origin.y + 150);
    int x0 = 0, y0 = 0;
    CHECK(platform::GetCursorPosition(window, x0, y0));
    std::printf("     cursor at %d,%d in the client area\n", x0, y0);
    CHECK(x0 == 200 && y0 == 150);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 30;
    move.mi.dy = 20;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    // A relative mouse move may be scaled by pointer acceleration, so only its direction is
    // checked.
    SendInput(1, &move, sizeof move);
    int x1 = 0, y1 = 0;
    CHECK(platform::GetCursorPosition(window, x1, y1));
    std::printf("     after a relative move of 30,20: %d,%d\n", x1, y1);
    CHECK(x1 > x0 && y1 > y0);
    SetCursorPos(origin.x - 50, origin.y - 40);  // left of and above the client area
    // Positions outside the client area come back negative, not clamped to zero.
    CHECK(platform::GetCursorPosition(window, x1, y1) && x1 == -50 && y1 == -40);
    Drain();

    // ChangeCursorCount returns the display counter after the change, so a show right after a hide
    // gives one more and undoes it.
    const int hidden = platform::ChangeCursorCount(false);
    CHECK(platform::ChangeCursorCount(true) == hidden + 1);
}

void DisplayModes() {
    Section("display modes");
    int width = 0, height = 0;
    CHECK(platform::HasDisplay());
    CHECK(platform::GetScreenSize(width, height));
    // The screen size must match the primary screen's metrics.
    CHECK(width == GetSystemMetrics(SM_CXSCREEN) && height == GetSystemMetrics(SM_CYSCREEN));
    // Switching to the current mode must succeed.
    CHECK(platform::ChangeDisplayMode(width, height, 32));
    // Picks a size different from the current one (640x480 when the screen is already 800x600) and
    // expects that switch to be refused.
    CHECK(!platform::ChangeDisplayMode(width == 800 ? 640 : 800, height == 600 ? 480 : 600, 32));
    CHECK(platform::RestoreDisplayMode());
    int after = 0, afterHeight = 0;
    // After the restore, the screen size is the same as before.
    CHECK(platform::GetScreenSize(after, afterHeight) && after == width && afterHeight == height);
}

void FullScreenWindow() {
    Section("full-screen window");
    int width = 0, height = 0;
    platform::GetScreenSize(width, height);
    Window* window = platform::CreateNativeWindow({"OpenGL", "full", width, height, true});
    CHECK(window != nullptr);
    if (!window) return;
    RECT outer{};
    GetWindowRect(HandleOf(window), &outer);
    // Without a frame, the outer rectangle covers the screen exactly from 0,0.
    CHECK(outer.left == 0 && outer.top == 0 && outer.right == width && outer.bottom == height);
    int w = 0, h = 0;
    CHECK(platform::GetClientSize(window, w, h) && w == width && h == height);
    const LONG_PTR style = GetWindowLongPtrA(HandleOf(window), GWL_STYLE);
    CHECK((style & WS_POPUP) && !(style & WS_CAPTION));
    CHECK((GetWindowLongPtrA(HandleOf(window), GWL_EXSTYLE) & WS_EX_WINDOWEDGE) == 0);
    CHECK(platform::DestroyNativeWindow(window));
}

Window* Reparenting(Window* window, platform::GlContext* context) {
    Section("re-parenting");
    // A second class, whose procedure handles nothing.
    CHECK(platform::RegisterWindowClass("VelmorHost", HostProcedure));
    Window* host = platform::CreateNativeWindow({"VelmorHost", "host", 640, 480, false});
    CHECK(host != nullptr);
    if (!host) return nullptr;
    platform::ShowNativeWindow(host);
    CHECK(platform::ReparentWindow(window, platform::IdOfWindow(host)));
    const HWND handle = HandleOf(window);
    CHECK(GetParent(handle) == HandleOf(host));
    const LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE);
    // Reparenting makes the engine window a visible child of the host and removes its caption.
    CHECK((style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE) && !(style & WS_CAPTION));
    CHECK(!platform::IsActiveWindow(window));  // a child is never active
    // A zero parent id is refused.
    CHECK(!platform::ReparentWindow(window, 0));

    int x = 0, y = 0, width = 0, height = 0;
    CHECK(platform::GetOuterRect(platform::IdOfWindow(host), x, y, width, height));
    std::printf("     host outer size %dx%d\n", width, height);
    seen.clear();
    // Fills the host with the child, using the host's outer size.
    CHECK(platform::PlaceWindow(window, 0, 0, width, height));
    // The size message arrived inside the call, before any dispatch.
    const Seen* size = LastSeen(window, platform::message::Size);
    CHECK(size != nullptr);
    if (size) {
        std::printf("     size message %dx%d\n", platform::SizeWidth(size->lParam), platform::SizeHeight(size->lParam));
        // The size message carries exactly the placed size, packed the same way PackSize packs it.
        CHECK(size->lParam == platform::PackSize(width, height));
    }
    int clientWidth = 0, clientHeight = 0;
    // A child without a frame has a client size equal to its placed size.
    CHECK(platform::GetClientSize(window, clientWidth, clientHeight) && clientWidth == width &&
          clientHeight == height);
    int cx = -1, cy = -1, cw = 0, ch = 0;
    // The child's position is reported relative to its parent, which puts it at 0,0.
    CHECK(platform::GetOuterRect(platform::IdOfWindow(window), cx, cy, cw, ch) && cx == 0 && cy == 0);

    // The GL context still draws into the window as a child.
    CHECK(platform::MakeGlCurrent(window, context));
    glViewport(0, 0, width, height);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Pure red needs no rounding, so an exact match is expected.
    CHECK(pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0);
    Drain();
    // The host is returned so Teardown can destroy it after the child.
    return host;
}

uint32_t FixedClock() { return 12345; }

void Clock() {
    Section("clock");
    const uint32_t before = GetTickCount();
    const uint32_t now = platform::TickCount();
    // Unsigned subtraction stays correct across a wrap of the tick counter. The two reads must be
    // less than a second apart.
    CHECK(now - before < 1000);
    platform::SetClock(FixedClock);
    CHECK(platform::TickCount() == 12345);
    // Null puts the system clock back.
    platform::SetClock(nullptr);
    CHECK(platform::TickCount() - before < 1000);
}

std::string boxText, boxCaption;
platform::MessageIcon boxIcon = platform::MessageIcon::Information;
// Presenter that records what ShowMessageBox passed, so no dialog is shown.
void RecordBox(const char* text, const char* caption, platform::MessageIcon icon) {
    boxText = text;
    boxCaption = caption;
    boxIcon = icon;
}

void MessageBoxes() {
    Section("message boxes");
    platform::SetMessageBoxPresenter(RecordBox);
    platform::ShowMessageBox("Engine error!", "zor\xB2" "D Engine", platform::MessageIcon::Error);
    // The presenter is removed right after, so later message boxes go back to the default
    // behaviour.
    platform::SetMessageBoxPresenter(nullptr);
    CHECK(boxText == "Engine error!" && boxCaption == "zor\xB2" "D Engine");
    CHECK(boxIcon == platform::MessageIcon::Error);
}

std::string ReadAll(const std::string& name) {
    std::string content;
    // An unopenable file yields an empty string.
    if (FILE* file = std::fopen(name.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
        std::fclose(file);
    }
    return content;
}

// Counts files but not folders, so "." and ".." are ignored. Returns 0 when the search cannot
// start.
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

void Files() {
    Section("files");
    // NativePath leaves both kinds of separator exactly as given.
    CHECK(platform::NativePath("Data\\ocean.tga") == "Data\\ocean.tga");
    CHECK(platform::NativePath("Data/ocean.tga") == "Data/ocean.tga");
    CHECK(platform::NativePath(nullptr).empty());

    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // The process id in the folder name keeps separate runs from sharing a folder.
    const std::string folder = std::string(temp) + "velmor_smoke_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string name = folder + "\\save.pmf";

    CHECK(platform::WriteFileAtomically(name.c_str(), "old", 3));  // a new file
    CHECK(ReadAll(name) == "old");
    const std::string big(100000, 'x');
    CHECK(platform::WriteFileAtomically(name.c_str(), big.data(), big.size()));  // replaces it
    CHECK(ReadAll(name) == big);
    // Zero length with null data must still produce an empty file.
    CHECK(platform::WriteFileAtomically(name.c_str(), nullptr, 0));
    CHECK(ReadAll(name).empty());
    CHECK(platform::WriteFileAtomically(name.c_str(), "kept", 4));

    // A read-only target must refuse replacement and keep its old content.
    SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY);
    CHECK(!platform::WriteFileAtomically(name.c_str(), "new", 3));  // read-only: refused
    CHECK(ReadAll(name) == "kept");
    // The attribute is cleared so DeleteFileA can remove the file at the end.
    SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL);

    CHECK(!platform::WriteFileAtomically(folder.c_str(), "x", 1));  // a folder
    // A missing intermediate folder makes the write fail.
    CHECK(!platform::WriteFileAtomically((folder + "\\missing\\x.pmf").c_str(), "x", 1));
    const std::string slashed = folder + "/slashed.bin";
    CHECK(platform::WriteFileAtomically(slashed.c_str(), "ab", 2) && ReadAll(slashed) == "ab");
    // Exactly save.pmf and slashed.bin remain, so none of the writes, failed or successful, left
    // an extra file.
    CHECK(FilesIn(folder) == 2);  // no temporary left behind

    DeleteFileA(name.c_str());
    DeleteFileA(slashed.c_str());
    // RemoveDirectoryA needs an empty folder, which the two deletes above provide.
    RemoveDirectoryA(folder.c_str());
}

void WindowLifetime() {
    Section("window lifetime");
    // Destroyed with its host: the system takes the child along, the record
    // goes with the next DestroyNativeWindow.
    Window* host = platform::CreateNativeWindow({"VelmorHost", "host", 320, 240, false});
    Window* child = platform::CreateNativeWindow({"OpenGL", "child", 320, 240, false});
    CHECK(host != nullptr && child != nullptr);
    if (!host || !child) return;
    const platform::WindowId childId = platform::IdOfWindow(child);
    CHECK(platform::ReparentWindow(child, platform::IdOfWindow(host)));
    CHECK(platform::DestroyNativeWindow(host));
    // Destroying the host takes the child's handle with it.
    CHECK(!IsWindow(reinterpret_cast<HWND>(childId)));
    CHECK(platform::WindowFromId(childId) == nullptr);
    // Still succeeds for the child, whose handle is already gone.
    CHECK(platform::DestroyNativeWindow(child));

    // Only the creating thread may destroy a window; refused elsewhere, the
    // window and its record stay usable.
    Window* window = platform::CreateNativeWindow({"OpenGL", "owned", 320, 240, false});
    CHECK(window != nullptr);
    if (!window) return;
    // Starts true, so the check proves the other thread's call actually returned false.
    bool destroyedElsewhere = true;
    std::thread other([&] { destroyedElsewhere = platform::DestroyNativeWindow(window); });
    // Joined before the flag is read.
    other.join();
    CHECK(!destroyedElsewhere);
    CHECK(IsWindow(HandleOf(window)) && platform::WindowFromId(platform::IdOfWindow(window)) == window);
    seen.clear();
    platform::PostWindowMessage(window, platform::message::Null, 77, 0);
    Drain();
    // After the refused destroy, posted messages still reach the procedure.
    CHECK(Saw(window, platform::message::Null, 77, 0));
    CHECK(platform::DestroyNativeWindow(window));
}

void Teardown(Window* window, Window* host, platform::GlContext* context) {
    Section("teardown");
    // The context is released from the thread before it is deleted.
    CHECK(platform::ReleaseGlCurrent());
    CHECK(wglGetCurrentContext() == nullptr);
    CHECK(platform::DeleteGlContext(context));
    const platform::WindowId id = platform::IdOfWindow(window);
    CHECK(!platform::UnregisterWindowClass("OpenGL"));  // a window of the class still exists
    CHECK(platform::DestroyNativeWindow(window));
    CHECK(!IsWindow(reinterpret_cast<HWND>(id)));
    CHECK(platform::WindowFromId(id) == nullptr);
    // host is non-null only when Reparenting created one.
    if (host) CHECK(platform::DestroyNativeWindow(host));
    // With the last OpenGL-class window gone, unregistering succeeds once and then fails.
    CHECK(platform::UnregisterWindowClass("OpenGL"));
    CHECK(!platform::UnregisterWindowClass("OpenGL"));
    CHECK(!platform::IsWindowClassRegistered("OpenGL"));
    // All windows of the host class have been destroyed by this point.
    CHECK(platform::UnregisterWindowClass("VelmorHost"));
    // A closed engine can open again.
    CHECK(platform::RegisterWindowClass("OpenGL", EngineProcedure));
    Window* again = platform::CreateNativeWindow({"OpenGL", "again", 320, 240, false});
    CHECK(again != nullptr);
    seen.clear();
    if (again) {
        platform::PostWindowMessage(again, platform::message::Null, 55, 0);
        Drain();
        CHECK(Saw(again, platform::message::Null, 55, 0));  // the new class reaches its procedure
        CHECK(platform::DestroyNativeWindow(again));
    }
    CHECK(platform::UnregisterWindowClass("OpenGL"));
}

}  // namespace

int main() {
    // Initialise comes before any other platform call. Group order matters: OpenGl makes the
    // context current that SystemFonts draws with, Reparenting reuses it, and Teardown releases it
    // last.
    platform::Initialise();
    WindowClasses();
    Window* window = WindowedWindow();
    // Every later group needs the windowed window, so the run stops without it.
    if (!window) {
        std::printf("no window: stopping\n");
        return 1;
    }
    platform::GlContext* context = OpenGl(window);
    SystemFonts(window);
    Messages(window);
    Input(window);
    DisplayModes();
    FullScreenWindow();
    Window* host = Reparenting(window, context);
    WindowLifetime();
    Clock();
    MessageBoxes();
    Files();
    Teardown(window, host, context);
    std::printf("%d checks, %d failed\n", checks, failures);
    // The exit code is non-zero when any check failed.
    return failures == 0 ? 0 : 1;
}

// The platform layer: everything the engine needs from the operating system,
// behind plain C++ types and names of the engine's own. The engine was
// designed against a desktop API of window classes, windows, messages, pixel
// formats and asynchronous key state; this interface keeps those shapes
// (message numbers, virtual-key codes, single-byte Windows-1252 text) but
// none of its identifiers, so that a backend can include the system's own
// headers, whose macros rewrite many of them, without a clash.
//
// Backends: x11/ (X11, GLX, XRandR, fontconfig) with the POSIX pieces in
// posix/, and win32/ (Win32, WGL, GDI). Only backend folders include
// operating-system, window-system or GL-binding headers.
//
// What this layer does not decide: which OpenGL or window-system extension
// may be called. It hands out extension strings and entry points; the engine
// reads the strings and decides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmor::platform {

// ---- process ---------------------------------------------------------------

// Once per process, before any other call (threads support for Xlib).
void Initialise();
// The module that window classes are registered for: the host executable's
// module on Windows, a non-null token elsewhere.
void* HostModule();

// ---- clock -----------------------------------------------------------------

// Milliseconds of a monotonic clock, truncated to 32 bits (it wraps).
uint32_t TickCount();
// Test hook: replaces the clock; null restores the real one.
using ClockFunction = uint32_t (*)();
void SetClock(ClockFunction clock);

// ---- files -----------------------------------------------------------------

// A data-file name as the engine's callers write it ("Data\\ocean.tga"), in
// the form the system's file calls take: both separators work everywhere;
// relative names stay relative to the current directory.
std::string NativePath(const char* name);

// Writes `size` bytes as the whole new content of the file `name` in one
// step: the bytes go to a new file beside it, which then takes the old one's
// place (replacing an existing file), so a write that fails part-way never
// leaves a cut-off file. False, with the old file kept, when the file or its
// folder cannot be written.
bool WriteFileAtomically(const char* name, const void* data, std::size_t size);

// The folder where the user's programs keep their settings: on POSIX systems
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; on
// Windows %APPDATA%. Empty when the environment names none. The folder need
// not exist yet.
std::string UserConfigFolder();

// ---- message boxes ---------------------------------------------------------

enum class MessageIcon { Error, Exclamation, Information };
// Shows a modal box (caption, text, OK) without an owner window; where a box
// cannot be shown, one line on stderr. Text and caption are Windows-1252.
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);
// Test hook: a presenter that replaces the box; null restores the default.
using MessageBoxPresenter = void (*)(const char* text, const char* caption, MessageIcon icon);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// ---- window classes and the window procedure ------------------------------

struct Window;

// The design's message numbers: the backends deliver these and the engine's
// window procedure handles them.
namespace message {
constexpr uint32_t Null = 0x0000;
constexpr uint32_t Size = 0x0005;          // lParam: client width | height << 16
constexpr uint32_t Activate = 0x0006;
constexpr uint32_t Paint = 0x000F;
constexpr uint32_t Close = 0x0010;          // the close box
constexpr uint32_t Quit = 0x0012;
constexpr uint32_t KeyDown = 0x0100;        // wParam: virtual-key code
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t SystemCommand = 0x0112;  // wParam: one of the commands below
constexpr uint32_t MouseMove = 0x0200;
constexpr uint32_t LeftButtonDown = 0x0201;
constexpr uint32_t LeftButtonUp = 0x0202;
constexpr uint32_t RightButtonDown = 0x0204;
constexpr uint32_t RightButtonUp = 0x0205;
constexpr uint32_t MiddleButtonDown = 0x0207;
constexpr uint32_t MiddleButtonUp = 0x0208;
}  // namespace message
namespace command {
constexpr uintptr_t ScreenSave = 0xF140;
constexpr uintptr_t MonitorPower = 0xF170;
}  // namespace command

// Packs a client size the way the size message carries it in lParam, and
// unpacks it (each half a signed 16-bit value).
constexpr intptr_t PackSize(int width, int height) {
    return intptr_t((uint32_t(width) & 0xFFFFu) | ((uint32_t(height) & 0xFFFFu) << 16));
}
constexpr int SizeWidth(intptr_t lParam) { return int16_t(uint16_t(uint32_t(lParam) & 0xFFFFu)); }
constexpr int SizeHeight(intptr_t lParam) { return int16_t(uint16_t((uint32_t(lParam) >> 16) & 0xFFFFu)); }

// A window procedure: true when it handled the message (its result in
// `result`), false for the system's default handling.
using WindowProcedure = bool (*)(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                                 intptr_t& result);

// A process-wide registry of class names: registering a name twice fails.
// Every window of the class sends its messages to `procedure`.
bool RegisterWindowClass(const char* name, WindowProcedure procedure);
bool UnregisterWindowClass(const char* name);
bool IsWindowClassRegistered(const char* name);

// ---- display ---------------------------------------------------------------

// True when a display connection exists or can be opened.
bool HasDisplay();
// Size of the primary screen in pixels.
bool GetScreenSize(int& width, int& height);
// Full screen: succeeds at once when the screen already has that size, else
// switches to a mode of that size and colour depth, else fails.
bool ChangeDisplayMode(int width, int height, int colorBits);
// Puts back the mode that was active before ChangeDisplayMode switched.
bool RestoreDisplayMode();

// ---- windows ---------------------------------------------------------------

// A window id as it crosses the engine's interface (a VelHandle): pointer-sized.
using WindowId = uintptr_t;

struct WindowDesc {
    const char* className;  // a registered class
    const char* title;      // Windows-1252
    int width, height;      // client size
    bool fullScreen;        // undecorated, at (0, 0); else decorated, fixed size, centred on the screen
};

// Creates the window hidden; null on failure.
Window* CreateNativeWindow(const WindowDesc& desc);
bool DestroyNativeWindow(Window* window);
WindowId IdOfWindow(const Window* window);
// The engine window with that id, or null.
Window* WindowFromId(WindowId id);
// The handle that hosts see as the window's device context.
void* DeviceContextOf(Window* window);
void SetNativeWindowTitle(Window* window, const char* title);
// Shows the window, brings it to the front and gives it the keyboard focus.
void ShowNativeWindow(Window* window);
// Makes `window` a visible child of `host` at (0, 0).
bool ReparentWindow(Window* window, WindowId host);
// Outer rectangle of any window (position relative to its parent).
bool GetOuterRect(WindowId window, int& x, int& y, int& width, int& height);
// Moves and sizes the window's client area inside its parent; the size
// message follows through the window procedure.
bool PlaceWindow(Window* window, int x, int y, int width, int height);
// Size of the client area as the window system has it now.
bool GetClientSize(const Window* window, int& width, int& height);
// Keyboard focus on a top-level window (tests and hosts).
void FocusWindow(WindowId window);

// ---- OpenGL ----------------------------------------------------------------

struct GlContext;

// The window's pixel format: RGBA, double-buffered, depth at least 16,
// stencil at least 1, colour bits as near `colorBits` as offered. Set once
// per window; false when none is offered.
bool SetWindowPixelFormat(Window* window, int colorBits);
GlContext* CreateGlContext(Window* window);
bool MakeGlCurrent(Window* window, GlContext* context);
bool ReleaseGlCurrent();
bool DeleteGlContext(GlContext* context);
void PresentFrame(Window* window);
// An entry point by name; may be non-null for names the driver lacks, so the
// engine calls it only when an extension string lists it.
void* GlEntryPoint(const char* name);
// The window-system extensions that work for this window (GLX or WGL names),
// space-separated.
std::string WindowSystemExtensions(Window* window);
// A swap-interval setter for `extension` (one of the swap-control names the
// string above lists), shaped `int (int interval)`; null for other names.
using SwapIntervalFunction = int (*)(int interval);
SwapIntervalFunction SwapIntervalEntryPoint(Window* window, const char* extension);

// ---- messages --------------------------------------------------------------

enum class PumpResult { Empty, Dispatched, Quit };
// Takes at most one message of the calling thread's queue without waiting:
// the quit message is taken and reported, not dispatched; any other message
// goes to its window's procedure (or the default handling). Pending window-
// system events are first taken in as messages, in arrival order.
PumpResult DispatchOneMessage();
// Appends the quit message.
void PostQuit(int exitCode);
// Appends a message for a window (tests; synthesised messages).
void PostWindowMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Messages in the queue, after taking in pending events.
int PendingMessages();

// ---- input -----------------------------------------------------------------

// Cursor position relative to the window's client area, y down (may lie
// outside it).
bool GetCursorPosition(const Window* window, int& x, int& y);
// Asynchronous key state of a virtual-key code, shaped as the design expects:
// bit 15 (0x8000) while held, bit 0 when pressed since the previous query of
// that code. 0 for codes without a mapping.
uint16_t AsyncKeyState(int virtualKey);
// Whether `window` is the active top-level window (a re-parented window never is).
bool IsActiveWindow(const Window* window);
// Cursor display counter; below zero the cursor is hidden over engine
// windows. Returns the new count.
int ChangeCursorCount(bool show);

// ---- system fonts ----------------------------------------------------------

struct FontRequest {
    const char* face;  // Windows-1252 face name; unknown names fall back to a similar face
    // Pixels, signed as the design's font call takes it: negative asks for the
    // character (em) height, positive for the cell height, 0 for a default size.
    int height;
    int weight;       // 100 to 900; 400 normal, 700 bold
    bool italic;
    bool underline;
};

// Builds `count` display lists from `listBase` on, list listBase + i drawing
// character first + i (Windows-1252) as one bitmap whose origin sits on the
// baseline and whose move is the character's advance, in the GL context
// current on `deviceContext`'s window. False when no face could be opened;
// the lists then stay empty.
bool BuildFontBitmapLists(void* deviceContext, const FontRequest& request, int first, int count,
                          uint32_t listBase);

}  // namespace velmor::platform

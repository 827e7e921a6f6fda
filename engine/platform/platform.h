// The platform layer: everything the engine needs from the operating system,
// behind plain C++ types. The engine was designed against a desktop API of
// windows, messages, pixel formats and asynchronous key state; this interface
// keeps those shapes (message numbers, virtual-key codes, single-byte text) so
// the engine code reads like its design. The only backend is x11/ (X11, GLX,
// XRandR, XTest-free input queries, fontconfig and FreeType). No engine file
// outside this folder includes a system window or GL-binding header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmor::platform {

// ---- process ---------------------------------------------------------------

// Once per process, before any other call (threads support for Xlib).
void Initialise();

// ---- clock -----------------------------------------------------------------

// Milliseconds of a monotonic clock, truncated to 32 bits (it wraps).
uint32_t TickCount();
// Test hook: replaces the clock; null restores the real one.
using ClockFunction = uint32_t (*)();
void SetClock(ClockFunction clock);

// ---- files -----------------------------------------------------------------

// A data-file name as the engine's callers write it ("Data\\ocean.tga"):
// backslashes become slashes; relative names stay relative to the current
// directory.
std::string NativePath(const char* name);

// Replaces the file `name` with `size` bytes as one step: the bytes go to a
// new file beside it, which then takes the old one's place, so a write that
// fails part-way never leaves a cut-off file. False (and the old file kept)
// when the file or its folder cannot be written.
bool ReplaceFile(const char* name, const void* data, std::size_t size);

// ---- message boxes ---------------------------------------------------------

enum class MessageIcon { Error, Exclamation, Information };
// Shows a modal box (caption, text, OK) and writes one line to stderr; without
// a display, stderr alone. Text and caption are Windows-1252 bytes.
void ShowMessageBox(const char* text, const char* caption, MessageIcon icon);
// Test hook: a presenter that replaces the box and the stderr line; null
// restores the default.
using MessageBoxPresenter = void (*)(const char* text, const char* caption, MessageIcon icon);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// Windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(const char* text);

// ---- window classes --------------------------------------------------------

// A process-wide registry of class names: registering a name twice fails.
bool RegisterWindowClass(const char* name);
bool UnregisterWindowClass(const char* name);
bool IsWindowClassRegistered(const char* name);

// ---- display ---------------------------------------------------------------

// True when a display connection exists or can be opened.
bool HasDisplay();
// Size of the primary screen in pixels.
bool GetScreenSize(int& width, int& height);
// Full screen: succeeds at once when the screen already has that size, else
// switches to a mode of that size, else fails.
bool ChangeDisplayMode(int width, int height, int colorBits);
// Puts back the mode that was active before ChangeDisplayMode switched.
bool RestoreDisplayMode();

// ---- windows ---------------------------------------------------------------

// A window id as it crosses the engine's interface (VelHandle).
using WindowId = unsigned long;
struct Window;

struct WindowDesc {
    const char* className;  // registered class; the window's WM_CLASS
    const char* title;      // Windows-1252
    int x, y;               // outer position
    int width, height;      // client size
    bool fullScreen;        // undecorated, covering the screen
    int colorBits;          // colour depth the GL pixel format will ask for
};

Window* CreateWindow(const WindowDesc& desc);
bool DestroyWindow(Window* window);
WindowId GetWindowId(const Window* window);
void SetWindowTitle(Window* window, const char* title);
// Maps the window, raises it and gives it the keyboard focus.
void ShowWindow(Window* window);
// Makes `window` a child of `host`, at (0, 0).
bool SetParent(Window* window, WindowId host);
// Outer rectangle of any window (position relative to its parent).
bool GetWindowRect(WindowId window, int& x, int& y, int& width, int& height);
// Moves and sizes the window's client area inside its parent.
bool MoveWindow(Window* window, int x, int y, int width, int height);
// Size of the client area as the server has it now.
bool GetClientSize(const Window* window, int& width, int& height);
// Keyboard focus on a top-level window (tests and hosts).
void FocusWindow(WindowId window);

// ---- OpenGL ----------------------------------------------------------------

struct PixelFormat;   // a frame-buffer configuration compatible with a window
struct GlContext;

// RGBA, double-buffered, depth >= 16, stencil >= 1, colour bits as near the
// request as offered. Null when the window's screen offers none.
PixelFormat* ChoosePixelFormat(Window* window, int colorBits);
GlContext* CreateGlContext(Window* window, PixelFormat* format);
bool MakeCurrent(Window* window, GlContext* context);
bool ReleaseCurrent();
bool DeleteGlContext(GlContext* context);
void SwapBuffers(Window* window);
// Entry point by name (never null, even for names that do not exist).
void* GetProcAddress(const char* name);
// A swap-interval setter of the shape `int (int interval)`, backed by whichever
// swap-control extension the effective extension string lists; null when none.
using SwapIntervalFunction = int (*)(int interval);
SwapIntervalFunction GetSwapIntervalFunction(Window* window);

// ---- messages --------------------------------------------------------------

// Message numbers of the engine's window procedure.
enum : uint32_t {
    WM_NULL = 0x0000,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
};
enum : uintptr_t { SC_SCREENSAVE = 0xF140, SC_MONITORPOWER = 0xF170 };

struct Message {
    Window* window;   // null for the quit message
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Takes at most one message from the queue without waiting. The queue is a
// FIFO: every pending window-system event for an engine window is appended as
// one message (in arrival order) before the oldest is taken.
bool PeekMessage(Message& out);
// Appends the quit message.
void PostQuitMessage(int exitCode);
// Appends a message (tests; and synthesised messages).
void PostMessage(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Messages in the queue, after taking in pending events.
int PendingMessages();

// ---- input -----------------------------------------------------------------

// Cursor position relative to the window's client area (may be outside it).
bool GetCursorPos(const Window* window, int& x, int& y);
// Asynchronous key state of a virtual-key code, shaped as the design expects:
// bit 15 (0x8000) while held, bit 0 when pressed since the previous query of
// that code. 0 for codes without a mapping.
uint16_t GetAsyncKeyState(int virtualKey);
// The top-level window holding the keyboard focus is `window` (a re-parented
// window never is).
bool IsActiveWindow(const Window* window);
// Cursor display counter; below zero every engine window shows no cursor.
// Returns the new count.
int ShowCursor(bool show);

}  // namespace velmor::platform

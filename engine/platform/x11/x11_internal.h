// The X11 backend's own records and state: the platform records behind the
// opaque types of platform.h, the backend's process state as one struct
// (`x11::Backend`), and the hooks between the backend's files. Included only
// inside platform/x11/.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "formats/cp1252.h"
#include "platform/platform.h"

namespace velmor::platform {

struct Window {
    ::Window id;
    Colormap colormap;
    WindowProcedure procedure;  // the class's procedure, taken at creation
    GLXFBConfig config;         // the pixel format, once set
    bool hasFormat;
    bool reparented;            // a child of a host window: never active
    int width, height;          // client size last reported as a size message
    bool cursorHidden;
};

struct GlContext {
    GLXContext context;
};

namespace x11 {

// One message of the backend's queue; null window for the quit message.
struct QueuedMessage {
    Window* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// The mode XRandR switched away from, to put back at close.
struct SavedMode {
    bool saved = false;
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0, y = 0;
    Rotation rotation = RR_Rotate_0;
    RROutput output = 0;
};

constexpr int VirtualKeyCount = 256;
// The keycodes of one virtual key: its own symbol's, and the right-hand
// twin's for the generic modifiers.
using KeyCodes = std::array<KeyCode, 2>;

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);
using SwapIntervalSgi = int (*)(int);

// Everything the backend keeps for the process. The message pump may run on
// another thread than the input queries (the editor's preview thread), hence
// the locks.
struct Backend {
    // Start-up and the connection (display.cpp), opened on first use.
    std::once_flag threadsInitialised;
    char moduleToken = 0;  // its address is the host module
    std::mutex connectionLock;
    Display* display = nullptr;
    bool connectionTried = false;
    std::atomic<int> lastError{0};
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;

    // Registered window classes and their procedures (window_classes.cpp).
    std::mutex classesLock;
    std::map<std::string, WindowProcedure> classes;

    // Live engine windows, so that events can be routed to them (window.cpp).
    std::mutex windowsLock;
    std::vector<Window*> windows;

    // The message queue (messages.cpp).
    std::mutex queueLock;
    std::deque<QueuedMessage> queue;

    // Key and button state (input.cpp): the press flags and the keycode cache.
    std::mutex inputLock;
    std::array<bool, VirtualKeyCount> pressedSinceQuery{};
    std::array<KeyCodes, VirtualKeyCount> keycodes{};
    bool keycodesKnown = false;
    std::atomic<int> cursorCounter{0};

    // Full-screen display mode (display_mode.cpp).
    SavedMode originalMode;

    // Swap-interval entry points handed out as engine-shaped setters (gl_context.cpp).
    std::atomic<SwapIntervalExt> swapIntervalExt{nullptr};
    std::atomic<SwapIntervalMesa> swapIntervalMesa{nullptr};
    std::atomic<SwapIntervalSgi> swapIntervalSgi{nullptr};

    // The test hook that replaces message boxes (message_box.cpp).
    std::atomic<MessageBoxPresenter> presenter{nullptr};
};

// The one instance.
Backend& State();

// The engine's connection, opened on first use; null without a display.
Display* GetDisplay();
// Writes the line that says which display could not be opened (stderr).
void ReportNoDisplay();
// Atoms used across files.
Atom WmProtocols();
Atom WmDeleteWindow();

// A frame-buffer configuration: RGBA, double-buffered, depth at least 16,
// stencil at least 1, with a visual (`visual` itself unless it is 0), colour
// depth nearest `colorBits`.
bool FindConfig(Display* display, int colorBits, VisualID visual, GLXFBConfig& chosen);

// The procedure registered for a class; null when none is.
WindowProcedure ClassProcedure(const char* className);

void AddWindow(Window* window);
void RemoveWindow(Window* window);
Window* FindWindow(::Window id);
// Applies the current cursor counter to one window.
void ApplyCursor(Window* window);
void ApplyCursorToAll();

// Input bookkeeping fed by the message pump.
void NoteKeyPress(unsigned int keycode);
void NoteButtonPress(unsigned int button);
// Translates a key event's keycode to a virtual-key code (0 when none).
int VirtualKeyFromKeycode(unsigned int keycode);
// The keyboard mapping changed: keycodes are looked up again.
void ForgetKeyMapping();

// Takes every pending event of the connection into the message queue.
void PumpEvents();
// Forgets the queued messages of a window that is going away.
void DropMessages(Window* window);

// The last X error, cleared by ResetError.
void ResetError();
int LastError();

// Windows-1252, the single-byte code page of the engine's texts: the code
// point of one byte (font characters are looked up by it), and a whole text
// as UTF-8 (window titles and message boxes go to the X server so). The table
// is the formats library's.
using formats::Cp1252CodePoint;
using formats::Cp1252ToUtf8;

}  // namespace x11
}  // namespace velmor::platform

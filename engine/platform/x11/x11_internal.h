// Shared state of the X11 backend: the process-wide display connection, the
// platform records behind the opaque types of platform.h, and the hooks
// between the backend's files. Included only inside platform/x11/.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/platform.h"

namespace velmor::platform {

struct PixelFormat {
    GLXFBConfig config;
};

struct Window {
    ::Window id;
    Colormap colormap;
    PixelFormat format;       // the configuration the window's visual came from
    bool hasFormat;
    bool reparented;          // a child of a host window: never active
    int width, height;        // client size last reported to the engine
    bool cursorHidden;
};

struct GlContext {
    GLXContext context;
};

namespace x11 {

// The engine's connection, opened on first use; null without a display.
Display* GetDisplay();
// Atoms used across files.
Atom WmProtocols();
Atom WmDeleteWindow();

// Live engine windows, so that events can be routed to them.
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

}  // namespace x11
}  // namespace velmor::platform

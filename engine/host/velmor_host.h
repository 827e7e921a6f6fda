// Named extras for a host that contains the engine code rather than loading
// the library: the particle editor. Everything else it reaches through the
// public header, as any host does. Not installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "velmor/velmor.h"

namespace velmor::host {

// The library's start-up, which the shared library runs when it is loaded.
// Call it first in main: before any other engine call, and before a toolkit
// opens its own display connection (the start-up makes Xlib thread-safe).
void StartLibrary();

// Whether the engine can reach a display to open its windows on (on X11,
// whether the display DISPLAY names answers). A host checks it before
// starting a toolkit that would abort without one.
bool HasDisplay();

// Whether the keyboard and mouse-button queries (MouseHit, MouseDown, KeyHit,
// KeyDown) answer only while the engine window is the active window. The
// library keeps this true; a host whose engine window is embedded, and so
// never active, sets it false.
void SetInputRequiresActiveWindow(bool required);

// Whether the open context's swap interval works, so that Flip waits for
// the display (after SetVSync 1); a host that paces its own frames otherwise.
bool SwapIntervalWorks();

// The editor's preview, right after SetParentWindow: the engine window moves
// to (0, 0) in its host with its own outer width and its outer height plus
// `extraHeight` pixels. The size message follows, as after any move.
void ExtendEmbeddedWindow(Vel* vel, int extraHeight);

// A file name as the engine's callers write it, in the form the system's file
// calls take (what every engine call does with the names it is given).
std::string NativePath(const char* name);

// Writes `size` bytes as the whole new content of the file `name` in one
// step, the way the engine saves: a write that fails part-way leaves the old
// file whole, and a replaced file keeps its permissions. False when the file
// or its folder cannot be written (a folder of that name, a read-only file).
bool WriteFileAtomically(const char* name, const void* data, std::size_t size);

// The folder of the user's program settings ($XDG_CONFIG_HOME, else
// ~/.config; %APPDATA% on Windows); empty when the environment names none.
// It may not exist yet.
std::string UserConfigFolder();

// An image file decoded by the engine's own decoder, as its textures see it:
// four bytes per pixel (red, green, blue, alpha; alpha 255 where the file has
// none), top row first.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
// False when the file cannot be decoded. The decoder's state is
// process-wide: call it on the thread that loads the engine's textures.
bool DecodeImageFile(const char* path, DecodedPicture& picture);

}  // namespace velmor::host

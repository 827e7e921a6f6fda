// The host extras (velmor_host.h) over the engine's internals.
#include "host/velmor_host.h"

#include <cstddef>
#include <new>

#include "api/library_start.h"
#include "context/vel.h"
#include "core/library.h"
#include "gl/gl.h"
#include "image/image_decoding.h"
#include "platform/platform.h"

namespace velmor::host {

void StartLibrary() { LibraryAttach(); }

bool HasDisplay() { return platform::HasDisplay(); }

// The keyboard and mouse-button queries read this flag. Setting it false lets an embedded window
// that is never active still see input.
void SetInputRequiresActiveWindow(bool required) { library().inputRequiresActiveWindow = required; }

// Stays null until a window's extensions are loaded, and stays null if no swap-control setter
// resolves. In either case SetVSync has nothing to call.
bool SwapIntervalWorks() { return library().extensions.swapInterval != nullptr; }

// Grows the engine window by extraHeight and keeps it at the parent's top-left. If the outer
// rectangle cannot be read, the window stays as it is.
void ExtendEmbeddedWindow(Vel* vel, int extraHeight) {
    platform::Window* window = EngineWindow(vel);
    if (!window) return;
    int x = 0, y = 0, width = 0, height = 0;
    if (platform::GetOuterRect(platform::IdOfWindow(window), x, y, width, height))
        platform::PlaceWindow(window, 0, 0, width, height + extraHeight);
}

std::string NativePath(const char* name) { return platform::NativePath(name); }

bool WriteFileAtomically(const char* name, const void* data, std::size_t size) {
    return platform::WriteFileAtomically(name, data, size);
}

std::string UserConfigFolder() { return platform::UserConfigFolder(); }

bool DecodeImageFile(const char* path, DecodedPicture& picture) {
    DecodedImage decoded;
    if (!decoded.LoadFile(path)) return false;
    const int width = decoded.Width();
    const int height = decoded.Height();
    const int bytes = decoded.BytesPerPixel();
    // BGR and BGRA sources get bytes 0 and 2 swapped below; every other format is copied in its
    // own order.
    const bool bgr = decoded.SourceFormat() == GL_BGR || decoded.SourceFormat() == GL_BGRA;
    try {
        // A 3 by 2 image needs 24 bytes. If that allocation fails, the function returns false
        // before width and height are written.
        picture.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    for (int row = 0; row < height; ++row) {
        // The decoder delivers the bottom row first.
        const uint8_t* source = decoded.Pixels() + size_t(row) * size_t(width) * size_t(bytes);
        // Flips the rows so the picture comes out top row first: with height 4, source row 0 goes
        // to target row 3.
        uint8_t* target = picture.rgba.data() + size_t(height - 1 - row) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, source += bytes, target += 4) {
            target[0] = bgr ? source[2] : source[0];
            target[1] = source[1];
            target[2] = bgr ? source[0] : source[2];
            // Three-byte pixels are given full opacity.
            target[3] = bytes == 4 ? source[3] : 255;
        }
    }
    return true;
}

}  // namespace velmor::host

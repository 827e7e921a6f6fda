// Start-up and shut-down of the library: the one routine that touches every
// subsystem, hence at the top layer.
#include "api/library_start.h"

#include "core/engine_heap.h"
#include "core/library.h"
#include "platform/platform.h"

namespace velmor {

void LibraryAttach() {
    Library& state = library();
    if (state.attached) return;
    state.attached = true;
    platform::Initialise();
    state.keyLatch = static_cast<uint8_t*>(EngineHeap::Allocate(KeyLatchSize));
    SeedRandom(platform::TickCount());
    // The image decoder starts itself on first use (image/image_decoder.h).
    // The MaterialList is part of the record and starts empty with it.
}

void LibraryDetach() {
    Library& state = library();
    if (!state.attached) return;
    state.attached = false;
}

}  // namespace velmor

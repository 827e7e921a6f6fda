// The library's start-up and shut-down routines (declared in core/library.h):
// process attach reaches every subsystem (platform, library state, the image
// library, the material list), so it lives in the top layer. The shared
// library runs it from its constructor, the editor and the tests from main.
#include <IL/il.h>

#include "core/engine_heap.h"
#include "core/library.h"
#include "material/material_list.h"
#include "platform/platform.h"

namespace velmor {

namespace {
bool attached = false;
}  // namespace

void LibraryAttach() {
    if (attached) return;
    attached = true;
    platform::Initialise();
    KeyLatch = static_cast<uint8_t*>(EngineHeap::Allocate(KeyLatchSize));
    SeedRandom(platform::TickCount());
    ilInit();
    // Every image arrives bottom row first, whatever its file format, so that
    // the first row lies at t = 0 along the bottom edge of what is drawn.
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    CreateMaterialList();
}

void LibraryDetach() {
    if (!attached) return;
    attached = false;
}

}  // namespace velmor

// The library-wide state, one copy per process, as one record: the logical
// screen size, KeyLatch, the input setting of the editor's build, the
// resolved extension entry points, the pseudo-random generator's state, the
// MaterialList and PixelCollide's query object. The method tables live with
// their types; the start-up routine that fills this record is in api/.
#pragma once

#include <cstdint>
#include <vector>

#include "core/material_entry.h"

namespace velmor {

// 257 one-byte latches indexed by virtual-key code, used by KeyHit.
constexpr int KeyLatchSize = 257;

// Entry points resolved by LoadExtensions once a context is current.
using GenQueriesFn = void (*)(int32_t count, uint32_t* names);
using BeginQueryFn = void (*)(uint32_t target, uint32_t name);
using EndQueryFn = void (*)(uint32_t target);
using GetQueryObjectuivFn = void (*)(uint32_t name, uint32_t pname, uint32_t* value);
using DeleteQueriesFn = void (*)(int32_t count, const uint32_t* names);
using SwapIntervalFn = int (*)(int interval);

struct ExtensionEntryPoints {
    // Occlusion queries (PixelCollide).
    GenQueriesFn genQueries;
    BeginQueryFn beginQuery;
    EndQueryFn endQuery;
    GetQueryObjectuivFn getQueryObjectuiv;
    DeleteQueriesFn deleteQueries;
    // Whether the occlusion-query entry points may be called: decided by the
    // extension strings, never by the pointers.
    bool hasOcclusionQuery;
    // The swap-interval setter (SetVSync); null when no swap-control
    // extension works for the window.
    SwapIntervalFn swapInterval;
};

struct Library {
    // Logical screen size in engine units, set by OpenWindow and SetParentWindow.
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;

    // KeyLatchSize latches from EngineHeap, allocated at start-up.
    uint8_t* keyLatch = nullptr;

    // Whether the keyboard and mouse-button queries answer only while the
    // engine window is the active window. The library keeps this true; the
    // editor, whose preview is an embedded window that is never active, sets
    // it false at start-up.
    bool inputRequiresActiveWindow = true;

    ExtensionEntryPoints extensions = {};

    // The generator's state (xoshiro128**), seeded at start-up.
    uint32_t randomState[4] = {1, 2, 3, 4};

    // MaterialList: every Material's entries, in insertion order.
    std::vector<MaterialEntry> materialList;

    // The one query object PixelCollide counts with, named on first use.
    uint32_t collisionQuery = 0;
    bool collisionQueryNamed = false;

    // The start-up routine has run (and LibraryDetach has not).
    bool attached = false;
};

// The one instance.
Library& library();

// The library's generator: a uniform whole number from 0 to n inclusive.
uint32_t RandomUpTo(uint32_t n);
void SeedRandom(uint32_t seed);

}  // namespace velmor

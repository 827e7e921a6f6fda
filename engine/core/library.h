// Library-wide state, one copy per process: the logical screen size, the
// resolved extension entry points, KeyLatch, the pseudo-random generator and
// the start-up and shut-down routines. The method tables live with their types.
#pragma once

#include <cstdint>

namespace velmor {

// Logical screen size in engine units, set by OpenWindow and SetParentWindow.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

// 257 one-byte latches indexed by virtual-key code, used by KeyHit.
constexpr int KeyLatchSize = 257;
extern uint8_t* KeyLatch;

// Whether the keyboard and mouse-button queries answer only while the engine
// window is the active window. The library keeps this true; the editor, whose
// preview is an embedded window that is never active, sets it false at start-up.
extern bool InputRequiresActiveWindow;

// Entry points resolved by LoadExtensions once a context is current.
using GenQueriesFn = void (*)(int32_t count, uint32_t* names);
using BeginQueryFn = void (*)(uint32_t target, uint32_t name);
using EndQueryFn = void (*)(uint32_t target);
using GetQueryObjectuivFn = void (*)(uint32_t name, uint32_t pname, uint32_t* value);
using DeleteQueriesFn = void (*)(int32_t count, const uint32_t* names);
using SwapIntervalFn = int (*)(int interval);

struct ExtensionEntryPoints {
    GenQueriesFn glGenQueries;
    BeginQueryFn glBeginQueryARB;
    EndQueryFn glEndQueryARB;
    GetQueryObjectuivFn glGetQueryObjectuivARB;
    DeleteQueriesFn glDeleteQueries;
    SwapIntervalFn wglSwapIntervalEXT;
    // Whether the occlusion-query entry points may be called: decided by the
    // extension strings, never by the pointers.
    bool hasOcclusionQuery;
};
extern ExtensionEntryPoints Extensions;

// Process attach: heap accounting, KeyLatch, generator seed, image library,
// MaterialList. Safe to call more than once; the shared library calls it from
// its constructor, the editor and the tests from main.
void LibraryAttach();
// Process detach: releases the internal support. Objects stay as they are.
void LibraryDetach();

// The library's generator: a uniform whole number from 0 to n inclusive.
uint32_t RandomUpTo(uint32_t n);
void SeedRandom(uint32_t seed);

}  // namespace velmor

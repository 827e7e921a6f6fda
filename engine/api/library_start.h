// The library's start-up and shut-down: what the design runs at process
// attach and detach. The shared library runs them as its constructor and
// destructor; the editor and the tests call the start-up from main.
#pragma once

namespace velmor {

// Process attach, in this order: platform start-up, KeyLatch, the
// generator's seed from the tick count, the image library (the MaterialList
// starts empty with the library record). Safe to call more than once.
void LibraryAttach();
// Process detach: marks the library detached and releases nothing. Live
// objects are not deleted and their Free is not called; EngineHeap and
// KeyLatch stay to the end of the process, when the C++ runtime releases
// the containers of the library-wide state.
void LibraryDetach();

}  // namespace velmor

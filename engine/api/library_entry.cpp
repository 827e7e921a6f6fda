// Load and unload of the shared library: the process attach and detach of the
// design, run as the library's constructor and destructor.
#include "api/library_start.h"

namespace {

__attribute__((constructor)) void VelmorLibraryLoad() { velmor::LibraryAttach(); }
__attribute__((destructor)) void VelmorLibraryUnload() { velmor::LibraryDetach(); }

}  // namespace

// Load and unload of the shared library: the process attach and detach of the
// design. On Windows they are DllMain's; elsewhere the library's constructor
// and destructor. Both run the same start-up and shut-down routines.
#include "api/library_start.h"

#if defined(_WIN32)

// DllMain as the C runtime's DLL start-up calls it, declared with the plain
// types behind BOOL, HINSTANCE, DWORD and LPVOID so that no system header is
// needed here (on x86-64 there is one calling convention).
namespace {
constexpr unsigned long ProcessDetach = 0;  // DLL_PROCESS_DETACH
constexpr unsigned long ProcessAttach = 1;  // DLL_PROCESS_ATTACH
}  // namespace

extern "C" int DllMain(void* /*instance*/, unsigned long reason, void* /*reserved*/) {
    if (reason == ProcessAttach) velmor::LibraryAttach();
    if (reason == ProcessDetach) velmor::LibraryDetach();
    return 1;
}

#else

namespace {

__attribute__((constructor)) void VelmorLibraryLoad() { velmor::LibraryAttach(); }
__attribute__((destructor)) void VelmorLibraryUnload() { velmor::LibraryDetach(); }

}  // namespace

#endif

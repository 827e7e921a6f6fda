// Full-screen display modes: ChangeDisplaySettingsA with the size and colour
// depth, and the restore to the desktop's own mode.
#include <cstdio>

#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace {

// What a refusal of ChangeDisplaySettingsA says, in the words of the X11
// backend's lines where the causes meet.
const char* RefusalCause(LONG result) {
    switch (result) {
        case DISP_CHANGE_BADMODE: return "no output offers it";
        case DISP_CHANGE_RESTART: return "the system needs a restart for it";
        case DISP_CHANGE_BADFLAGS:
        case DISP_CHANGE_BADPARAM: return "the request was refused as malformed";
        case DISP_CHANGE_NOTUPDATED: return "the registry could not be written";
        default: return "the display driver refused it";
    }
}

}  // namespace

// CDS_FULLSCREEN makes the change temporary: the system puts the desktop's
// mode back by itself should the process end without restoring it. When the
// screen already has the size, the system accepts the request unchanged.
bool ChangeDisplayMode(int width, int height, int colorBits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmBitsPerPel = DWORD(colorBits);
    mode.dmPelsWidth = DWORD(width);
    mode.dmPelsHeight = DWORD(height);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result == DISP_CHANGE_SUCCESSFUL) return true;
    std::fprintf(stderr, "velmor: cannot change the display mode to %dx%d: %s\n", width, height, RefusalCause(result));
    return false;
}

bool RestoreDisplayMode() { return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL; }

}  // namespace velmor::platform

// Full-screen display modes: ChangeDisplaySettingsA with the size and colour
// depth, and the restore to the desktop's own mode.
#include "platform/win32/win32_internal.h"

namespace velmor::platform {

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
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

bool RestoreDisplayMode() { return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL; }

}  // namespace velmor::platform

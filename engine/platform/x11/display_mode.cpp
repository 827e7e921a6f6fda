// Full-screen display modes through XRandR, and the restore at close.
#include <X11/extensions/Xrandr.h>

#include <cstdio>

#include "platform/x11/x11_internal.h"

namespace velmor::platform {

// The third argument is ignored. Returns true without touching RandR when the screen already has
// the requested size.
bool ChangeDisplayMode(int width, int height, int) {
    Display* display = x11::GetDisplay();
    if (!display) {
        x11::ReportNoDisplay();
        return false;
    }
    int screenWidth = 0, screenHeight = 0;
    // The display was checked above, so this call fills both sizes.
    GetScreenSize(screenWidth, screenHeight);
    if (screenWidth == width && screenHeight == height) return true;

    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "velmor: cannot change the display mode to %dx%d: the X server has no RandR\n", width,
                     height);
        return false;
    }
    const ::Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources) {
        std::fprintf(stderr, "velmor: cannot change the display mode to %dx%d: no screen resources\n", width, height);
        return false;
    }
    bool switched = false;
    // Only CRTCs showing a mode on at least one output are tried, and on each only the first mode
    // of matching size; a refusal moves on to the next CRTC.
    for (int c = 0; c < resources->ncrtc && !switched; ++c) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[c]);
        if (!crtc) continue;
        if (crtc->mode != None && crtc->noutput > 0) {
            for (int m = 0; m < resources->nmode; ++m) {
                const XRRModeInfo& mode = resources->modes[m];
                if (int(mode.width) != width || int(mode.height) != height) continue;
                // Only the first output is kept, so a restore drives just that output.
                x11::SavedMode saved{true, resources->crtcs[c], crtc->mode, crtc->x, crtc->y, crtc->rotation, crtc->outputs[0]};
                // Clearing the error first and syncing after lets the error handler catch an
                // asynchronous failure even when the returned status is success.
                x11::ResetError();
                const Status status = XRRSetCrtcConfig(display, resources, resources->crtcs[c], CurrentTime, crtc->x,
                                                       crtc->y, mode.id, crtc->rotation, crtc->outputs, crtc->noutput);
                XSync(display, False);
                if (status == RRSetConfigSuccess && !x11::LastError()) {
                    x11::SavedMode& original = x11::State().originalMode;
                    // Only the first successful switch records the original, so 1920x1080 to
                    // 1280x720 to 800x600 still restores 1920x1080.
                    if (!original.saved) original = saved;
                    switched = true;
                }
                break;
            }
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    if (!switched)
        std::fprintf(stderr, "velmor: cannot change the display mode to %dx%d: no output offers it or the server refused\n",
                     width, height);
    return switched;
}

bool RestoreDisplayMode() {
    Display* display = x11::GetDisplay();
    if (!display) return false;
    x11::SavedMode& original = x11::State().originalMode;
    // Nothing was ever switched, so there is nothing to undo.
    if (!original.saved) return true;
    XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
    if (!resources) return false;
    RROutput output = original.output;
    x11::ResetError();
    const Status status = XRRSetCrtcConfig(display, resources, original.crtc, CurrentTime, original.x, original.y,
                                           original.mode, original.rotation, &output, 1);
    XSync(display, False);
    XRRFreeScreenResources(resources);
    // Cleared even when the server refuses, so a failed restore is not tried again.
    original = x11::SavedMode{};
    return status == RRSetConfigSuccess && !x11::LastError();
}

}  // namespace velmor::platform

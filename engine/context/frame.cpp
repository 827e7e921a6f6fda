// The frame cycle: messages, the window procedure, present and frame count,
// clearing, the swap interval (Vel slots 2 to 5 and 22).
#include "gl/gl.h"

#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"

namespace velmor {

intptr_t EngineWindowProc(platform::Window*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case platform::WM_SIZE:
            ResizeView(int16_t(lParam & 0xFFFF), int16_t((lParam >> 16) & 0xFFFF));
            return 0;
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_ACTIVATE:
            return 0;
        case platform::WM_CLOSE:
            // The window stays until the host calls CloseWindow.
            platform::PostQuitMessage(0);
            return 0;
        case platform::WM_SYSCOMMAND:
            if (wParam == platform::SC_SCREENSAVE || wParam == platform::SC_MONITORPOWER) return 0;
            return 0;
        default:
            return 0;
    }
}

int32_t VelProcessMessage(Vel*) {
    platform::Message message{};
    if (!platform::PeekMessage(message)) return 0;
    if (message.message == platform::WM_QUIT) return 1;
    EngineWindowProc(message.window, message.message, message.wParam, message.lParam);
    return 0;
}

int32_t VelFlip(Vel* self) {
    if (auto* window = EngineWindow(self)) platform::SwapBuffers(window);
    self->frameCount += 1;
    // Unsigned difference: a tick count that wraps at 2^32 keeps counting.
    if (uint32_t(platform::TickCount() - self->lastFpsTick) > 1000u) {
        self->lastFpsTick = platform::TickCount();
        self->framesPerSecond = self->frameCount;
        self->frameCount = 0;
    }
    return 0;
}

int32_t VelClearScreen(Vel*) {
    glClear(GL_COLOR_BUFFER_BIT);
    return 0;
}

int32_t VelSetClearColor(Vel*, float red, float green, float blue) {
    glClearColor(red, green, blue, 0.5f);
    return 0;
}

int32_t VelSetVSync(Vel*, int8_t flag) {
    const int interval = flag > 1 ? 1 : (flag < 0 ? 0 : flag);
    // Without a swap-control extension there is nothing to set.
    if (Extensions.wglSwapIntervalEXT) Extensions.wglSwapIntervalEXT(interval);
    return 0;
}

}  // namespace velmor

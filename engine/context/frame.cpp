// The frame cycle: messages, the window procedure, present and frame count,
// clearing, the swap interval (Vel slots 2 to 5 and 22).
#include "gl/gl.h"

#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"

namespace velmor {

bool EngineWindowProc(platform::Window*, uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
    namespace msg = platform::message;
    result = 0;
    switch (message) {
        case msg::Size:
            ResizeView(platform::SizeWidth(lParam), platform::SizeHeight(lParam));
            return true;
        case msg::KeyDown:
        case msg::KeyUp:
        case msg::Activate:
            return true;
        case msg::Close:
            // The window stays until the host calls CloseWindow.
            platform::PostQuit(0);
            return true;
        case msg::SystemCommand:
            // Neither the screen saver nor the monitor power-down starts while
            // the engine window is in front; other commands are the default's.
            if (wParam == platform::command::ScreenSave || wParam == platform::command::MonitorPower) return true;
            break;
        default:
            break;
    }
    // The system's default handling.
    return false;
}

int32_t VelProcessMessage(Vel*) { return platform::DispatchOneMessage() == platform::PumpResult::Quit ? 1 : 0; }

int32_t VelFlip(Vel* self) {
    if (auto* window = EngineWindow(self)) platform::PresentFrame(window);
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
    if (const SwapIntervalFn setInterval = library().extensions.swapInterval) setInterval(interval);
    return 0;
}

}  // namespace velmor

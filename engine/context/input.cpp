// Input polling and the cursor (Vel slots 10 to 17). Every answer comes from
// the platform's live key state and cursor position at the moment of the call;
// nothing is queued here. Only KeyLatch, library-wide, remembers anything.
#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"

namespace velmor {
namespace {

// Virtual-key codes of the mouse buttons.
constexpr int VkLeftButton = 0x01;
constexpr int VkRightButton = 0x02;
constexpr int VkMiddleButton = 0x04;

// The library answers keys and buttons only for the active window; the
// editor's build clears the setting because its embedded preview never is.
bool AnswersInput(const Vel* self) {
    return !library().inputRequiresActiveWindow || platform::IsActiveWindow(EngineWindow(self));
}

int ButtonKey(int32_t button) {
    switch (button) {
        case 1: return VkLeftButton;
        case 2: return VkRightButton;
        case 3: return VkMiddleButton;
        default: return 0;
    }
}

bool InKeyLatch(int32_t virtualKey) { return virtualKey >= 0 && virtualKey < KeyLatchSize; }

constexpr uint16_t HeldBit = 0x8000;
constexpr uint16_t PressedBit = 0x0001;

void CursorInClient(const Vel* self, int& x, int& y) {
    x = y = 0;
    platform::GetCursorPosition(EngineWindow(self), x, y);
}

}  // namespace

int32_t VelGetMouseX(Vel* self) {
    int x, y;
    CursorInClient(self, x, y);
    const int32_t screenWidth = library().screenWidth;
    if (x > screenWidth) x = screenWidth;
    if (x < 0) x = 0;
    return x;
}

int32_t VelGetMouseY(Vel* self) {
    int x, y;
    CursorInClient(self, x, y);
    // Client rows run downwards; the engine's y runs up from the bottom edge.
    const int32_t screenHeight = library().screenHeight;
    y = screenHeight - y;
    if (y < 0) y = 0;
    if (y > screenHeight) y = screenHeight;
    return y;
}

int32_t VelShowMouseCursor(Vel*) {
    platform::ChangeCursorCount(true);
    return 0;
}

int32_t VelHideMouseCursor(Vel*) {
    platform::ChangeCursorCount(false);
    return 0;
}

int32_t VelMouseHit(Vel* self, int32_t button) {
    if (!AnswersInput(self)) return 0;
    const int key = ButtonKey(button);
    if (!key) return 0;
    return (platform::AsyncKeyState(key) & PressedBit) ? 1 : 0;
}

int32_t VelMouseDown(Vel* self, int32_t button) {
    if (!AnswersInput(self)) return 0;
    const int key = ButtonKey(button);
    if (!key) return 0;
    return (platform::AsyncKeyState(key) & HeldBit) ? 1 : 0;
}

int32_t VelKeyHit(Vel* self, int32_t virtualKey) {
    // A code without a latch has no press to remember: answering 0 keeps every
    // write inside KeyLatch.
    if (!InKeyLatch(virtualKey)) return 0;
    if (!AnswersInput(self)) return 0;
    uint8_t& latch = library().keyLatch[virtualKey];
    if (platform::AsyncKeyState(virtualKey) != 0) {
        latch = 1;
        return 0;
    }
    if (latch == 1) {
        latch = 0;
        return 1;
    }
    return 0;
}

int32_t VelKeyDown(Vel* self, int32_t virtualKey) {
    if (!InKeyLatch(virtualKey)) return 0;
    if (!AnswersInput(self)) return 0;
    return (platform::AsyncKeyState(virtualKey) & HeldBit) ? 1 : 0;
}

}  // namespace velmor

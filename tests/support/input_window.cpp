/*
 * Implements the input fixture. SetUp skips when the display offers no synthetic input, then opens
 * the engine window and quiets the keyboard: no key or button held, the pointer at the centre of
 * the client area, pending messages taken, and each key code's state queried once. TearDown lets
 * go of held input and restores the saved flag before the base class closes the engine window, and
 * only then destroys any second window.
 */
#include "support/input_window.h"

#include <cstring>

#include "core/library.h"
#include "platform/platform.h"
#include "support/platform/test_platform.h"

namespace velmor::test {

void InputWindowTest::SetUp() {
    if (!HasSyntheticInput()) GTEST_SKIP() << "the test display offers no synthetic input";
    savedRequiresActive = library().inputRequiresActiveWindow;
    ReleaseAll();
    EngineWindowTest::SetUp();
    if (HasFatalFailure()) return;
    MovePointerInWindow(Width / 2, Height / 2);
    DrainMessages();
    // One query for each key code from 0 to 255 uses up any "pressed since the last query" flag an
    // earlier test left behind.
    for (int code = 0; code < 256; ++code) platform::AsyncKeyState(code);
    std::memset(library().keyLatch, 0, KeyLatchSize);
}

void InputWindowTest::TearDown() {
    ReleaseAll();
    library().inputRequiresActiveWindow = savedRequiresActive;
    EngineWindowTest::TearDown();
    if (otherWindow) DestroyHostWindow(otherWindow);
    otherWindow = 0;
}

WindowHandle InputWindowTest::WindowId() const { return reinterpret_cast<WindowHandle>(vel->windowHandle); }

void InputWindowTest::MovePointerInWindow(int x, int y) { MovePointer(WindowId(), x, y); }

void InputWindowTest::Frame() { m->ProcessMessage(vel); }

WindowHandle InputWindowTest::CreateOtherWindow(int width, int height) {
    // The window is made once and then reused, so a later call gets the first window whatever size
    // it asks for.
    if (!otherWindow) otherWindow = CreateHostWindow(width, height);
    return otherWindow;
}

}  // namespace velmor::test

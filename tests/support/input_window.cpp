#include "support/input_window.h"

#include <cstring>

#include "core/library.h"
#include "platform/platform.h"
#include "support/x_helpers.h"
#include "support/xtest_input.h"

namespace velmor::test {

void InputWindowTest::SetUp() {
    if (!HasXTest()) GTEST_SKIP() << "the test X server offers no XTest";
    savedRequiresActive = library().inputRequiresActiveWindow;
    ReleaseAll();
    EngineWindowTest::SetUp();
    if (HasFatalFailure()) return;
    MovePointerInWindow(Width / 2, Height / 2);
    DrainMessages();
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

unsigned long InputWindowTest::WindowId() const { return reinterpret_cast<unsigned long>(vel->windowHandle); }

void InputWindowTest::MovePointerInWindow(int x, int y) { MovePointer(WindowId(), x, y); }

void InputWindowTest::Frame() { m->ProcessMessage(vel); }

unsigned long InputWindowTest::CreateOtherWindow(int width, int height) {
    if (!otherWindow) otherWindow = CreateHostWindow(width, height);
    return otherWindow;
}

}  // namespace velmor::test

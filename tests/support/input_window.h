// Fixture for the input tests: an engine window with the keyboard focus, the
// pointer resting inside it, no key or button held, every "pressed since the
// last query" flag consumed and KeyLatch cleared, so that each test starts
// from a quiet keyboard whatever ran before it.
#pragma once

#include "support/engine_window.h"
#include "support/platform/test_platform.h"

namespace velmor::test {

class InputWindowTest : public EngineWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine window's native handle.
    WindowHandle WindowId() const;
    // Moves the pointer to a client-area point of the engine window (top-left origin, y down).
    void MovePointerInWindow(int x, int y);
    // One pass of the host's loop around the queries: take one message.
    void Frame();

    // A top-level window that takes the focus, destroyed after the engine
    // window is closed.
    WindowHandle CreateOtherWindow(int width, int height);

private:
    WindowHandle otherWindow = 0;
    bool savedRequiresActive = true;
};

}  // namespace velmor::test

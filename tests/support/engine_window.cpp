/*
 * Gives each fixture test a fresh engine window: SetUp creates the Vel context, opens the window
 * and clears it to black, and TearDown closes and deletes it.
 */
#include "support/engine_window.h"

#include <GL/gl.h>

#include "support/message_capture.h"

namespace velmor::test {

void EngineWindowTest::SetUp() {
    vel = velCreateVel();
    ASSERT_NE(vel, nullptr);
    m = vel->methods;
    ASSERT_EQ(m->OpenWindow(vel, "velmor test", Width, Height, 16, 0), 1) << "no window on the test X server";
    TakeMessages();
    Clear(0.0f, 0.0f, 0.0f);
}

void EngineWindowTest::TearDown() {
    // A SetUp that stopped before creating the context leaves vel null, so there is nothing to
    // close.
    if (!vel) return;
    m->CloseWindow(vel);
    velDeteleVel(vel);
    vel = nullptr;
    TakeMessages();
}

void EngineWindowTest::Clear(float red, float green, float blue) {
    m->SetClearColor(vel, red, green, blue);
    m->ClearScreen(vel);
}

void EngineWindowTest::DrainMessages() {
    while (platform::PendingMessages() > 0) m->ProcessMessage(vel);
}

}  // namespace velmor::test

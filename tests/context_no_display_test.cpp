// OpenWindow without any display: one message, result 0, nothing kept.
#include <gtest/gtest.h>

#include <cstdlib>

#include "context/vel.h"
#include "platform/platform.h"
#include "support/message_capture.h"

using namespace velmor;

TEST(ContextWithoutDisplay, OpenWindowFailsWithOneMessage) {
    // The connection is opened on first use, so this binary never had one.
    unsetenv("DISPLAY");
    Vel* vel = velCreateVel();
    EXPECT_EQ(vel->methods->OpenWindow(vel, "nowhere", 640, 480, 16, 0), 0);
    const auto messages = test::TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Engine error!");
    EXPECT_EQ(messages[0].caption, "zor\xB2" "D Engine");
    EXPECT_EQ(vel->windowHandle, nullptr);
    EXPECT_EQ(vel->renderContext, nullptr);
    EXPECT_FALSE(platform::IsWindowClassRegistered("OpenGL"));
    // The frame cycle on a context without a window does not crash.
    EXPECT_EQ(vel->methods->ProcessMessage(vel), 0);
    vel->methods->SetVSync(vel, 1);
    EXPECT_EQ(vel->methods->CloseWindow(vel), 0);
    velDeteleVel(vel);
}

// A test fixture with a real engine window: a `Vel` context opened 1024 x 768
// on the test X server, its GL context current, cleared to black. Closed and
// deleted after each test.
#pragma once

#include <gtest/gtest.h>

#include "context/vel.h"
#include "support/pixels.h"

namespace velmor::test {

class EngineWindowTest : public testing::Test {
protected:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;

    void SetUp() override;
    void TearDown() override;

    // Clears the colour buffer to `color` (alpha 0.5, as the engine does).
    void Clear(float red, float green, float blue);
    // Takes every queued message without waiting (the window's start-up events).
    void DrainMessages();

    Vel* vel = nullptr;
    const VelMethods* m = nullptr;
};

}  // namespace velmor::test

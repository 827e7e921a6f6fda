// The frame cycle: one message per ProcessMessage, the close request and the
// quit message, the frames-per-second count, clearing, the swap interval.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"
#include "support/engine_window.h"
#include "support/platform/test_platform.h"

using namespace velmor;
using namespace velmor::test;

namespace {
// This is the time FakeClock reports; tests move it forward by hand.
uint32_t fakeNow = 0;
uint32_t FakeClock() { return fakeNow; }

// Installs FakeClock at the given start time and clears it again on destruction, so the fake clock
// ends with the test.
struct ClockGuard {
    explicit ClockGuard(uint32_t start) {
        fakeNow = start;
        platform::SetClock(FakeClock);
    }
    ~ClockGuard() { platform::SetClock(nullptr); }
};

// A value of -1 means RecordInterval was not called. The function takes the swap-interval slot,
// keeps the value it gets and reports success.
int recordedInterval = -1;
int RecordInterval(int interval) {
    recordedInterval = interval;
    return 1;
}
}  // namespace

using FrameCycle = EngineWindowTest;

TEST_F(FrameCycle, OneMessagePerCall) {
    DrainMessages();
    EXPECT_EQ(m->ProcessMessage(vel), 0);  // empty queue: at once, nothing
    auto* window = EngineWindow(vel);
    // Ten Null messages are queued. Each call must take exactly one of them, so the pending count
    // falls 10, 9 and so on down to 0.
    for (int i = 0; i < 10; ++i) platform::PostWindowMessage(window, platform::message::Null, 0, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(platform::PendingMessages(), 10 - i);
        EXPECT_EQ(m->ProcessMessage(vel), 0);
    }
    EXPECT_EQ(platform::PendingMessages(), 0);
}

TEST_F(FrameCycle, CloseRequestPostsQuitAndTheWindowStays) {
    DrainMessages();
    const WindowHandle id = reinterpret_cast<WindowHandle>(m->GetWindowHandle(vel));
    SendCloseRequest(id);
    int calls = 0, result = 0;
    // The bound of 200 calls keeps the loop from spinning forever if the quit message never
    // arrives.
    while (result == 0 && calls < 200) {
        result = m->ProcessMessage(vel);
        ++calls;
    }
    EXPECT_EQ(result, 1);
    EXPECT_GE(calls, 2);  // the close message, then the quit it posted
    EXPECT_TRUE(WindowExists(id));
    // Once the quit has been handled, the queue is empty again, and the window lasts until
    // CloseWindow.
    EXPECT_EQ(m->ProcessMessage(vel), 0);
    m->CloseWindow(vel);
    EXPECT_FALSE(WindowExists(id));
}

TEST_F(FrameCycle, SizeMessageResizesTheView) {
    DrainMessages();
    // The last argument holds the height in its high 16 bits and the width in its low ones: 200
    // high, 300 wide.
    platform::PostWindowMessage(EngineWindow(vel), platform::message::Size, 0, (200 << 16) | 300);
    m->ProcessMessage(vel);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 200);
}

TEST_F(FrameCycle, FramesPerSecond) {
    ClockGuard clock(5000);
    EXPECT_EQ(m->GetFPS(vel), 0);
    m->Flip(vel);
    EXPECT_EQ(m->GetFPS(vel), 1);  // the first Flip completes an interval
    // Thirty flips 20 ms apart reach 5600, only 600 ms after the first one.
    for (int i = 0; i < 30; ++i) {
        fakeNow += 20;
        m->Flip(vel);
    }
    EXPECT_EQ(m->GetFPS(vel), 1);  // 600 ms: no new interval yet
    // At 6001 the clock is 1001 ms past the first flip, so the interval closes and counts the 30
    // flips plus this one: 31.
    fakeNow += 401;
    m->Flip(vel);
    EXPECT_EQ(m->GetFPS(vel), 31);
}

TEST_F(FrameCycle, FramesPerSecondKeepsCountingAcrossTheTickWrap) {
    // The clock starts 256 ticks below the wrap. Fifty-nine steps of 17 ms make 1003 ms, and the
    // count still comes out right across the wrap, ending at 747.
    ClockGuard clock(0xFFFFFF00u);
    m->Flip(vel);
    EXPECT_EQ(m->GetFPS(vel), 1);
    for (int i = 0; i < 59; ++i) {
        fakeNow += 17;  // passes 2^32 on the way
        m->Flip(vel);
    }
    EXPECT_EQ(m->GetFPS(vel), 59);
    EXPECT_LT(fakeNow, 0x1000u);
}

TEST_F(FrameCycle, ClearScreenLeavesTheStencilAlone) {
    // The stencil is set to 1 first; it must still be 1 after ClearScreen.
    glClearStencil(1);
    glClear(GL_STENCIL_BUFFER_BIT);
    m->SetClearColor(vel, 0.0f, 1.0f, 0.0f);
    m->ClearScreen(vel);
    GLubyte stencil = 0;
    glReadPixels(10, 10, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 1);
    EXPECT_PIXEL_NEAR(ReadPixel(10, 10), (Rgba{0, 255, 0, -1}), 1);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // SetClearColor takes only red, green and blue, yet the clear alpha comes out as 0.5.
    EXPECT_FLOAT_EQ(clear[3], 0.5f);
}

TEST_F(FrameCycle, PixelFormatHasDepthAndStencil) {
    GLint depth = 0, stencil = 0, doubleBuffer = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depth, 16);
    EXPECT_GE(stencil, 1);
    EXPECT_EQ(doubleBuffer, GL_TRUE);
}

TEST_F(FrameCycle, FixedStateAfterOpen) {
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint cull = 0, alphaFunc = 0, mode = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(cull, GL_FRONT);
    EXPECT_EQ(alphaFunc, GL_GREATER);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(FrameCycle, SwapIntervalIsClampedToZeroOrOne) {
    SwapIntervalFn& swapInterval = library().extensions.swapInterval;
    const auto saved = swapInterval;
    // Only EXPECT checks follow, so the saved function is always put back at the end.
    swapInterval = RecordInterval;
    const struct {
        int8_t flag;
        int interval;
    } cases[] = {{5, 1}, {1, 1}, {0, 0}, {-3, 0}, {127, 1}, {-128, 0}};
    for (const auto& c : cases) {
        recordedInterval = -1;
        m->SetVSync(vel, c.flag);
        EXPECT_EQ(recordedInterval, c.interval) << int(c.flag);
    }
    // Without any swap control there is nothing to call, and nothing breaks.
    swapInterval = nullptr;
    m->SetVSync(vel, 1);
    swapInterval = saved;
}

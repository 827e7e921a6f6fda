// The engine window: its size and place, projection, class and title, the
// one-window rule, failures of OpenWindow, re-parenting, and CloseWindow.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/engine_heap.h"
#include "core/library.h"
#include "context/vel.h"
#include "platform/platform.h"
#include "support/engine_window.h"
#include "support/message_capture.h"
#include "support/platform/test_platform.h"
#ifdef _WIN32
#include "support/platform/win32/win32_helpers.h"
#else
#include "support/platform/x11/x_helpers.h"
#endif

using namespace velmor;
using namespace velmor::test;

namespace {
WindowHandle WindowIdOf(Vel* vel) { return reinterpret_cast<WindowHandle>(vel->methods->GetWindowHandle(vel)); }
}  // namespace

using ContextWindow = EngineWindowTest;

TEST_F(ContextWindow, ClientAreaIsExactlyTheRequestedSizeAndCentred) {
    int width = 0, height = 0;
    ASSERT_TRUE(ClientSize(WindowIdOf(vel), width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The whole window, frame included where there is one, is centred.
    int x = 0, y = 0, outerWidth = 0, outerHeight = 0;
    ASSERT_TRUE(WindowFrame(WindowIdOf(vel), x, y, outerWidth, outerHeight));
    EXPECT_GE(outerWidth, 1024);
    EXPECT_GE(outerHeight, 768);
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(platform::GetScreenSize(screenWidth, screenHeight));
    EXPECT_EQ(x, screenWidth / 2 - outerWidth / 2);
    EXPECT_EQ(y, screenHeight / 2 - outerHeight / 2);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    EXPECT_EQ(library().screenWidth, 1024);
    EXPECT_EQ(library().screenHeight, 768);
}

TEST_F(ContextWindow, ProjectionPutsTheOriginAtTheBottomLeftPixel) {
    m->DrawRect(vel, 0, 0, 1, 1, 1.0f, 0.0f, 0.0f, 1.0f);
    m->DrawRect(vel, 1023, 767, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(0, 0), (Rgba{255, 0, 0, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(1, 0), (Rgba{0, 0, 0, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(0, 1), (Rgba{0, 0, 0, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(1023, 767), (Rgba{0, 255, 0, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(1022, 767), (Rgba{0, 0, 0, -1}), 1);
}

TEST_F(ContextWindow, ClassAndTitle) {
    EXPECT_EQ(WindowClass(WindowIdOf(vel)), "OpenGL");
    EXPECT_EQ(WindowTitle(WindowIdOf(vel)), "velmor test");
    // Titles are single-byte text: 0xE9 is e-acute, 0xB2 the superscript two.
    // Windows keeps the bytes as they are; X11 holds them as UTF-8.
    m->SetWindowTitle(vel, "caf\xE9 x\xB2");
#ifdef _WIN32
    EXPECT_EQ(WindowTitle(WindowIdOf(vel)), "caf\xE9 x\xB2");
#else
    EXPECT_EQ(WindowProperty(WindowIdOf(vel), "_NET_WM_NAME"), "caf\xC3\xA9 x\xC2\xB2");
#endif
}

#ifdef _WIN32
TEST_F(ContextWindow, FixedSizeWithCloseBoxOnly) {
    // The class keeps its own device context and redraws on any size change.
    EXPECT_EQ(ClassStyle(WindowIdOf(vel)), 0x23u);  // CS_VREDRAW | CS_HREDRAW | CS_OWNDC
    // A caption with the system menu (the close box) and nothing to resize,
    // minimise or maximise with; children and siblings clipped.
    const unsigned int style = WindowStyle(WindowIdOf(vel));
    EXPECT_EQ(style & 0x00C80000u, 0x00C80000u);  // WS_CAPTION | WS_SYSMENU
    EXPECT_EQ(style & 0x06000000u, 0x06000000u);  // WS_CLIPSIBLINGS | WS_CLIPCHILDREN
    EXPECT_EQ(style & 0x00070000u, 0u);           // WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX
    EXPECT_EQ(style & 0x80000000u, 0u);           // not WS_POPUP
    EXPECT_EQ(ExtendedWindowStyle(WindowIdOf(vel)) & 0x40100u, 0x40100u);  // WS_EX_APPWINDOW | WS_EX_WINDOWEDGE
}
#else

TEST_F(ContextWindow, FixedSizeWithCloseBoxOnly) {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    ASSERT_TRUE(WindowSizeLimits(WindowIdOf(vel), minWidth, minHeight, maxWidth, maxHeight));
    EXPECT_EQ(minWidth, 1024);
    EXPECT_EQ(maxWidth, 1024);
    EXPECT_EQ(minHeight, 768);
    EXPECT_EQ(maxHeight, 768);
    // Window-manager functions: move and close only (no resize, minimise, maximise).
    const auto motif = WindowCardinals(WindowIdOf(vel), "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    EXPECT_EQ(motif[1], 4 | 32);
}
#endif

TEST_F(ContextWindow, SecondOpenWindowFailsWithTheClassMessage) {
    Vel* second = velCreateVel();
    EXPECT_EQ(second->methods->OpenWindow(second, "second", 320, 200, 16, 0), 0);
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Engine error!");
    EXPECT_EQ(messages[0].caption, "zor\xB2" "D Engine");
    EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(second->windowHandle, nullptr);
    velDeteleVel(second);
    // The first window is untouched and still draws.
    m->DrawRect(vel, 5, 5, 2, 2, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(5, 5), (Rgba{0, 0, 255, -1}), 1);
}

TEST_F(ContextWindow, ResizeViewWithZeroHeightUsesOne) {
    ResizeView(300, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 1);
    ResizeView(1024, 768);
}

TEST_F(ContextWindow, SetParentWindowFillsTheHostAndStretchesTheOldScreen) {
    const WindowHandle host = CreateHostWindow(400, 300);
    ASSERT_NE(host, 0u);
    // The engine window takes the host's outer size (on X11 a host without a
    // window manager has no frame, so that is its client size).
    int hostX = 0, hostY = 0, hostWidth = 0, hostHeight = 0;
    ASSERT_TRUE(WindowFrame(host, hostX, hostY, hostWidth, hostHeight));
    EXPECT_GE(hostWidth, 400);
    EXPECT_GE(hostHeight, 300);
    m->SetParentWindow(vel, reinterpret_cast<VelHandle>(host));
    EXPECT_EQ(library().screenWidth, hostWidth);
    EXPECT_EQ(library().screenHeight, hostHeight);
    EXPECT_EQ(ParentWindow(WindowIdOf(vel)), host);
    EXPECT_TRUE(WindowVisible(WindowIdOf(vel)));
    int width = 0, height = 0;
    ASSERT_TRUE(ClientSize(WindowIdOf(vel), width, height));
    EXPECT_EQ(width, hostWidth);
    EXPECT_EQ(height, hostHeight);
#ifdef _WIN32
    // A visible child without a caption of its own.
    EXPECT_EQ(WindowStyle(WindowIdOf(vel)) & 0xD0C00000u, 0x50000000u);  // WS_CHILD | WS_VISIBLE, no WS_CAPTION
#endif
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], hostWidth);
    EXPECT_EQ(viewport[3], hostHeight);
    // Until the next size message the old 1024 x 768 screen is stretched: the
    // logical pixel (512, 384) lands in the middle of the host.
    m->ClearScreen(vel);
    m->DrawRect(vel, 512, 384, 512, 384, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_PIXEL_NEAR(ReadPixel(hostWidth / 2 + 1, hostHeight / 2 + 1), (Rgba{255, 255, 255, -1}), 1);
    EXPECT_PIXEL_NEAR(ReadPixel(hostWidth / 2 - 2, hostHeight / 2 - 2), (Rgba{0, 0, 0, -1}), 1);
    // An embedded window is never the active window.
    EXPECT_FALSE(platform::IsActiveWindow(EngineWindow(vel)));
    m->CloseWindow(vel);
    EXPECT_FALSE(WindowExists(WindowIdOf(vel)));
    DestroyHostWindow(host);
}

TEST(ContextOpenClose, CloseWindowReleasesEverythingAndAllowsAnotherOpen) {
    velDeteleVel(velCreateVel());  // the method table, built once, stays
    const size_t heapBefore = EngineHeap::LiveBlocks();
    Vel* vel = velCreateVel();
    ASSERT_EQ(vel->methods->OpenWindow(vel, "one", 200, 100, 16, 0), 1);
    const WindowHandle id = WindowIdOf(vel);
    EXPECT_TRUE(WindowExists(id));
    EXPECT_NE(vel->renderContext, nullptr);
    EXPECT_NE(vel->deviceContext, nullptr);
    vel->methods->CloseWindow(vel);
    EXPECT_EQ(vel->renderContext, nullptr);
    EXPECT_EQ(vel->deviceContext, nullptr);
    EXPECT_EQ(vel->windowHandle, nullptr);
    EXPECT_FALSE(WindowExists(id));
    EXPECT_FALSE(platform::IsWindowClassRegistered("OpenGL"));
    EXPECT_TRUE(TakeMessages().empty());
    // The same context opens again; its screen effects take scratch memory
    // only while they run.
    ASSERT_EQ(vel->methods->OpenWindow(vel, "two", 200, 100, 16, 0), 1);
    vel->methods->CreateScreenTexture(vel);
    vel->methods->BlurScreen(vel, 2);
    vel->methods->MotionBlur(vel, 0.5f);
    vel->methods->Flip(vel);
    vel->methods->CloseWindow(vel);
    velDeteleVel(vel);
    EXPECT_EQ(EngineHeap::LiveBlocks(), heapBefore);
}

TEST(ContextOpenClose, FailedFullScreenShowsOneMessageAndReleasesTheClass) {
    Vel* vel = velCreateVel();
    // No display mode of this odd size exists on the test server.
    testing::internal::CaptureStderr();
    EXPECT_EQ(vel->methods->OpenWindow(vel, "full", 1001, 703, 16, 1), 0);
    // The message keeps its fixed text; the cause goes to stderr.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("velmor: cannot change the display mode to 1001x703: no output offers it"));
    const auto messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Engine error!");
    EXPECT_EQ(messages[0].caption, "zor\xB2" "D Engine");
    EXPECT_EQ(vel->windowHandle, nullptr);
    EXPECT_FALSE(platform::IsWindowClassRegistered("OpenGL"));
    // Nothing is left behind: a windowed open works afterwards.
    ASSERT_EQ(vel->methods->OpenWindow(vel, "after", 200, 100, 16, 0), 1);
    vel->methods->CloseWindow(vel);
    velDeteleVel(vel);
}

TEST(ContextOpenClose, FullScreenAtTheScreenSizeCoversTheScreen) {
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(platform::GetScreenSize(screenWidth, screenHeight));
    Vel* vel = velCreateVel();
    ASSERT_EQ(vel->methods->OpenWindow(vel, "full", screenWidth, screenHeight, 32, 1), 1);
    int x, y, width, height;
    ASSERT_TRUE(WindowFrame(WindowIdOf(vel), x, y, width, height));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, screenWidth);
    EXPECT_EQ(height, screenHeight);
    vel->methods->CloseWindow(vel);
    EXPECT_TRUE(TakeMessages().empty());
    velDeteleVel(vel);
}

TEST(ContextOpenClose, DeleteLeavesAnOpenWindowInPlace) {
    Vel* vel = velCreateVel();
    ASSERT_EQ(vel->methods->OpenWindow(vel, "kept", 200, 100, 16, 0), 1);
    Vel copy = *vel;
    EXPECT_EQ(velDeteleVel(vel), 0);
    const WindowHandle id = reinterpret_cast<WindowHandle>(copy.windowHandle);
    EXPECT_TRUE(WindowExists(id));
    // Only CloseWindow releases it (called here on the saved fields).
    VelCloseWindow(&copy);
    EXPECT_FALSE(WindowExists(id));
}

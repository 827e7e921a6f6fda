// Polling the keyboard, the mouse and the cursor through the context's slots,
// with real input sent to the test X server.
#include <climits>
#include <vector>

#include "core/library.h"
#include "platform/platform.h"
#include "support/input_window.h"
#include "support/platform/test_platform.h"

namespace velmor::test {
namespace {

constexpr int VkA = 0x41;
constexpr int VkSpace = 0x20;
constexpr int LeftButton = 1, RightButton = 2, MiddleButton = 3;  // the engine's numbers
constexpr unsigned XLeft = 1, XMiddle = 2, XRight = 3;            // X's numbers

using InputTest = InputWindowTest;

TEST_F(InputTest, MousePositionIsClampedToTheLogicalScreen) {
    // Client coordinates run down from the top-left corner; the engine's y runs up.
    struct Case {
        int clientX, clientY, x, y;
    } cases[] = {
        {512, 384, 512, 384},
        {-20, 300, 0, 468},        // left of the client area
        {1100, 300, Width, 468},   // right of it
        {300, -20, 300, Height},   // above it
        {300, 800, 300, 0},        // below it
        {0, 0, 0, Height},         // the top row reads ScreenHeight
        {1023, 767, 1023, 1},      // the bottom row reads 1
    };
    for (const Case& c : cases) {
        MovePointerInWindow(c.clientX, c.clientY);
        EXPECT_EQ(m->GetMouseX(vel), c.x) << "client " << c.clientX << ", " << c.clientY;
        EXPECT_EQ(m->GetMouseY(vel), c.y) << "client " << c.clientX << ", " << c.clientY;
    }
}

TEST_F(InputTest, KeyHitReportsAHeldKeyOnceAfterItsRelease) {
    std::vector<int> hits, downs;
    PressKey("a");
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        hits.push_back(m->KeyHit(vel, VkA));
        downs.push_back(m->KeyDown(vel, VkA));
    }
    ReleaseKey("a");
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        hits.push_back(m->KeyHit(vel, VkA));
        downs.push_back(m->KeyDown(vel, VkA));
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(downs, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(library().keyLatch[VkA], 0);
}

TEST_F(InputTest, KeyHitNeedsToHaveSeenTheKeyDown) {
    // A tap between two frames is seen as "pressed since the last query" by
    // the first KeyHit and reported by the next one.
    PressKey("space");
    ReleaseKey("space");
    EXPECT_EQ(m->KeyHit(vel, VkSpace), 0);
    EXPECT_EQ(m->KeyHit(vel, VkSpace), 1);
    EXPECT_EQ(m->KeyHit(vel, VkSpace), 0);
    // A release nobody saw the press of reports nothing.
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
}

TEST_F(InputTest, MouseButtonsMapToTheirButtons) {
    struct Case {
        int button;
        unsigned xButton;
    } cases[] = {{LeftButton, XLeft}, {RightButton, XRight}, {MiddleButton, XMiddle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PressButton(c.xButton);
        Frame();
        // Any query of a button consumes its "pressed since" bit: ask for the hit first.
        EXPECT_EQ(m->MouseHit(vel, c.button), 1);
        EXPECT_EQ(m->MouseHit(vel, c.button), 0) << "one hit per press, however long it is held";
        EXPECT_EQ(m->MouseDown(vel, c.button), 1);
        for (const Case& other : cases) {
            if (other.button != c.button) {
                EXPECT_EQ(m->MouseDown(vel, other.button), 0) << other.button;
            }
        }
        ReleaseButton(c.xButton);
        Frame();
        EXPECT_EQ(m->MouseDown(vel, c.button), 0);
        EXPECT_EQ(m->MouseHit(vel, c.button), 0);
    }
}

TEST_F(InputTest, ButtonNumbersOutsideOneToThreeAreNeverDown) {
    PressButton(XLeft);
    PressButton(XMiddle);
    PressButton(XRight);
    for (int button : {0, 4, 5, -1}) {
        EXPECT_EQ(m->MouseDown(vel, button), 0) << button;
        EXPECT_EQ(m->MouseHit(vel, button), 0) << button;
    }
}

TEST_F(InputTest, AClickShorterThanAFrameIsStillAHit) {
    // The host takes its messages before it asks ...
    ClickButton(XLeft);
    Frame();
    EXPECT_EQ(m->MouseHit(vel, LeftButton), 1);
    EXPECT_EQ(m->MouseHit(vel, LeftButton), 0);
    EXPECT_EQ(m->MouseDown(vel, LeftButton), 0);
    // ... or asks before the click's events were taken in.
    ClickButton(XRight);
    EXPECT_EQ(m->MouseHit(vel, RightButton), 1);
    EXPECT_EQ(m->MouseHit(vel, RightButton), 0);
}

TEST_F(InputTest, AnotherActiveWindowGetsNoAnswersAndLeavesTheLatch) {
    PressKey("a");
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
    ASSERT_EQ(library().keyLatch[VkA], 1);

    const WindowHandle other = CreateOtherWindow(200, 100);
    ASSERT_NE(other, 0u);
    platform::FocusWindow(other);
#ifdef _WIN32
    // A click activates the top-level window under the pointer on Windows:
    // click on the active one.
    MovePointer(other, 10, 10);
#endif
    PressButton(XLeft);  // on X11 the pointer is still over the engine window
    EXPECT_EQ(m->KeyDown(vel, VkA), 0);
    EXPECT_EQ(m->MouseDown(vel, LeftButton), 0);
    EXPECT_EQ(m->MouseHit(vel, LeftButton), 0);
    ReleaseKey("a");
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
    EXPECT_EQ(library().keyLatch[VkA], 1) << "the latch waits for the window to be active again";
    // The position is reported whichever window is active.
    MovePointerInWindow(100, 700);
    EXPECT_EQ(m->GetMouseX(vel), 100);
    EXPECT_EQ(m->GetMouseY(vel), 68);

    platform::FocusWindow(WindowId());
    EXPECT_EQ(m->MouseDown(vel, LeftButton), 1);
    EXPECT_EQ(m->KeyHit(vel, VkA), 1);
}

TEST_F(InputTest, AnEmbeddedWindowIsNeverActiveButKeepsItsPosition) {
    const WindowHandle host = CreateOtherWindow(400, 300);
    ASSERT_NE(host, 0u);
    // The engine window fills the host's outer rectangle, and so does its
    // logical screen (a frame-less host on X11: its client size).
    int hostX = 0, hostY = 0, hostWidth = 0, hostHeight = 0;
    ASSERT_TRUE(WindowFrame(host, hostX, hostY, hostWidth, hostHeight));
    m->SetParentWindow(vel, reinterpret_cast<VelHandle>(host));
    // The host holds the keyboard focus, as an editor's main window does.
    platform::FocusWindow(host);
    DrainMessages();
    MovePointer(host, 100, 50);
    EXPECT_EQ(m->GetMouseX(vel), 100);
    EXPECT_EQ(m->GetMouseY(vel), hostHeight - 50);

    PressButton(XLeft);
    PressKey("a");
    EXPECT_EQ(m->MouseDown(vel, LeftButton), 0);
    EXPECT_EQ(m->MouseHit(vel, LeftButton), 0);
    EXPECT_EQ(m->KeyDown(vel, VkA), 0);
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
    EXPECT_EQ(library().keyLatch[VkA], 0);

    // The editor's setting: the queries answer from the button or key alone.
    library().inputRequiresActiveWindow = false;
    EXPECT_EQ(m->MouseHit(vel, LeftButton), 1);
    EXPECT_EQ(m->MouseDown(vel, LeftButton), 1);
    EXPECT_EQ(m->KeyDown(vel, VkA), 1);
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
    ReleaseKey("a");
    EXPECT_EQ(m->KeyHit(vel, VkA), 1);
    ReleaseButton(XLeft);
    ClickButton(XRight);
    Frame();
    EXPECT_EQ(m->MouseHit(vel, RightButton), 1);
    EXPECT_EQ(m->MouseDown(vel, RightButton), 0);
}

TEST_F(InputTest, KeyCodesWithoutALatchAnswerZeroAndWriteNothing) {
    PressKey("a");
    EXPECT_EQ(m->KeyHit(vel, VkA), 0);
    const uint8_t* latch = library().keyLatch;
    std::vector<uint8_t> before(latch, latch + KeyLatchSize);
    for (int code : {-1, -256, 257, 1000, INT_MAX, INT_MIN}) {
        EXPECT_EQ(m->KeyHit(vel, code), 0) << code;
        EXPECT_EQ(m->KeyDown(vel, code), 0) << code;
    }
    // 256 has a latch but no key.
    EXPECT_EQ(m->KeyHit(vel, 256), 0);
    EXPECT_EQ(m->KeyDown(vel, 256), 0);
    EXPECT_EQ(std::vector<uint8_t>(latch, latch + KeyLatchSize), before);
}

TEST_F(InputTest, EveryHideNeedsItsShow) {
    MovePointerInWindow(300, 300);
    ASSERT_TRUE(CursorVisible());
    m->HideMouseCursor(vel);
    EXPECT_FALSE(CursorVisible());
    m->HideMouseCursor(vel);
    m->ShowMouseCursor(vel);
    EXPECT_FALSE(CursorVisible()) << "two hides need two shows";
    m->ShowMouseCursor(vel);
    EXPECT_TRUE(CursorVisible());
}

}  // namespace
}  // namespace velmor::test

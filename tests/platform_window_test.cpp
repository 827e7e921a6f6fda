// Platform windows and their class's window procedure: messages reach the
// procedure of the window's class, the quit message is reported and not
// dispatched, PlaceWindow delivers the size message before it returns, and
// window ids lead back to live windows only. The size message's packing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace velmor::test {
namespace {

namespace msg = platform::message;

struct Received {
    platform::Window* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const Received&) const = default;
};
std::vector<Received> received;

bool Record(platform::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
    received.push_back({window, message, wParam, lParam});
    result = 0;
    return false;
}

// A window of a class of its own whose procedure records every message; it
// is never shown, so it neither takes the focus nor receives input.
class PlatformWindowTest : public testing::Test {
protected:
    static constexpr const char* ClassName = "velmor platform test";

    void SetUp() override {
        ASSERT_TRUE(platform::HasDisplay());
        ASSERT_TRUE(platform::RegisterWindowClass(ClassName, Record));
        window = platform::CreateNativeWindow({ClassName, "platform test", 320, 240, false});
        ASSERT_NE(window, nullptr);
        while (platform::DispatchOneMessage() != platform::PumpResult::Empty) {
        }
        received.clear();
    }
    void TearDown() override {
        if (window) platform::DestroyNativeWindow(window);
        platform::UnregisterWindowClass(ClassName);
    }

    platform::Window* window = nullptr;
};

TEST_F(PlatformWindowTest, MessagesReachTheProcedureOfTheWindowsClass) {
    platform::PostWindowMessage(window, msg::Paint, 1, 2);
    platform::PostWindowMessage(window, msg::KeyDown, 0x41, 0);
    platform::PostQuit(7);
    EXPECT_EQ(platform::DispatchOneMessage(), platform::PumpResult::Dispatched);
    EXPECT_EQ(received, (std::vector<Received>{{window, msg::Paint, 1, 2}}));
    EXPECT_EQ(platform::DispatchOneMessage(), platform::PumpResult::Dispatched);
    EXPECT_EQ(received.back(), (Received{window, msg::KeyDown, 0x41, 0}));
    EXPECT_EQ(platform::DispatchOneMessage(), platform::PumpResult::Quit);
    EXPECT_EQ(received.size(), 2u) << "the quit message is taken, not dispatched";
    EXPECT_EQ(platform::DispatchOneMessage(), platform::PumpResult::Empty);
}

TEST_F(PlatformWindowTest, PlaceWindowDeliversTheSizeMessageBeforeItReturns) {
    EXPECT_TRUE(platform::PlaceWindow(window, 10, 20, 300, 200));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (Received{window, msg::Size, 0, platform::PackSize(300, 200)}));
    int width = 0, height = 0;
    ASSERT_TRUE(platform::GetClientSize(window, width, height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    // An empty size is reported too, as the design's window system reports
    // any size it is given (an X server refuses to take it).
    received.clear();
    platform::PlaceWindow(window, 0, 0, 0, 0);
    EXPECT_EQ(received, (std::vector<Received>{{window, msg::Size, 0, platform::PackSize(0, 0)}}));
}

TEST_F(PlatformWindowTest, IdsLeadBackToLiveWindowsOnly) {
    const platform::WindowId id = platform::IdOfWindow(window);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(platform::WindowFromId(id), window);
    EXPECT_EQ(platform::WindowFromId(0), nullptr);
    EXPECT_NE(platform::DeviceContextOf(window), nullptr);
    ASSERT_TRUE(platform::DestroyNativeWindow(window));
    window = nullptr;
    EXPECT_EQ(platform::WindowFromId(id), nullptr);
}

TEST_F(PlatformWindowTest, ClassesAreRegisteredOnceAndNeededForWindows) {
    EXPECT_FALSE(platform::RegisterWindowClass(ClassName, Record));
    EXPECT_EQ(platform::CreateNativeWindow({"velmor no such class", "", 100, 100, false}), nullptr);
}

// Each half of the size message is a signed 16-bit value.
TEST(SizeMessage, PacksWidthLowAndHeightHighAsSigned16BitHalves) {
    const struct {
        int width, height;
        intptr_t packed;
        int unpackedWidth, unpackedHeight;
    } cases[] = {
        {300, 200, (200 << 16) | 300, 300, 200},
        {0, 0, 0, 0, 0},
        {32767, 1, (1 << 16) | 32767, 32767, 1},
        {65535, 32768, intptr_t(0x8000FFFFu), -1, -32768},
        {-2, 70000, intptr_t(0x1170FFFEu), -2, 4464},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(platform::PackSize(c.width, c.height), c.packed);
        EXPECT_EQ(platform::SizeWidth(c.packed), c.unpackedWidth);
        EXPECT_EQ(platform::SizeHeight(c.packed), c.unpackedHeight);
    }
}

}  // namespace
}  // namespace velmor::test

// The platform's asynchronous key state: bit 15 while held, bit 0 when pressed
// since the previous query of that code, and the table from virtual-key codes
// to the keys of the X keyboard.
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "support/input_window.h"
#include "support/platform/test_platform.h"

namespace velmor::test {
namespace {

using PlatformInputTest = InputWindowTest;

constexpr uint16_t Held = 0x8000, Pressed = 0x0001;

TEST_F(PlatformInputTest, HeldAndPressedSinceTheLastQuery) {
    constexpr int VkUp = 0x26;
    EXPECT_EQ(platform::AsyncKeyState(VkUp), 0);
    PressKey("Up");
    EXPECT_EQ(platform::AsyncKeyState(VkUp), Held | Pressed);
    EXPECT_EQ(platform::AsyncKeyState(VkUp), Held) << "the press was reported to the previous query";
    ReleaseKey("Up");
    EXPECT_EQ(platform::AsyncKeyState(VkUp), 0);
    // Two taps between queries are one press.
    PressKey("Up");
    ReleaseKey("Up");
    PressKey("Up");
    ReleaseKey("Up");
    EXPECT_EQ(platform::AsyncKeyState(VkUp), Pressed);
    EXPECT_EQ(platform::AsyncKeyState(VkUp), 0);
}

TEST_F(PlatformInputTest, CodesOutsideTheTableHaveNoState) {
    PressKey("a");
    PressButton(1);
    for (int code : {-1, 0, 3, 0x07, 256, 1000}) EXPECT_EQ(platform::AsyncKeyState(code), 0) << code;
}

TEST_F(PlatformInputTest, VirtualKeysReachTheirKeys) {
    struct Case {
        int virtualKey;
        const char* keysym;
    } cases[] = {
        {0x41, "a"},      {0x4D, "m"},         {0x5A, "z"},         {0x30, "0"},         {0x35, "5"},
        {0x39, "9"},      {0x25, "Left"},      {0x26, "Up"},        {0x27, "Right"},     {0x28, "Down"},
        {0x70, "F1"},     {0x75, "F6"},        {0x7B, "F12"},       {0x20, "space"},     {0x0D, "Return"},
        {0x1B, "Escape"}, {0x09, "Tab"},       {0x08, "BackSpace"}, {0x10, "Shift_L"},   {0x10, "Shift_R"},
        {0xA0, "Shift_L"}, {0xA1, "Shift_R"},  {0x11, "Control_L"}, {0x11, "Control_R"}, {0x12, "Alt_L"},
        {0x60, "KP_0"},   {0x65, "KP_5"},      {0x69, "KP_9"},      {0x6B, "KP_Add"},    {0x6D, "KP_Subtract"},
        {0x6A, "KP_Multiply"}, {0x6F, "KP_Divide"}, {0x6E, "KP_Decimal"}, {0x2E, "Delete"}, {0x24, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keysym);
#ifdef _WIN32
        // Synthetic input under Wine takes every Shift for the left one.
        if (c.virtualKey == 0xA1) continue;
#endif
        PressKey(c.keysym);
#ifdef _WIN32
        // Windows marks the press only on the side's own code (VK_LSHIFT,
        // VK_RCONTROL, ...); the shared code shows the key held.
        const bool shared = c.virtualKey >= 0x10 && c.virtualKey <= 0x12;
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), shared ? Held : Held | Pressed);
#else
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), Held | Pressed);
#endif
        ReleaseKey(c.keysym);
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), 0);
    }
}

TEST_F(PlatformInputTest, MouseButtonsAreVirtualKeysOneTwoAndFour) {
    struct Case {
        int virtualKey;
        unsigned xButton;
    } cases[] = {{0x01, 1}, {0x02, 3}, {0x04, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        PressButton(c.xButton);
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), Held | Pressed);
        ReleaseButton(c.xButton);
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), 0);
        ClickButton(c.xButton);
        EXPECT_EQ(platform::AsyncKeyState(c.virtualKey), Pressed);
    }
}

// The key messages a window's procedure received.
std::vector<std::pair<uint32_t, uintptr_t>> receivedKeys;

bool RecordKeys(platform::Window*, uint32_t message, uintptr_t wParam, intptr_t, intptr_t& result) {
    if (message != platform::message::KeyDown && message != platform::message::KeyUp) return false;
    receivedKeys.emplace_back(message, wParam);
    result = 0;
    return true;
}

// A shown window of a class of its own, destroyed with its class.
class RecordingWindow {
public:
    explicit RecordingWindow(platform::WindowProcedure procedure) {
        if (!platform::RegisterWindowClass(ClassName, procedure)) return;
        window = platform::CreateNativeWindow({ClassName, "recording", 200, 100, false});
        if (window) platform::ShowNativeWindow(window);
    }
    ~RecordingWindow() {
        if (window) platform::DestroyNativeWindow(window);
        platform::UnregisterWindowClass(ClassName);
    }
    static void DispatchAll() {
        while (platform::DispatchOneMessage() != platform::PumpResult::Empty) {
        }
    }

    static constexpr const char* ClassName = "velmor recording";
    platform::Window* window = nullptr;
};

TEST_F(PlatformInputTest, KeyMessagesCarryVirtualKeys) {
    // The focused window of the recording class receives the keys.
    RecordingWindow recording(RecordKeys);
    ASSERT_NE(recording.window, nullptr);
    RecordingWindow::DispatchAll();
    receivedKeys.clear();
    PressKey("KP_7");
    ReleaseKey("KP_7");
    PressKey("Shift_R");
    ReleaseKey("Shift_R");
    RecordingWindow::DispatchAll();
    const std::vector<std::pair<uint32_t, uintptr_t>> expected = {
        {platform::message::KeyDown, 0x67}, {platform::message::KeyUp, 0x67},
        {platform::message::KeyDown, 0x10}, {platform::message::KeyUp, 0x10}};
    EXPECT_EQ(receivedKeys, expected);
}

}  // namespace
}  // namespace velmor::test

// The platform's asynchronous key state: bit 15 while held, bit 0 when pressed
// since the previous query of that code, and the table from virtual-key codes
// to the keys of the X keyboard.
#include "platform/platform.h"
#include "support/input_window.h"
#include "support/xtest_input.h"

namespace velmor::test {
namespace {

using PlatformInputTest = InputWindowTest;

constexpr uint16_t Held = 0x8000, Pressed = 0x0001;

TEST_F(PlatformInputTest, HeldAndPressedSinceTheLastQuery) {
    constexpr int VkUp = 0x26;
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), 0);
    PressKey("Up");
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), Held | Pressed);
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), Held) << "the press was reported to the previous query";
    ReleaseKey("Up");
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), 0);
    // Two taps between queries are one press.
    PressKey("Up");
    ReleaseKey("Up");
    PressKey("Up");
    ReleaseKey("Up");
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), Pressed);
    EXPECT_EQ(platform::GetAsyncKeyState(VkUp), 0);
}

TEST_F(PlatformInputTest, CodesOutsideTheTableHaveNoState) {
    PressKey("a");
    PressButton(1);
    for (int code : {-1, 0, 3, 0x07, 256, 1000}) EXPECT_EQ(platform::GetAsyncKeyState(code), 0) << code;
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
        PressKey(c.keysym);
        EXPECT_EQ(platform::GetAsyncKeyState(c.virtualKey), Held | Pressed);
        ReleaseKey(c.keysym);
        EXPECT_EQ(platform::GetAsyncKeyState(c.virtualKey), 0);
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
        EXPECT_EQ(platform::GetAsyncKeyState(c.virtualKey), Held | Pressed);
        ReleaseButton(c.xButton);
        EXPECT_EQ(platform::GetAsyncKeyState(c.virtualKey), 0);
        ClickButton(c.xButton);
        EXPECT_EQ(platform::GetAsyncKeyState(c.virtualKey), Pressed);
    }
}

TEST_F(PlatformInputTest, KeyMessagesCarryVirtualKeys) {
    PressKey("KP_7");
    ReleaseKey("KP_7");
    PressKey("Shift_R");
    ReleaseKey("Shift_R");
    std::vector<std::pair<uint32_t, uintptr_t>> keys;
    platform::Message message;
    while (platform::PeekMessage(message)) {
        if (message.message == platform::WM_KEYDOWN || message.message == platform::WM_KEYUP)
            keys.emplace_back(message.message, message.wParam);
    }
    const std::vector<std::pair<uint32_t, uintptr_t>> expected = {
        {platform::WM_KEYDOWN, 0x67}, {platform::WM_KEYUP, 0x67},
        {platform::WM_KEYDOWN, 0x10}, {platform::WM_KEYUP, 0x10}};
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace velmor::test

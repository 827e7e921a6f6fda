// The public header's key and button constants reach real keys and buttons:
// each named key, pressed on the test X server, is down for KeyDown under its
// constant, and each named button for MouseDown.
#include <string>
#include <vector>

#include "support/input_window.h"
#include "support/platform/test_platform.h"
#include "velmor/velmor.h"

namespace velmor::test {
namespace {

using InputConstantsTest = InputWindowTest;

// Pairs an engine key constant with the keysym name the test X server presses for it; one constant
// can appear under several keysyms, as VEL_KEY_SHIFT and VEL_KEY_CONTROL do for their left and
// right keys.
struct NamedKey {
    int code;
    std::string keysym;
};

// Builds the table in order: the named non-character keys, then digits, letters and F1 to F12,
// each of these generated from its index.
std::vector<NamedKey> EveryNamedKey() {
    std::vector<NamedKey> keys = {
        {VEL_KEY_BACK, "BackSpace"}, {VEL_KEY_TAB, "Tab"},       {VEL_KEY_RETURN, "Return"},
        {VEL_KEY_SHIFT, "Shift_L"},  {VEL_KEY_SHIFT, "Shift_R"}, {VEL_KEY_CONTROL, "Control_L"},
        {VEL_KEY_CONTROL, "Control_R"}, {VEL_KEY_MENU, "Alt_L"}, {VEL_KEY_ESCAPE, "Escape"},
        {VEL_KEY_SPACE, "space"},    {VEL_KEY_PRIOR, "Prior"},   {VEL_KEY_NEXT, "Next"},
        {VEL_KEY_END, "End"},        {VEL_KEY_HOME, "Home"},     {VEL_KEY_LEFT, "Left"},
        {VEL_KEY_UP, "Up"},          {VEL_KEY_RIGHT, "Right"},   {VEL_KEY_DOWN, "Down"},
        {VEL_KEY_INSERT, "Insert"},  {VEL_KEY_DELETE, "Delete"},
    };
    const int digits[] = {VEL_KEY_0, VEL_KEY_1, VEL_KEY_2, VEL_KEY_3, VEL_KEY_4,
                          VEL_KEY_5, VEL_KEY_6, VEL_KEY_7, VEL_KEY_8, VEL_KEY_9};
    // A digit's keysym is its own character: index 3 gives "3".
    for (int i = 0; i < 10; ++i) keys.push_back({digits[i], std::string(1, char('0' + i))});
    const int letters[] = {VEL_KEY_A, VEL_KEY_B, VEL_KEY_C, VEL_KEY_D, VEL_KEY_E, VEL_KEY_F, VEL_KEY_G,
                           VEL_KEY_H, VEL_KEY_I, VEL_KEY_J, VEL_KEY_K, VEL_KEY_L, VEL_KEY_M, VEL_KEY_N,
                           VEL_KEY_O, VEL_KEY_P, VEL_KEY_Q, VEL_KEY_R, VEL_KEY_S, VEL_KEY_T, VEL_KEY_U,
                           VEL_KEY_V, VEL_KEY_W, VEL_KEY_X, VEL_KEY_Y, VEL_KEY_Z};
    // Letters use lowercase keysyms: index 0 gives "a", index 25 gives "z".
    for (int i = 0; i < 26; ++i) keys.push_back({letters[i], std::string(1, char('a' + i))});
    const int functions[] = {VEL_KEY_F1, VEL_KEY_F2, VEL_KEY_F3, VEL_KEY_F4,  VEL_KEY_F5,  VEL_KEY_F6,
                             VEL_KEY_F7, VEL_KEY_F8, VEL_KEY_F9, VEL_KEY_F10, VEL_KEY_F11, VEL_KEY_F12};
    // Function keys count from one, so index 11 gives "F12".
    for (int i = 0; i < 12; ++i) keys.push_back({functions[i], "F" + std::to_string(i + 1)});
    return keys;
}

// Each key must read up before its press, down while held and up after release, so a constant left
// down by an earlier entry under the same code, such as Shift_L before Shift_R, fails at the first
// check.
TEST_F(InputConstantsTest, EveryNamedKeyIsDownWhileItsKeyIsHeld) {
    for (const NamedKey& key : EveryNamedKey()) {
        SCOPED_TRACE(key.keysym);
        EXPECT_EQ(m->KeyDown(vel, key.code), 0);
        PressKey(key.keysym.c_str());
        EXPECT_EQ(m->KeyDown(vel, key.code), 1);
        ReleaseKey(key.keysym.c_str());
        EXPECT_EQ(m->KeyDown(vel, key.code), 0);
    }
}

// Only the held state is asked, with no Frame call between press and query.
TEST_F(InputConstantsTest, EveryNamedButtonIsDownWhileItsButtonIsHeld) {
    const struct {
        int button;
        unsigned xButton;  // X numbers the middle button 2 and the right one 3
    } buttons[] = {{VEL_MOUSE_LEFT, 1}, {VEL_MOUSE_RIGHT, 3}, {VEL_MOUSE_MIDDLE, 2}};
    for (const auto& b : buttons) {
        // Traces name the engine's constant, not the X number.
        SCOPED_TRACE(b.button);
        PressButton(b.xButton);
        EXPECT_EQ(m->MouseDown(vel, b.button), 1);
        ReleaseButton(b.xButton);
        EXPECT_EQ(m->MouseDown(vel, b.button), 0);
    }
}

}  // namespace
}  // namespace velmor::test

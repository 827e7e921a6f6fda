// velpe's Win32 front-end in the test's own process: the main window and its
// bars, the tab control with every control of the panel found by its
// identifier, the controls driven with synthetic input, the preview drawing
// particles in its container and following a right-button drag, and files
// saved and opened through the real controls.
#include <windows.h>

#include <GL/gl.h>

#include <commctrl.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "file_filters.h"
#include "formats/pmf_file.h"
#include "identifiers.h"
#include "main_window.h"
#include "property_panel.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "support/platform/test_platform.h"
#include "support/platform/win32/win32_helpers.h"
#include "support/scratch_dir.h"
#include "velmor_host.h"

namespace velmor::test {
namespace {

using velpe::ControlPreview;

// The main window whose keyboard shortcuts the pumping translates, as the
// program's message loop does; set while a fixture holds one.
velpe::MainWindow* shortcutWindow = nullptr;

// Serves this thread's windows for `milliseconds`.
void Pump(int milliseconds) {
    // The end tick is compared through a signed difference, so the loop still ends when
    // GetTickCount wraps around. For example, an end of 10 reached from 4294967290 gives
    // int(4294967290 - 10) = -16, which is below zero, so pumping goes on. The do-while serves the
    // queue at least once, even for 0 ms.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message the main window takes as a shortcut is neither translated nor dispatched.
            // Ctrl+Z therefore undoes the change instead of reaching the focused slider as well,
            // as in the program's own loop.
            if (shortcutWindow && shortcutWindow->TranslateShortcut(message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Sleeping between passes keeps the loop from spinning a core while the other threads, the
        // preview among them, do their work.
        Sleep(5);
    } while (int(GetTickCount() - end) < 0);
}

// Serves this thread's windows until `done` holds or `milliseconds` passed.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    // The same wraparound-safe deadline as in Pump.
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    // The condition is tested before the first pump, so a condition that already holds returns
    // true at once without serving any messages.
    while (!done()) {
        if (int(GetTickCount() - end) >= 0) return false;
        // The queue is served in 20 ms slices, so `done` is checked again about every 20 ms plus
        // the time spent dispatching.
        Pump(20);
    }
    return true;
}

// Returns the window's class name in lower case, cut to 127 characters.
std::string ClassOf(HWND window) {
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    std::string text = name;
    // Win32 class names compare without case, and the tables below are written in lower case.
    // Lowering the name makes "Button" and "button" both match.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns up to 255 characters of the window's text. The buffer starts zeroed, so a window that
// answers nothing gives "".
std::string TextOf(HWND window) {
    char text[256] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// A window's place as x, y, width, height.
using Box = std::array<int, 4>;

// A window's place in the client coordinates of `reference`.
Box RectIn(HWND window, HWND reference) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // With no source window the rectangle is taken as screen coordinates. Its two corners are
    // mapped as a pair of POINTs into the client space of `reference`.
    MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    // Width and height come from the mapped corners, so the Box keeps its size and only its origin
    // moves.
    return {int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

// Builds an expected Box in the same x, y, width, height order as RectIn returns.
Box Rect(int x, int y, int width, int height) { return {x, y, width, height}; }

class EditorWin32Test : public testing::Test {
protected:
    // Runs once before any test of the suite, so every window created later can use the common
    // control classes.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof classes;
        // The bar, tab, up-down, rebar and standard control classes cover the status bar, toolbar,
        // rebar, tab control, spin boxes and trackbars the tests inspect.
        classes.dwICC = ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_COOL_CLASSES | ICC_STANDARD_CLASSES;
        InitCommonControlsEx(&classes);
        velmor::host::SetInputRequiresActiveWindow(false);
    }

    // Each test gets a fresh main window wired to this fixture's scripted dialogs.
    void SetUp() override {
        window = std::make_unique<velpe::MainWindow>(&dialogs);
        // A failed ASSERT here only returns from SetUp. The derived preview fixture therefore
        // checks HasFatalFailure before it goes on.
        ASSERT_TRUE(window->Created());
        window->Show();
        panel = window->Panel();
        // Setting this lets Pump route keyboard shortcuts to the window, as the program's message
        // loop does.
        shortcutWindow = window.get();
        // The pre-translator gives the same shortcut handling to message loops run outside this
        // file. The lambda reads `window` at call time, so it follows a window the test replaces.
        SetMessagePreTranslator(
            [this](void* message) { return window->TranslateShortcut(*static_cast<MSG*>(message)); });
        // Lets creation, layout and the first paint messages settle before the test starts.
        Pump(50);
        // Drops the calls the link queued while the window was built, so each test sees only the
        // calls its own input caused.
        window->Link().TakeCalls();
    }

    void TearDown() override {
        // Called before the window is destroyed.
        ReleaseAll();
        // The global and the pre-translator are cleared before the window is reset. Otherwise a
        // later pump would call TranslateShortcut on a destroyed window.
        shortcutWindow = nullptr;
        SetMessagePreTranslator(nullptr);
        window.reset();
        // Serves the messages posted while the window and its children were destroyed, so they do
        // not reach the next test.
        Pump(20);
    }

    // Looks up a control by id on one page of the panel; GetDlgItem gives null when the page has
    // no such child.
    HWND Item(int page, int id) const { return GetDlgItem(panel->Page(page), id); }

    // The engine window inside the preview container, once there is one.
    HWND EngineWindow() const { return GetWindow(window->PreviewContainer(), GW_CHILD); }

    // Handed to MainWindow by pointer. It is declared before `window`, so members are destroyed in
    // reverse order and the window never outlives it.
    ScriptedDialogs dialogs;
    // The window under test; `panel` below points into it and must be refreshed whenever this is
    // replaced.
    std::unique_ptr<velpe::MainWindow> window;
    // Not owned; valid only while `window` holds the same MainWindow.
    velpe::PropertyPanel* panel = nullptr;
    // Receives the calls the window queues on its link when ApplyQueued is called, so tests can
    // read the resulting emitter state.
    LinkedEmitter emitter;
};

// ---- the window --------------------------------------------------------------

TEST_F(EditorWin32Test, MainWindowIsFixedCentredWithCloseBoxOnly) {
    // The handle comes from the fixture's own window, never from a search by title.
    const HWND main = window->Handle();
    // Other editor tests of the same Wine prefix may hold windows of that
    // title too: the window is asked, not searched for.
    EXPECT_EQ(WindowTitle(WindowHandle(main)), ".:Velmor Tools:. Particle Editor");
    // The window class carries the same string as the title.
    EXPECT_EQ(WindowClass(WindowHandle(main)), ".:Velmor Tools:. Particle Editor");
    int width = 0, height = 0;
    // The client area is fixed at 830 by 587 pixels. The layout test below derives the panel and
    // preview heights from the 587.
    ASSERT_TRUE(ClientSize(WindowHandle(main), width, height));
    EXPECT_EQ(width, 830);
    EXPECT_EQ(height, 587);
    // Caption and system menu without minimise, maximise or sizing frame: a fixed-size window
    // whose only box is the close box.
    const LONG_PTR style = GetWindowLongPtrA(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    RECT outer{};
    GetWindowRect(main, &outer);
    // The centre of the outer rectangle is compared within one pixel, which absorbs the integer
    // halving of odd sizes.
    EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    // The status bar has no text.
    EXPECT_EQ(ClassOf(window->StatusBar()), "msctls_statusbar32");
    // WM_GETTEXT on a status bar reads its first part, which must be empty.
    EXPECT_EQ(TextOf(window->StatusBar()), "");
}

TEST_F(EditorWin32Test, MenuAndToolbarCarryTheCommands) {
    // Lists a menu's items by position as (text, command id) pairs.
    auto describe = [](HMENU menu) {
        std::vector<std::pair<std::string, int>> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64] = {};
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            // The string, type and id are fetched in one call. cch gives the buffer size, so
            // longer texts are cut rather than overrun.
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = sizeof text;
            GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
            // Separators carry no string, so they are recorded as "-" with id -1. A comparison can
            // then see where each separator sits.
            if (info.fType & MFT_SEPARATOR) {
                items.emplace_back("-", -1);
            } else {
                items.emplace_back(text, int(info.wID));
            }
        }
        return items;
    };
    using Items = std::vector<std::pair<std::string, int>>;
    const HMENU bar = GetMenu(window->Handle());
    ASSERT_NE(bar, nullptr);
    // Exactly three top-level menus.
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        char title[32] = {};
        // Titles are read by position; any text beyond 31 characters would be cut.
        GetMenuStringA(bar, UINT(i), title, sizeof title, MF_BYPOSITION);
        titles.push_back(title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Help"}));
    // The text after the tab names the item's shortcut.
    EXPECT_EQ(describe(GetSubMenu(bar, 0)),
              (Items{{"New\tCtrl+N", 0}, {"-", -1}, {"Open...\tCtrl+O", 1}, {"-", -1}, {"Save...\tCtrl+S", 2},
                     {"Save as...\tCtrl+Shift+S", 3}, {"-", -1}, {"Exit", 4}}));
    // The Edit menu's ids are 6 and 7, and Help's About is 5. Command ids follow their own
    // numbering, not the order of the menus.
    EXPECT_EQ(describe(GetSubMenu(bar, 1)), (Items{{"Undo\tCtrl+Z", 6}, {"Redo\tCtrl+Y", 7}}));
    EXPECT_EQ(describe(GetSubMenu(bar, 2)), (Items{{"About...", 5}}));
    // Nothing to undo or redo yet.
    EXPECT_TRUE(GetMenuState(bar, velpe::CommandUndo, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(bar, velpe::CommandRedo, MF_BYCOMMAND) & MF_GRAYED);

    const HWND tools = window->ToolBar();
    // The toolbar lives inside the rebar, not directly in the main window.
    EXPECT_EQ(GetParent(tools), window->Rebar());
    ASSERT_EQ(SendMessageA(tools, TB_BUTTONCOUNT, 0, 0), 5);
    std::vector<int> buttons;
    for (int i = 0; i < 5; ++i) {
        TBBUTTON button{};
        SendMessageA(tools, TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&button));
        // Separators become -1. The expected 0, 1, 2, -1, 5 are New, Open and Save, a gap, then
        // About, matching the menu ids.
        buttons.push_back(button.fsStyle & BTNS_SEP ? -1 : button.idCommand);
    }
    EXPECT_EQ(buttons, (std::vector<int>{0, 1, 2, -1, 5}));
    const auto icons = reinterpret_cast<HIMAGELIST>(SendMessageA(tools, TB_GETIMAGELIST, 0, 0));
    int iconWidth = 0, iconHeight = 0;
    // The toolbar's image list holds 16 by 16 icons, one for each of its four non-separator
    // buttons.
    ASSERT_TRUE(ImageList_GetIconSize(icons, &iconWidth, &iconHeight));
    EXPECT_EQ(iconWidth, 16);
    EXPECT_EQ(iconHeight, 16);
    EXPECT_EQ(ImageList_GetImageCount(icons), 4);
}

TEST_F(EditorWin32Test, LayoutPassPutsPanelAndPreviewBelowTheRebar) {
    const HWND main = window->Handle();
    const Box rebar = RectIn(window->Rebar(), main);
    const Box status = RectIn(window->StatusBar(), main);
    // The rebar's height is the top band every other child sits below.
    const int bars = rebar[3];
    ASSERT_GT(bars, 0);
    EXPECT_EQ(rebar[1], 0);
    EXPECT_EQ(status[1] + status[3], 587);
    // The space between the bars. For example, a 30-pixel rebar and a 22-pixel status bar leave
    // 587 - 30 - 22 = 535 pixels.
    const int height = 587 - bars - status[3];
    // The panel fills the left 215 pixels of that band.
    EXPECT_EQ(RectIn(panel->Handle(), main), Rect(0, bars, 215, height));
    // The preview starts at x 225, a 10-pixel gap after the panel. Its 605 pixels of width end
    // exactly at the 830-pixel client edge.
    EXPECT_EQ(RectIn(window->PreviewContainer(), main), Rect(225, bars, 605, height));
    EXPECT_EQ(GetDlgCtrlID(window->PreviewContainer()), ControlPreview);
    // The container is found by the control id ControlPreview, the same id the program test uses
    // to reach the engine window from outside.
    EXPECT_TRUE(GetWindowLongPtrA(window->PreviewContainer(), GWL_STYLE) & WS_BORDER);
}

// ---- the panel ---------------------------------------------------------------

TEST_F(EditorWin32Test, TabControlHoldsBothPagesWithEveryControlAtItsPlace) {
    const HWND tabs = GetDlgItem(window->Handle(), velpe::ControlTabs);
    // The tab control found by its id is the panel's own window: the panel is the tab control with
    // its pages as children.
    ASSERT_EQ(tabs, panel->Handle());
    EXPECT_EQ(ClassOf(tabs), "systabcontrol32");
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    const char* names[] = {"Material", "Properties"};
    for (int index = 0; index < 2; ++index) {
        char text[32] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        // Reads each tab's caption into a 32-byte buffer.
        SendMessageA(tabs, TCM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, names[index]);
    }
    // At start the first tab is selected, and only its page is visible.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(panel->Page(0)));
    EXPECT_FALSE(IsWindowVisible(panel->Page(1)));

    // The class, place and caption each control must have. A null text means the caption is not
    // checked, as for spin boxes, trackbars and edits.
    struct Place {
        int id, page;
        const char* className;
        Box rect;
        const char* text;
    };
    // Ids 1 to 16 sit on page 0 and 17 to 30 on page 1, all in the page's client coordinates.
    const Place places[] = {
        {1, 0, "button", Rect(8, 18, 195, 150), "Image"},
        {2, 0, "static", Rect(58, 38, 16, 16), ""},
        {3, 0, "button", Rect(18, 138, 175, 20), "Load"},
        {4, 0, "button", Rect(8, 178, 195, 270), "Properties"},
        {5, 0, "static", Rect(18, 207, 65, 15), "Blend mode:"},
        {6, 0, "button", Rect(98, 208, 95, 15), "Blend mode 0"},
        {7, 0, "button", Rect(98, 233, 95, 15), "Blend mode 1"},
        {8, 0, "static", Rect(18, 268, 70, 15), "Zoom:"},
        {9, 0, "msctls_updown32", Rect(98, 266, 95, 20), nullptr},
        {10, 0, "static", Rect(18, 303, 75, 15), "Color:"},
        {11, 0, "static", Rect(28, 373, 35, 20), "Green:"},
        {12, 0, "msctls_trackbar32", Rect(68, 373, 130, 20), nullptr},
        {13, 0, "static", Rect(28, 333, 30, 20), "Red:"},
        {14, 0, "msctls_trackbar32", Rect(68, 333, 130, 20), nullptr},
        {15, 0, "msctls_trackbar32", Rect(68, 413, 130, 20), nullptr},
        {16, 0, "static", Rect(28, 413, 30, 20), "Blue:"},
        {17, 1, "static", Rect(18, 25, 60, 15), "Angle:"},
        {18, 1, "msctls_updown32", Rect(83, 23, 110, 20), nullptr},
        {19, 1, "static", Rect(18, 55, 65, 15), "Angle range:"},
        {20, 1, "msctls_updown32", Rect(83, 53, 110, 20), nullptr},
        {21, 1, "static", Rect(18, 86, 40, 15), "Speed:"},
        {22, 1, "msctls_trackbar32", Rect(78, 83, 120, 20), nullptr},
        {23, 1, "static", Rect(18, 180, 70, 15), "Emit time (ms):"},
        {24, 1, "edit", Rect(93, 178, 100, 20), nullptr},
        {25, 1, "static", Rect(18, 210, 60, 15), "Life value:"},
        {26, 1, "edit", Rect(93, 208, 100, 20), nullptr},
        {27, 1, "static", Rect(18, 115, 45, 15), "Gravity:"},
        {28, 1, "msctls_trackbar32", Rect(78, 113, 120, 20), nullptr},
        {29, 1, "button", Rect(8, 8, 195, 140), ""},
        {30, 1, "button", Rect(8, 158, 195, 80), ""},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.id);
        const HWND page = panel->Page(place.page);
        // Found by id on its page and compared with panel->Control(id), so the panel's lookup
        // returns the very window the page holds.
        const HWND control = GetDlgItem(page, place.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, panel->Control(place.id));
        EXPECT_EQ(ClassOf(control), place.className);
        Box rect = RectIn(control, page);
        // For a spin box the id names the up-down control. The expected box is the union of it and
        // its buddy edit, whose id is SpinTextOffset higher.
        if (place.className == std::string("msctls_updown32")) {
            // A spin box is its edit and the up-down control at the edit's right end.
            const auto text = reinterpret_cast<HWND>(SendMessageA(control, UDM_GETBUDDY, 0, 0));
            // The buddy reported by the up-down control must be that edit, not some other window.
            ASSERT_EQ(text, GetDlgItem(page, place.id + velpe::SpinTextOffset));
            EXPECT_EQ(ClassOf(text), "edit");
            const Box edit = RectIn(text, page);
            // Take, say, an edit at (98, 266, 75, 20) and an arrow at (173, 266, 20, 20). The
            // union runs from 98 to 193, which gives (98, 266, 95, 20).
            const int left = std::min(rect[0], edit[0]), top = std::min(rect[1], edit[1]);
            const int right = std::max(rect[0] + rect[2], edit[0] + edit[2]);
            const int bottom = std::max(rect[1] + rect[3], edit[1] + edit[3]);
            rect = {left, top, right - left, bottom - top};
        }
        EXPECT_EQ(rect, place.rect);
        if (place.text) {
            EXPECT_EQ(TextOf(control), place.text);
        }
    }
    const auto style = [&](int id) { return GetWindowLongPtrA(panel->Control(id), GWL_STYLE); };
    // The two frames are group boxes, the blend choices are auto radio buttons, and the image box
    // is a bitmap static.
    EXPECT_EQ(style(1) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style(29) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style(6) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    EXPECT_EQ(style(2) & SS_TYPEMASK, SS_BITMAP);
    // The emit time edit takes digits only. The life edit is left free, so it can take a decimal
    // point.
    EXPECT_TRUE(style(24) & ES_NUMBER);
    EXPECT_FALSE(style(26) & ES_NUMBER);
}

TEST_F(EditorWin32Test, ControlsStartWithTheirRangesAndValues) {
    // A non-null text marks a spin box, checked through the up-down messages and its edit's text.
    // Any other entry is a trackbar.
    struct Range {
        int id, minimum, maximum, value;
        const char* text;  // spin boxes
    };
    // Zoom counts in tenths, so the position 10 reads "1.00". The angle range starts at the full
    // 360, and each colour starts at 255.
    const Range ranges[] = {
        {9, 0, 50, 10, "1.00"},     {12, 0, 255, 255, nullptr}, {14, 0, 255, 255, nullptr},
        {15, 0, 255, 255, nullptr}, {18, 0, 360, 0, "0"},       {20, 0, 360, 360, "360"},
        {22, 0, 30, 10, nullptr},   {28, 0, 20, 10, nullptr},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.id);
        const HWND control = panel->Control(range.id);
        if (range.text) {
            int minimum = -1, maximum = -1;
            // Both bounds start at -1, so a message that writes nothing cannot pass for a range
            // starting at 0.
            SendMessageA(control, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
            EXPECT_EQ(minimum, range.minimum);
            EXPECT_EQ(maximum, range.maximum);
            EXPECT_EQ(SendMessageA(control, UDM_GETPOS32, 0, 0), range.value);
            // panel->TextOf(id) is the spin box's buddy edit, which shows the position as text.
            EXPECT_EQ(TextOf(panel->TextOf(range.id)), range.text);
        } else {
            EXPECT_EQ(SendMessageA(control, TBM_GETRANGEMIN, 0, 0), range.minimum);
            EXPECT_EQ(SendMessageA(control, TBM_GETRANGEMAX, 0, 0), range.maximum);
            EXPECT_EQ(SendMessageA(control, TBM_GETPOS, 0, 0), range.value);
        }
    }
    EXPECT_EQ(SendMessageA(panel->Control(6), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Blend mode 1 starts checked, matching the default additive value.
    EXPECT_EQ(SendMessageA(panel->Control(7), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(panel->Control(24)), "20");
    EXPECT_EQ(TextOf(panel->Control(26)), "1.0");
    // The controls' starting state must read back as a default-constructed PanelValues.
    EXPECT_EQ(panel->Values(), velpe::PanelValues{});
}

TEST_F(EditorWin32Test, UserInputOnTheControlsReachesTheEmitter) {
    // Synthetic input goes to the foreground window, so the test window is brought forward first.
    SetForegroundWindow(window->Handle());
    // A trackbar moves one step with an arrow key; each colour slider sends all three components.
    SetFocus(panel->Control(velpe::ControlRed));
    PressKey("Left");
    ReleaseKey("Left");
    Pump(50);
    // Exactly one call is queued by the single key step.
    auto calls = emitter.ApplyQueued(window->Link());
    ASSERT_EQ(calls.size(), 1u);
    // A step from 255 to 254 sends 254/255 for red and 1.0 for the untouched green and blue.
    EXPECT_EQ(calls[0], velpe::EmitterCall::Color(254 / 255.0f, 1.0f, 1.0f));

    // The zoom spin box steps in tenths and shows two decimals.
    SetFocus(panel->TextOf(velpe::ControlZoom));
    PressKey("Up");
    ReleaseKey("Up");
    Pump(50);
    // One step up moves the position from 10 to 11, which the edit shows as 1.10.
    EXPECT_EQ(TextOf(panel->TextOf(velpe::ControlZoom)), "1.10");
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->zoom, 1.1f);

    // A click on "Blend mode 0".
    SendMessageA(panel->Handle(), TCM_SETCURSEL, 0, 0);
    RECT radio{};
    // The radio's rectangle is in screen coordinates, so the pointer is moved with no window as
    // its reference.
    GetWindowRect(panel->Control(velpe::ControlBlendMode0), &radio);
    // Six pixels in from the left edge lands on the radio's circle, halfway down its height.
    MovePointer(0, radio.left + 6, (radio.top + radio.bottom) / 2);
    ClickButton(1);
    Pump(50);
    emitter.ApplyQueued(window->Link());
    EXPECT_EQ(emitter->blendMode, 0);
    // Choosing blend mode 0 clears the additive flag in the panel's values.
    EXPECT_FALSE(panel->Values().additive);

    // Typing: the emit time takes digits only; the life any text.
    SetFocus(panel->Control(velpe::ControlEmitTime));
    // Selects the whole text so the typed digits replace it instead of being added to it.
    SendMessageA(panel->Control(velpe::ControlEmitTime), EM_SETSEL, 0, -1);
    for (const char* key : {"1", "x", "5"}) {
        PressKey(key);
        ReleaseKey(key);
    }
    Pump(50);
    // The number style drops the "x", so "1", "x", "5" leave "15".
    EXPECT_EQ(TextOf(panel->Control(velpe::ControlEmitTime)), "15");
    emitter.ApplyQueued(window->Link());
    EXPECT_EQ(emitter->emitTime, 15);

    // A typed angle sets the spin box's value.
    SetFocus(panel->TextOf(velpe::ControlAngle));
    SendMessageA(panel->TextOf(velpe::ControlAngle), EM_SETSEL, 0, -1);
    // "9" then "0" replace the selected "0" to give 90, which the up-down control takes as its
    // position.
    for (const char* key : {"9", "0"}) {
        PressKey(key);
        ReleaseKey(key);
    }
    Pump(50);
    EXPECT_EQ(SendMessageA(panel->Control(velpe::ControlAngle), UDM_GETPOS32, 0, 0), 90);
    emitter.ApplyQueued(window->Link());
    EXPECT_EQ(emitter->angle, 90);
    // The link keeps a copy of the panel's values, equal to what the controls read.
    EXPECT_EQ(window->Link().Panel(), panel->Values());
}

TEST_F(EditorWin32Test, ShowingValuesRaisesNoEvents) {
    velpe::PanelValues values;
    values.red = 1;
    // Zoom 33 in tenths must show as "3.30".
    values.zoom = 33;
    values.additive = false;
    values.angle = 45;
    values.gravity = 3;
    values.emitTimeText = "7";
    values.lifeText = "2.50";
    // Values set by the program rather than the user.
    panel->Show(values);
    Pump(20);
    EXPECT_EQ(panel->Values(), values);
    EXPECT_EQ(TextOf(panel->TextOf(velpe::ControlZoom)), "3.30");
    EXPECT_EQ(TextOf(panel->TextOf(velpe::ControlAngle)), "45");
    // No call is queued: setting the controls from code must not echo back as user changes to the
    // emitter.
    EXPECT_TRUE(window->Link().TakeCalls().empty());
}

TEST_F(EditorWin32Test, TabSelectionShowsItsPage) {
    const HWND tabs = panel->Handle();
    SetForegroundWindow(window->Handle());
    RECT second{};
    // The second tab's rectangle is in the tab control's client coordinates, so the pointer is
    // placed relative to that control.
    SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    MovePointer(WindowHandle(tabs), (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    ClickButton(1);
    Pump(50);
    // A real click selects the tab and swaps the visible page.
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(panel->Page(0)));
    EXPECT_TRUE(IsWindowVisible(panel->Page(1)));
}

// ---- undo, shortcuts, drops, tooltips, the question on close ---------------

// Ctrl (and Shift) held around `key`, typed as a user types it: each key
// served before the next, so that a busy machine cannot deliver the letter
// after the modifiers went up.
void TypeShortcut(const char* key, bool shift = false) {
    // Each key event is served before the next, so the window sees the modifiers down when the
    // letter arrives.
    const auto press = [](const char* name) {
        PressKey(name);
        Pump(30);
    };
    const auto release = [](const char* name) {
        ReleaseKey(name);
        Pump(30);
    };
    // Modifiers go down first and come up last, in the reverse order of pressing.
    press("Control_L");
    if (shift) press("Shift_L");
    press(key);
    release(key);
    if (shift) release("Shift_L");
    release("Control_L");
    // A final pump lets the command the shortcut started run to its end.
    Pump(50);
}

bool MenuItemEnabled(HWND main, int commandId) {
    // A menu item counts as enabled only if neither the grayed nor the disabled flag is set.
    return !(GetMenuState(GetMenu(main), UINT(commandId), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

// The text a tooltip control shows for the tool `control`.
std::string TipOf(HWND tips, HWND control) {
    char text[80] = {};
    TTTOOLINFOA tool{};
    // The first version of the structure's size is used, which every version of the tooltip
    // control accepts for this query.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = GetParent(control);
    // The tool is named by its parent window and the control's own handle. This matches only tools
    // the panel registered by window handle.
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    // wParam gives the buffer's size; texts longer than 79 characters are cut.
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(EditorWin32Test, ShortcutKeysUndoAndRedoAChangeMadeThroughAControl) {
    const HWND main = window->Handle();
    const HWND red = panel->Control(velpe::ControlRed);
    SetForegroundWindow(main);
    SetFocus(red);
    PressKey("Left");
    ReleaseKey("Left");
    Pump(50);
    // One Left step moves red from 255 to 254 and makes one undoable change.
    ASSERT_EQ(panel->Values().red, 254);
    EXPECT_TRUE(MenuItemEnabled(main, velpe::CommandUndo));
    EXPECT_FALSE(MenuItemEnabled(main, velpe::CommandRedo));
    // Drops the call from the key step, so the emitter below sees only the undo's effect.
    window->Link().TakeCalls();

    // The focus stays on the slider: the window's shortcuts come first.
    TypeShortcut("z");
    // The window's shortcut wins over the focused trackbar. The undo sets both the value and the
    // trackbar's position back to 255.
    EXPECT_EQ(panel->Values().red, 255);
    EXPECT_EQ(SendMessageA(red, TBM_GETPOS, 0, 0), 255);
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->red, 1.0f);
    // After the only change is undone, undo is grayed and redo becomes available.
    EXPECT_FALSE(MenuItemEnabled(main, velpe::CommandUndo));
    EXPECT_TRUE(MenuItemEnabled(main, velpe::CommandRedo));

    // Redo has two shortcuts.
    TypeShortcut("y");
    // Ctrl+Y redoes back to 254; Ctrl+Z then undoes again, so Ctrl+Shift+Z has a step to redo.
    EXPECT_EQ(panel->Values().red, 254);
    TypeShortcut("z");
    ASSERT_EQ(panel->Values().red, 255);
    TypeShortcut("z", true);
    EXPECT_EQ(panel->Values().red, 254);
    EXPECT_TRUE(MenuItemEnabled(main, velpe::CommandUndo));
    EXPECT_FALSE(MenuItemEnabled(main, velpe::CommandRedo));
    // Undo and redo raise no dialog of any kind.
    EXPECT_EQ(dialogs.calls.size(), 0u);
}

TEST_F(EditorWin32Test, FileShortcutsAskAboutAChangedPanel) {
    SetForegroundWindow(window->Handle());
    SetFocus(panel->Control(velpe::ControlGreen));
    PressKey("Left");
    ReleaseKey("Left");
    Pump(50);
    // The slider step leaves the panel changed, so commands that throw it away must ask first.
    ASSERT_EQ(panel->Values().green, 254);

    // Ctrl+N: "Save changes to Untitled?", Cancel keeps the panel.
    dialogs.saveChangesAnswer = velpe::SaveChoice::Cancel;
    // The window has no file yet, so the question names "Untitled".
    TypeShortcut("n");
    ASSERT_EQ(dialogs.Count("savechanges"), 1);
    EXPECT_EQ(dialogs.calls.back().defaultName, "Save changes to Untitled?");
    EXPECT_EQ(panel->Values().green, 254);
    // No: the new panel.
    dialogs.saveChangesAnswer = velpe::SaveChoice::No;
    TypeShortcut("n");
    EXPECT_EQ(dialogs.Count("savechanges"), 2);
    // Answering No discards the change and resets every control to its default.
    EXPECT_EQ(panel->Values(), velpe::PanelValues{});

    // Ctrl+O and Ctrl+Shift+S reach their dialogs (cancelled here).
    TypeShortcut("o");
    EXPECT_EQ(dialogs.Count("open"), 1);
    TypeShortcut("s", true);
    EXPECT_EQ(dialogs.Count("save"), 1);
}

TEST_F(EditorWin32Test, SliderDragWithTheMouseIsOneUndoStep) {
    const HWND red = panel->Control(velpe::ControlRed);
    SetForegroundWindow(window->Handle());
    RECT thumb{};
    // The thumb's rectangle is in the trackbar's client coordinates, like the pointer moves below.
    SendMessageA(red, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    MovePointer(WindowHandle(red), x, y);
    PressButton(1);
    Pump(50);
    std::vector<int> seen;
    // Four moves, 12 pixels further left each time, with the value sampled after each.
    for (int step = 1; step <= 4; ++step) {
        MovePointer(WindowHandle(red), x - 12 * step, y);
        Pump(50);
        seen.push_back(panel->Values().red);
    }
    ReleaseButton(1);
    Pump(50);
    // The drag passed through several values ...
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    ASSERT_GE(seen.size(), 3u) << testing::PrintToString(seen);
    ASSERT_LT(panel->Values().red, 255);
    // ... and one undo goes back to where it started.
    window->RunCommand(velpe::CommandUndo);
    EXPECT_EQ(panel->Values().red, 255);
    EXPECT_FALSE(window->Session().CanUndo());
    window->RunCommand(velpe::CommandRedo);
    // The drag only moved left, so the smallest value seen is the one at release, and redo
    // restores it. For example, seen {237, 241, 246, 250} gives 237.
    EXPECT_EQ(panel->Values().red, seen.front());
}

// A real drop handle as the shell posts it: a DROPFILES header and the names,
// each ending in a zero, the list in another.
HGLOBAL DropHandle(const std::vector<std::string>& names) {
    std::string list;
    // For {"a", "b"} the list is "a\0b\0" followed by the final "\0".
    for (const std::string& name : names) list += name + '\0';
    list += '\0';
    // GHND gives movable, zeroed memory, so the drop point and the non-client flag stay 0.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size());
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the header to the first name, right after the structure.
    header->pFiles = sizeof(DROPFILES);
    // FALSE marks the names as ANSI, matching the char strings copied in.
    header->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(memory);
    // The handle goes to the window with the posted message; this function does not free it.
    return memory;
}

TEST_F(EditorWin32Test, DroppedFilesReachTheSession) {
    ScratchDir files;
    // Only drop.bmp exists on disk; other.bmp is a second name that must be ignored.
    WriteFile(files.File("drop.bmp"), EncodeBmp(8, 8, Solid({10, 20, 30}), 24));
    // An image becomes the texture; only the first file counts.
    PostMessageA(window->Handle(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropHandle({files.File("drop.bmp"), files.File("other.bmp")})), 0);
    // The drop is posted, so the pump is what delivers it.
    Pump(100);
    EXPECT_EQ(window->Session().TexturePath(), files.File("drop.bmp"));
    // The texture change reaches the preview as a pending reload that carries the dropped path.
    const auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    EXPECT_EQ(reload->texturePath, files.File("drop.bmp"));

    // A .pmf file opens, after the question about the changed texture.
    velpe::PanelValues saved;
    saved.red = 9;
    saved.angle = 33;
    // A life of "1.50" is used because the text after reopening has two decimals; otherwise the
    // equality below would fail.
    saved.lifeText = "1.50";  // as an opened file shows it
    panel->Show(saved);
    // Saved through the session directly, with no dialog.
    ASSERT_TRUE(window->Session().SaveEmitterFile(files.File("dropped.pmf")));
    window->RunCommand(velpe::CommandNew);
    ASSERT_EQ(panel->Values(), velpe::PanelValues{});
    // The count before the drop. The texture loaded earlier may still leave the session unsaved,
    // and then the drop adds one question.
    const int asked = dialogs.Count("savechanges");
    PostMessageA(window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropHandle({files.File("dropped.pmf")})), 0);
    Pump(100);
    EXPECT_EQ(panel->Values(), saved);
    EXPECT_EQ(window->Session().CurrentFile(), files.File("dropped.pmf"));
    EXPECT_EQ(dialogs.Count("savechanges"), asked + (window->Session().HasUnsavedChanges() ? 1 : 0));
    // The window must accept dropped files at all, or the shell would never send WM_DROPFILES.
    EXPECT_TRUE(GetWindowLongPtrA(window->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(EditorWin32Test, RecentFilesShowAboveExitAndOpen) {
    ScratchDir files;
    // Saved without an extension: the menu below shows "puff.pmf", so the session adds ".pmf".
    dialogs.fileAnswers = {files.File("puff")};
    // Saved while the panel still has its defaults, so puff.pmf holds red 255.
    window->RunCommand(velpe::CommandSaveAs);
    velpe::PanelValues other;
    other.red = 7;
    panel->Show(other);
    dialogs.fileAnswers = {files.File("fire.pmf")};
    // The later save becomes the first recent entry: the list runs from most recent down.
    window->RunCommand(velpe::CommandSaveAs);
    const HMENU file = GetSubMenu(GetMenu(window->Handle()), 0);
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(file); ++i) {
        char text[64] = {};
        GetMenuStringA(file, UINT(i), text, sizeof text, MF_BYPOSITION);
        texts.push_back(text[0] ? text : "-");
    }
    // The recent entries take their own block between Save as and Exit, numbered with "&1", "&2"
    // accelerators.
    EXPECT_EQ(texts, (std::vector<std::string>{"New\tCtrl+N", "-", "Open...\tCtrl+O", "-", "Save...\tCtrl+S",
                                               "Save as...\tCtrl+Shift+S", "-", "&1 fire.pmf", "&2 puff.pmf", "-",
                                               "Exit"}));
    // Recent entries take consecutive ids from CommandRecentFirst in list order. Exit keeps its
    // own id at position 10.
    EXPECT_EQ(GetMenuItemID(file, 7), UINT(velpe::CommandRecentFirst));
    EXPECT_EQ(GetMenuItemID(file, 8), UINT(velpe::CommandRecentFirst + 1));
    EXPECT_EQ(GetMenuItemID(file, 10), UINT(velpe::CommandExit));

    // The menu item opens its file.
    SendMessageA(window->Handle(), WM_COMMAND, MAKEWPARAM(velpe::CommandRecentFirst + 1, 0), 0);
    EXPECT_EQ(window->Session().CurrentFile(), files.File("puff.pmf"));
    // puff.pmf was saved before red was set to 7, so opening it brings back 255.
    EXPECT_EQ(panel->Values().red, 255);
    // Reopening moves the file to the top without adding a duplicate, so the menu keeps 11 items.
    EXPECT_EQ(GetMenuItemCount(file), 11);
    char first[64] = {};
    GetMenuStringA(file, 7, first, sizeof first, MF_BYPOSITION);
    EXPECT_STREQ(first, "&1 puff.pmf");
}

TEST_F(EditorWin32Test, SlidersAndBlendButtonsHaveTooltips) {
    const HWND tips = panel->ToolTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlBlendMode0)), "alpha blending");
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlBlendMode1)), "additive");
    // The slider tips show their label and value; the gravity slider's starting position 10 reads
    // as 0.00.
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlRed)), "Red: 255");
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlGravity)), "Gravity: 0.00");
    // The tip follows the slider, moved by the user or shown by the session.
    SetForegroundWindow(window->Handle());
    SetFocus(panel->Control(velpe::ControlRed));
    PressKey("Left");
    ReleaseKey("Left");
    Pump(50);
    // A user's step updates the tip to the new value.
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlRed)), "Red: 254");
    velpe::PanelValues values;
    values.speed = 15;
    panel->Show(values);
    // Values shown by the session update the tip too; a speed of 15 reads as "1.5".
    EXPECT_EQ(TipOf(tips, panel->Control(velpe::ControlSpeed)), "Speed: 1.5");
}

TEST_F(EditorWin32Test, CloseBoxAndExitAskAboutAChangedPanel) {
    const HWND main = window->Handle();
    velpe::PanelValues changed;
    changed.red = 1;
    // Show alone raises no change, so the session is told of one to mark the panel as unsaved.
    panel->Show(changed);
    window->Session().ControlChanged(velpe::ControlRed);
    ASSERT_TRUE(window->Session().HasUnsavedChanges());

    dialogs.saveChangesAnswer = velpe::SaveChoice::Cancel;
    // Cancel keeps the window open whether the request comes from the close box or from Exit.
    SendCloseRequest(WindowHandle(main));
    Pump(100);
    EXPECT_EQ(dialogs.Count("savechanges"), 1);
    EXPECT_TRUE(IsWindow(main));
    window->RunCommand(velpe::CommandExit);
    EXPECT_EQ(dialogs.Count("savechanges"), 2);
    EXPECT_TRUE(IsWindow(main));

    dialogs.saveChangesAnswer = velpe::SaveChoice::No;
    SendCloseRequest(WindowHandle(main));
    Pump(100);
    EXPECT_EQ(dialogs.Count("savechanges"), 3);
    // Answering No lets the close go on, and the main window is destroyed.
    EXPECT_FALSE(IsWindow(main));
}

// The unsaved-changes question over every command that throws the panel away,
// the same table as the Qt window's: what happens to the file on disk, the
// panel and the window, for an unchanged and a changed panel and each answer.
TEST_F(EditorWin32Test, QuestionBeforeNewOpenExitAndTheCloseBox) {
    namespace fs = std::filesystem;
    // Each command that can discard the panel, and each answer the question can get, including Yes
    // when the save then fails.
    enum class Command { New, Open, Exit, CloseBox };
    enum class Answer { Yes, No, Cancel, YesButSaveFails };
    ScratchDir files;
    const Bytes texture = EncodeBmp(4, 4, Solid({90, 80, 70}), 24);
    // Writes a complete .pmf with the given panel values and an embedded texture, as the editor
    // would save it.
    const auto WritePmf = [&](const std::string& name, const velpe::PanelValues& values) {
        const auto bytes = formats::EncodePmf(velpe::SettingsFromPanel(values), &texture);
        ASSERT_TRUE(bytes.has_value());
        WriteFile(name, *bytes);
    };
    velpe::PanelValues first;
    first.angle = 45;
    WritePmf(files.File("effect.pmf"), first);
    velpe::PanelValues second;
    second.angle = 200;
    second.additive = false;
    WritePmf(files.File("other.pmf"), second);
    // The file's bytes before any case, restored at the start of each one.
    const Bytes original = ReadFileBytes(files.File("effect.pmf"));

    const char* commandNames[] = {"New", "Open", "Exit", "close box"};
    const char* answerNames[] = {"Yes", "No", "Cancel", "Yes, save fails"};
    // 4 commands × 2 panel states × 4 answers = 32 cases, each with a fresh window and a freshly
    // written file.
    for (Command command : {Command::New, Command::Open, Command::Exit, Command::CloseBox})
        for (bool changed : {false, true})
            for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel, Answer::YesButSaveFails}) {
                SCOPED_TRACE(std::string(commandNames[int(command)]) + (changed ? ", changed, " : ", unchanged, ") +
                             answerNames[int(answer)]);
                // Each case starts from the original file and a fresh script of answers.
                WriteFile(files.File("effect.pmf"), original);
                dialogs = ScriptedDialogs();
                // Cleared before the old window is destroyed, so a pump run meanwhile cannot reach
                // it.
                shortcutWindow = nullptr;
                // The assignment destroys the previous window only after the new one is built.
                window = std::make_unique<velpe::MainWindow>(&dialogs);
                ASSERT_TRUE(window->Created());
                window->Show();
                panel = window->Panel();
                const HWND main = window->Handle();
                dialogs.fileAnswers = {files.File("effect.pmf")};
                // Opening effect.pmf first makes it the current file, so the question names it and
                // Yes saves over it.
                window->RunCommand(velpe::CommandOpen);
                ASSERT_EQ(window->Session().CurrentFile(), files.File("effect.pmf"));
                if (changed) {
                    velpe::PanelValues values = panel->Values();
                    values.red = 17;
                    panel->Show(values);
                    // The changed red marks the panel unsaved; without a change no question is
                    // asked.
                    window->Session().ControlChanged(velpe::ControlRed);
                }
                const velpe::PanelValues before = panel->Values();
                if (answer == Answer::YesButSaveFails) {
                    // The file's place is taken by a folder: it cannot be written.
                    fs::remove(files.File("effect.pmf"));
                    // A folder under the same name makes the save fail while the question is still
                    // answered Yes.
                    fs::create_directory(files.File("effect.pmf"));
                }
                // The failing-save case answers Yes, like a plain Yes.
                dialogs.saveChangesAnswer = answer == Answer::No       ? velpe::SaveChoice::No
                                            : answer == Answer::Cancel ? velpe::SaveChoice::Cancel
                                                                       : velpe::SaveChoice::Yes;
                // The file the Open command picks once it goes ahead.
                dialogs.fileAnswers = {files.File("other.pmf")};
                // Cleared so the counts below hold only the calls of the command under test.
                dialogs.calls.clear();

                switch (command) {
                case Command::New: window->RunCommand(velpe::CommandNew); break;
                case Command::Open: window->RunCommand(velpe::CommandOpen); break;
                case Command::Exit: window->RunCommand(velpe::CommandExit); break;
                case Command::CloseBox:
                    SendCloseRequest(WindowHandle(main));
                    Pump(100);
                    break;
                }

                const bool asked = changed;
                const bool saved = changed && answer == Answer::Yes;
                // The command goes on for an unchanged panel, or after Yes or No. Cancel and a
                // failed save both stop it.
                const bool goesOn = !changed || answer == Answer::Yes || answer == Answer::No;
                EXPECT_EQ(dialogs.Count("savechanges"), asked ? 1 : 0);
                if (asked) {
                    EXPECT_EQ(dialogs.calls.front().title, "Velmor Tools - Particle Editor");
                    EXPECT_EQ(dialogs.calls.front().defaultName, "Save changes to effect.pmf?");
                }
                // The file on disk.
                if (answer == Answer::YesButSaveFails && changed) {
                    EXPECT_TRUE(fs::is_directory(files.File("effect.pmf")));
                    // The failure is reported in one message, and the folder stays where the file
                    // was.
                    EXPECT_EQ(dialogs.Count("message"), 1) << "the failed save is reported";
                } else if (answer != Answer::YesButSaveFails) {
                    formats::PmfContents contents;
                    ASSERT_EQ(formats::ReadPmfFile(files.File("effect.pmf"), contents), formats::PmfRead);
                    // A saved file holds red 17 as 17/255. An unsaved one keeps the original's
                    // 255, which reads as 1.0.
                    EXPECT_EQ(contents.settings.red, saved ? 17 / 255.0f : 1.0f);
                    if (!saved) {
                        // Without a save the file must be untouched byte for byte, not merely
                        // equal in its settings.
                        EXPECT_EQ(ReadFileBytes(files.File("effect.pmf")), original);
                    }
                }
                // The panel and the window.
                const bool closes = goesOn && (command == Command::Exit || command == Command::CloseBox);
                EXPECT_EQ(IsWindow(main) != FALSE, !closes);
                if (!closes) {
                    velpe::PanelValues expected = before;
                    if (goesOn && command == Command::New) expected = velpe::PanelValues{};
                    if (goesOn && command == Command::Open)
                        expected.angle = 200, expected.additive = false, expected.red = 255;
                    EXPECT_EQ(panel->Values(), expected);
                }
                // The open dialog is reached only when Open goes on past the question.
                EXPECT_EQ(dialogs.Count("open"), goesOn && command == Command::Open ? 1 : 0);
                if (!goesOn) {
                    EXPECT_EQ(window->Session().CurrentFile(), files.File("effect.pmf"));
                }
                // The folder from the failing case is removed so the next case can write the file
                // again.
                if (fs::is_directory(files.File("effect.pmf"))) fs::remove(files.File("effect.pmf"));
                window.reset();
                // Serves the destroyed window's last messages before the next case.
                Pump(20);
            }
    // The fixture's TearDown expects a window.
    window = std::make_unique<velpe::MainWindow>(&dialogs);
}

TEST(EditorFileFilters, BecomeTheDialogsDescriptionAndPatternPairs) {
    using namespace std::string_literals;
    // The description loses the space before its parenthesis. The pattern "*" widens to "*.*",
    // each pair is NUL-separated, and a second NUL ends the list.
    EXPECT_EQ(velpe::DialogFilterString({"ParticleEmitter Material File (*.pmf)", "All Files (*)"}),
              "ParticleEmitter Material File(*.pmf)\0*.pmf\0All Files(*.*)\0*.*\0\0"s);
    // The "s" literals keep the embedded NULs, so the whole double-NUL list is compared.
    EXPECT_EQ(velpe::DialogFilterString({"All Files (*)"}), "All Files(*.*)\0*.*\0\0"s);
    // Patterns separated by spaces become one list separated by semicolons, both in the
    // description and in the pattern.
    EXPECT_EQ(velpe::DialogFilterString({"Images (*.png *.bmp)"}), "Images(*.png;*.bmp)\0*.png;*.bmp\0\0"s);
    // A description without a pattern gets "(*.*)" added.
    EXPECT_EQ(velpe::DialogFilterString({"Anything"}), "Anything(*.*)\0*.*\0\0"s);
    // An empty list falls back to All Files.
    EXPECT_EQ(velpe::DialogFilterString({}), "All Files(*.*)\0*.*\0\0"s);
}

// ---- files through the real controls ---------------------------------------

TEST_F(EditorWin32Test, SaveThenOpenGivesIdenticalBytes) {
    ScratchDir files;
    const Bytes texture = EncodeBmp(8, 8, Solid({200, 100, 50}), 24);
    WriteFile(files.File("puff.bmp"), texture);
    dialogs.fileAnswers = {files.File("puff.bmp")};
    // Loads the texture through the scripted file answer, as the Load button would.
    window->Session().LoadTexture();
    // Drops the reload this load queued, so the later check sees only the reload from Open.
    window->Link().TakeReload();

    velpe::PanelValues edited;
    edited.red = 51;
    edited.green = 102;
    edited.blue = 204;
    edited.zoom = 25;
    edited.additive = false;
    edited.angle = 90;
    edited.angleRange = 45;
    edited.speed = 15;
    edited.gravity = 4;
    edited.emitTimeText = "35";
    edited.lifeText = "1.50";
    panel->Show(edited);
    dialogs.fileAnswers = {files.File("first")};
    // Saved as "first", which is written as first.pmf.
    window->RunCommand(velpe::CommandSaveAs);
    const Bytes first = ReadFileBytes(files.File("first.pmf"));
    // The saved file is 52 bytes plus the texture's bytes, which are stored whole.
    ASSERT_EQ(first.size(), 52 + texture.size());

    window->RunCommand(velpe::CommandNew);
    ASSERT_EQ(panel->Values(), velpe::PanelValues{});
    dialogs.fileAnswers = {files.File("first.pmf")};
    window->RunCommand(velpe::CommandOpen);
    // Every edited value comes back through the controls, the zoom and life texts included.
    EXPECT_EQ(panel->Values(), edited);
    EXPECT_EQ(TextOf(panel->TextOf(velpe::ControlZoom)), "2.50");
    EXPECT_EQ(TextOf(panel->Control(velpe::ControlLife)), "1.50");
    const auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    // The reload points to a texture file the open wrote out, which is removed here.
    DeleteFileA(reload->texturePath.c_str());  // as the preview does once it loaded it

    dialogs.fileAnswers = {files.File("second.pmf")};
    window->RunCommand(velpe::CommandSaveAs);
    // Saving the reopened effect gives the same bytes, so a load and save lose nothing.
    EXPECT_EQ(ReadFileBytes(files.File("second.pmf")), first);
    // Save writes the current file without a question.
    const size_t asked = dialogs.calls.size();
    // With a current file, Save writes it without a dialog, and the bytes stay the same.
    window->RunCommand(velpe::CommandSave);
    EXPECT_EQ(dialogs.calls.size(), asked);
    EXPECT_EQ(ReadFileBytes(files.File("second.pmf")), first);
}

// ---- the preview -------------------------------------------------------------

// Pixels of the container brighter than the dark blue background, in a
// square of `radius` around (x, y) counted from the container's top-left.
int BrightPixelsNear(const WindowImage& image, int x, int y, int radius) {
    int count = 0;
    // The square is half-open, from y - radius up to y + radius, and clamped to the image.
    for (int row = std::max(0, y - radius); row < std::min(image.height, y + radius); ++row)
        for (int column = std::max(0, x - radius); column < std::min(image.width, x + radius); ++column) {
            const uint8_t* pixel = image.At(column, row);
            // Only red and green are tested: the background is dark but blue, so a bright blue
            // channel alone does not count.
            count += pixel[0] > 80 && pixel[1] > 80;
        }
    return count;
}

class EditorWin32PreviewTest : public EditorWin32Test {
protected:
    void SetUp() override {
        // The base SetUp's ASSERT returns only from that function, so the failure is checked here
        // before the preview is set up.
        EditorWin32Test::SetUp();
        if (HasFatalFailure()) return;
        // A white particle the preview loads as its texture.
        WriteFile(files.File("white.bmp"), EncodeBmp(16, 16, Solid({255, 255, 255}), 24));
        // Each frame the preview draws, read back from its own OpenGL context
        // before it is presented: under Wine an OpenGL child window's picture
        // never reaches the screen (it reads black there, whether the window
        // was created as a child or re-parented), though it is drawn.
        window->ObservePreviewFrames([this] {
            GLint viewport[4] = {};
            // The viewport gives the size of the area being drawn, which becomes the image's size.
            glGetIntegerv(GL_VIEWPORT, viewport);
            WindowImage image;
            image.width = viewport[2];
            image.height = viewport[3];
            std::vector<uint8_t> rows(size_t(image.width) * size_t(image.height) * 4);
            // Rows are packed without padding, so a width that is not a multiple of four still
            // fills the buffer exactly.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
            image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
            // OpenGL returns the bottom row first. With a height of 400, output row 0 takes source
            // row 399.
            for (int y = 0; y < image.height; ++y)  // bottom-up to top-down
                for (int x = 0; x < image.width; ++x)
                    for (int c = 0; c < 3; ++c)
                        image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3 + size_t(c)] =
                            rows[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4 + size_t(c)];
            // The lock guards lastFrame, which this callback writes and Capture reads from the
            // test's thread.
            const std::lock_guard<std::mutex> lock(frameMutex);
            lastFrame = std::move(image);
        });
        window->StartPreview();
        // Waits up to 10 seconds for the preview to put its engine window into the container.
        ASSERT_TRUE(PumpUntil([this] { return EngineWindow() != nullptr; }, 10000));
        dialogs.fileAnswers = {files.File("white.bmp")};
        // Loads the white texture through the scripted answer, so the particles show up bright
        // against the background.
        window->Session().LoadTexture();
        // Brings the window forward so the synthetic pointer input in the tests reaches it.
        SetForegroundWindow(window->Handle());
    }

    // The last frame the preview drew, top row first; its top-left corner is
    // the container's (the engine window reaches below the container).
    bool Capture(WindowImage& image) {
        const std::lock_guard<std::mutex> lock(frameMutex);
        // A width of 0 means no frame has been drawn yet.
        if (lastFrame.width == 0) return false;
        image = lastFrame;
        return true;
    }

    // The fixture owns the texture's folder, so the file lasts for the whole test.
    ScratchDir files;
    std::mutex frameMutex;
    // The latest frame, replaced whole under frameMutex on every draw.
    WindowImage lastFrame;
};

TEST_F(EditorWin32PreviewTest, EngineWindowGoesIntoTheContainerAndTheThumbnailShows) {
    const HWND engine = EngineWindow();
    // The engine window is a child of the container.
    EXPECT_EQ(ParentWindow(WindowHandle(engine)), WindowHandle(window->PreviewContainer()));
    // Its window class is "OpenGL".
    EXPECT_EQ(WindowClass(WindowHandle(engine)), "OpenGL");
    RECT container{};
    GetClientRect(window->PreviewContainer(), &container);
    // In the container's top-left corner, reaching 20 pixels below it, once
    // the preview thread has placed it and adjusted its size.
    Box placed{};
    EXPECT_TRUE(PumpUntil(
        [&] {
            placed = RectIn(engine, window->PreviewContainer());
            // Placed at the container's origin and at least 20 pixels taller than the container's
            // client area.
            return placed[0] == 0 && placed[1] == 0 && placed[3] >= container.bottom + 20;
        },
        5000))
        << testing::PrintToString(placed) << " container bottom " << container.bottom;
    EXPECT_EQ(placed[0], 0);
    EXPECT_EQ(placed[1], 0);

    // The loaded texture's thumbnail at its natural size, centred on (105, 83).
    ASSERT_TRUE(PumpUntil(
        [&] { return RectIn(panel->Control(velpe::ControlImageBox), panel->Page(0)) == Rect(97, 75, 16, 16); }, 5000))
        << testing::PrintToString(RectIn(panel->Control(velpe::ControlImageBox), panel->Page(0)));
}

TEST_F(EditorWin32PreviewTest, ParticlesAppearInThePreview) {
    // Until the mouse moves it, a reload leaves the emitter where the
    // start-up put it, near the bottom-left corner; around it the dark blue
    // background.
    WindowImage image;
    // Waits up to 8 seconds for more than 10 bright pixels within 40 pixels of (50, 40 above the
    // bottom).
    ASSERT_TRUE(PumpUntil([&] { return Capture(image) && BrightPixelsNear(image, 50, image.height - 40, 40) > 10; },
                          8000));
    // The corner 5 pixels from the top right, far from the emitter, must stay the dark blue
    // background.
    const uint8_t* corner = image.At(image.width - 5, 5);
    EXPECT_LT(corner[0], 20);
    EXPECT_LT(corner[1], 20);
    EXPECT_GT(corner[2], 35);
}

TEST_F(EditorWin32PreviewTest, RightButtonDragMovesTheEmitter) {
    const WindowHandle container = WindowHandle(window->PreviewContainer());
    // Gives the preview time to run before the drag starts.
    Pump(300);
    MovePointer(container, 200, 150);
    // Button 3 is the right button; pressing it at (200, 150) in the container moves the emitter
    // there.
    PressButton(3);
    Pump(300);
    // The drag ends at (400, 250), in the same container coordinates as the captured frame.
    MovePointer(container, 400, 250);
    Pump(300);
    ReleaseButton(3);
    // The particles that were emitted on the way fade out within a second or two.
    Pump(2500);
    WindowImage image;
    ASSERT_TRUE(Capture(image));
    // Particles go on around the drag's end, and none are left at its start.
    EXPECT_GT(BrightPixelsNear(image, 400, 250, 30), 10);
    EXPECT_EQ(BrightPixelsNear(image, 200, 150, 20), 0);
}

TEST_F(EditorWin32PreviewTest, ExitEndsThePreviewAndTheEngineWindow) {
    const HWND engine = EngineWindow();
    ASSERT_TRUE(IsWindow(engine));
    Pump(300);
    // By the time Exit returns, the preview has stopped and both windows are gone.
    window->RunCommand(velpe::CommandExit);
    EXPECT_FALSE(window->PreviewRunning());
    EXPECT_FALSE(IsWindow(engine));
    EXPECT_FALSE(IsWindow(window->Handle()));
}

// ---- the program -------------------------------------------------------------

// The top-level window titled as velpe's main window that belongs to the
// process `id`: other tests sharing the Wine prefix may show one too.
HWND MainWindowOf(DWORD id) {
    // Carries the wanted process id in and the found window out through the callback's LPARAM.
    struct Search {
        DWORD id;
        HWND found;
    } search{id, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            char title[64] = {};
            GetWindowTextA(window, title, sizeof title);
            // Windows of other processes or other titles are skipped, and returning TRUE keeps the
            // enumeration going.
            if (owner != search->id || std::strcmp(title, velpe::MainWindowTitle) != 0) return TRUE;
            search->found = window;
            // Returning FALSE stops at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Null when no window of that process has the title yet.
    return search.found;
}

// velpe.exe as the user starts it, in a folder of its own with smoke.bmp.
class EditorProgramTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder.File("smoke.bmp"), EncodeBmp(16, 16, Solid({255, 255, 255}), 24));
        // The build names the program by its path on the build machine; the
        // Windows side sees that file system as drive Z:.
        std::string program = VELPE_BINARY;
        // "/build/velpe.exe" becomes "Z:/build/velpe.exe" here, and "Z:\build\velpe.exe" after the
        // slashes are replaced.
        if (!program.empty() && program[0] == '/') program = "Z:" + program;
        std::replace(program.begin(), program.end(), '/', '\\');
        // Quoted so that a path with spaces stays one argument.
        std::string command = "\"" + program + "\"";
        // The program keeps its recent files under APPDATA: here the
        // folder of this test, not the prefix user's.
        const std::string settings = folder.Path().string();
        char previous[1024] = {};
        // Keeps the current APPDATA so it can be put back after the child has started.
        const DWORD kept = GetEnvironmentVariableA("APPDATA", previous, sizeof previous);
        // Set in this process right before CreateProcessA, so the child inherits it through the
        // null environment argument.
        SetEnvironmentVariableA("APPDATA", settings.c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        const std::string directory = folder.Path().string();
        // The command string is passed through data() because CreateProcessA needs a writable
        // command line.
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                                   &startup, &process))
            << program;
        // Put back only when a value existed and fit in the buffer; otherwise the variable is
        // removed.
        SetEnvironmentVariableA("APPDATA", kept > 0 && kept < sizeof previous ? previous : nullptr);
        // The main window's title alone is not enough, so the search is limited to this child
        // process; it gets up to 20 seconds.
        ASSERT_TRUE(PumpUntil([this] { return (main = MainWindowOf(process.dwProcessId)) != nullptr; }, 20000));
        ASSERT_TRUE(PumpUntil(
            [this] { return (engine = GetWindow(GetDlgItem(main, velpe::ControlPreview), GW_CHILD)) != nullptr; }, 20000));
    }

    void TearDown() override {
        if (process.hProcess) {
            // A process still running is ended with code 99, so no program outlives its test.
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
            // Both handles from CreateProcessA are closed, whether or not the process had to be
            // ended.
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }

    // The exit status once the process ended, or -1.
    int WaitForExit() {
        // Pumping while waiting keeps this thread's windows served; -1 means no end within 20
        // seconds.
        if (!PumpUntil([this] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 20000)) return -1;
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        return int(status);
    }

    // The program's folder, its working directory and its APPDATA.
    ScratchDir folder;
    // Zeroed, so TearDown can tell whether a process was started.
    PROCESS_INFORMATION process{};
    HWND main = nullptr;
    HWND engine = nullptr;
};

TEST_F(EditorProgramTest, ExitCommandEndsTheProcessWithZero) {
    // Let the preview run for a while first.
    Pump(1000);
    // Posted rather than sent, so the test does not block on the other process while it shuts
    // down.
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(velpe::CommandExit, 0), 0);
    // Exit ends the process with code 0 and takes both windows with it.
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_FALSE(IsWindow(engine));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(EditorProgramTest, CloseBoxEndsTheProcessWithZero) {
    Pump(1000);
    // The close box must end the program the same way as the Exit command.
    SendCloseRequest(WindowHandle(main));
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_FALSE(IsWindow(engine));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(EditorProgramTest, RightButtonDragInThePreviewEndsWithoutHangingEitherThread) {
    // The engine window belongs to the preview thread, its parent to the GUI
    // thread: input on it must not stall either of them.
    Pump(500);
    SetForegroundWindow(main);
    // The pointer is placed in the preview control's coordinates before the right button goes
    // down.
    MovePointer(WindowHandle(GetDlgItem(main, velpe::ControlPreview)), 100, 100);
    PressButton(3);
    MovePointer(WindowHandle(GetDlgItem(main, velpe::ControlPreview)), 300, 200);
    Pump(500);
    ReleaseButton(3);
    // The GUI thread still answers, and the preview still runs.
    DWORD_PTR answer = 0;
    // WM_NULL does nothing. A non-zero return within 5 seconds shows that the GUI thread still
    // serves its queue.
    EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    // The engine window still exists, so the preview survived the drag.
    EXPECT_TRUE(IsWindow(engine));
    SendCloseRequest(WindowHandle(main));
    // The program still closes normally with code 0 after the drag.
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_FALSE(IsWindow(engine));
}

}  // namespace
}  // namespace velmor::test

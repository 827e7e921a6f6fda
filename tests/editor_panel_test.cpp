// The editor's main window and property panel on Qt's offscreen platform:
// the fixed layout, the commands, and each control's way to the emitter
// (queued setter calls, applied to a real emitter as the preview would).
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "identifiers.h"
#include "main_window.h"
#include "property_panel.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "thumbnail.h"
#include "toolbar_icons.h"

namespace velmor::test {
namespace {

using velpe::EmitterCall;
using Setter = velpe::EmitterCall::Setter;

// Each test builds a fresh main window over the scripted dialogs and shows it, so the tests can
// read real geometry and visibility. Setter calls the controls queue on the window's link are
// carried out on the emitter field by ApplyQueued, as the preview would. Members are built in the
// order they are declared, so the dialogs exist before the window that holds a pointer to them and
// are destroyed after it.
class EditorPanelTest : public testing::Test {
protected:
    // Runs once, before the suite's first test, so every window the tests build has an application
    // on the offscreen platform.
    static void SetUpTestSuite() { EditorApplication("offscreen"); }

    void SetUp() override {
        // Every file, yes/no and message question the window asks goes to the scripted answers and
        // is recorded in dialogs.calls, which the tests then count and inspect.
        window = std::make_unique<velpe::MainWindow>(&dialogs);
        // AboutAndExit asserts that the window is visible before Exit, so the window has to be
        // shown here.
        window->show();
        panel = window->Panel();
        // What the window queued while it was built is not under test.
        window->Link().TakeCalls();
    }

    // Looks up a panel control by its numeric id and casts it with qobject_cast. A missing id or a
    // widget of another class gives nullptr; EXPECT is used because a fatal ASSERT cannot be used
    // in a function that returns a value.
    template <typename T>
    T* Control(int id) {
        auto* control = qobject_cast<T*>(panel->Control(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<velpe::MainWindow> window;
    velpe::PropertyPanel* panel = nullptr;
    // Real emitter state that queued calls are applied to; tests that set position on it directly
    // show which values a command leaves alone.
    LinkedEmitter emitter;
};

// ---- conversions -------------------------------------------------------------

TEST(EditorPanelValues, ColourSliderRoundTripsEveryPosition) {
    // Walks all 256 slider positions: each gives k/255, and SliderFromColour must give the same
    // position back, e.g. 128 → about 0.50196 → 128.
    for (int k = 0; k <= 255; ++k) {
        const float component = velpe::ColourComponent(k);
        EXPECT_FLOAT_EQ(component, float(k / 255.0));
        EXPECT_EQ(velpe::SliderFromColour(component), k);
    }
}

// Zoom and speed count in tenths (15 → 1.5, 7 → 0.7). Gravity puts 10 at the middle and each step
// is 0.01, so 0 → -0.10, 13 → 0.03 and 20 → 0.10. Each case is checked in both directions and
// against the two-decimal zoom text.
TEST(EditorPanelValues, ScaledControlsConvertBothWays) {
    struct Case {
        int zoom, speed, gravity;
        float zoomValue, speedValue, gravityValue;
        const char* zoomText;
    };
    const Case cases[] = {
        {0, 0, 0, 0.0f, 0.0f, -0.10f, "0.00"},
        {10, 10, 10, 1.0f, 1.0f, 0.0f, "1.00"},
        {50, 30, 20, 5.0f, 3.0f, 0.10f, "5.00"},
        {15, 7, 13, 1.5f, 0.7f, 0.03f, "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoomText);
        EXPECT_FLOAT_EQ(velpe::ZoomFromPanel(c.zoom), c.zoomValue);
        EXPECT_FLOAT_EQ(velpe::SpeedFromPanel(c.speed), c.speedValue);
        EXPECT_FLOAT_EQ(velpe::GravityFromPanel(c.gravity), c.gravityValue);
        EXPECT_EQ(velpe::ZoomText(c.zoom), c.zoomText);
        EXPECT_EQ(velpe::ZoomToPanel(c.zoomValue), c.zoom);
        EXPECT_EQ(velpe::SpeedToPanel(c.speedValue), c.speed);
        EXPECT_EQ(velpe::GravityToPanel(c.gravityValue), c.gravity);
    }
}

TEST(EditorPanelValues, TextFieldsParseLikeTheirControls) {
    // Emit time reads digits: empty text gives 0, and a number too large for int32 stops at its
    // maximum rather than wrapping around.
    EXPECT_EQ(velpe::EmitTimeFromText("20"), 20);
    EXPECT_EQ(velpe::EmitTimeFromText(""), 0);
    EXPECT_EQ(velpe::EmitTimeFromText("99999999999"), std::numeric_limits<int32_t>::max());
    // Life tolerates surrounding spaces and a minus sign; text that is not a number, and empty
    // text, give 0. LifeText always shows two decimals.
    EXPECT_FLOAT_EQ(velpe::LifeFromText("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(velpe::LifeFromText(" 2"), 2.0f);
    EXPECT_FLOAT_EQ(velpe::LifeFromText("-0.25"), -0.25f);
    EXPECT_FLOAT_EQ(velpe::LifeFromText("0.75 "), 0.75f);
    EXPECT_FLOAT_EQ(velpe::LifeFromText("abc"), 0.0f);
    EXPECT_FLOAT_EQ(velpe::LifeFromText(""), 0.0f);
    EXPECT_EQ(velpe::LifeText(1.5f), "1.50");
    EXPECT_EQ(velpe::LifeText(1.0f), "1.00");
}

// Every out-of-range field is pulled to the nearest end of its control's range. Zoom 9.0 would be
// 90 tenths, so it is clamped to 50. Gravity 1.0 would be position 110, clamped to 20. A NaN
// colour gives 0, and angle 720 gives 360.
TEST(EditorPanelValues, SettingsOutsideTheControlsRangesAreClamped) {
    velmor::formats::PmfSettings settings;
    settings.red = 2.0f;
    settings.green = -1.0f;
    settings.blue = std::numeric_limits<float>::quiet_NaN();
    settings.zoom = 9.0f;
    settings.gravity = 1.0f;
    settings.speed = -3.0f;
    settings.angle = 720;
    settings.angleRange = -5;
    settings.emitTime = -7;
    // Only the value 1 ticks the additive button, so blend mode -1 gives additive false.
    settings.blendMode = -1;
    const velpe::PanelValues panel = velpe::PanelFromSettings(settings);
    EXPECT_EQ(panel.red, 255);
    EXPECT_EQ(panel.green, 0);
    EXPECT_EQ(panel.blue, 0);
    EXPECT_EQ(panel.zoom, 50);
    EXPECT_EQ(panel.gravity, 20);
    EXPECT_EQ(panel.speed, 0);
    EXPECT_EQ(panel.angle, 360);
    EXPECT_EQ(panel.angleRange, 0);
    EXPECT_EQ(panel.emitTimeText, "0");
    EXPECT_FALSE(panel.additive);
}

// ---- the window and its controls --------------------------------------------

TEST_F(EditorPanelTest, MainWindowIsFixedWithCloseBoxOnly) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral(".:Velmor Tools:. Particle Editor"));
    // Size, minimum and maximum are all the same 830 by 587, so the window cannot be resized.
    EXPECT_EQ(window->size(), QSize(830, 587));
    EXPECT_EQ(window->minimumSize(), QSize(830, 587));
    EXPECT_EQ(window->maximumSize(), QSize(830, 587));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->StatusBar()->currentMessage().isEmpty());
}

// The menu bar sits at the top, with the toolbar right under it, and BarHeight is where the
// content starts. The status bar's last row is 586. The panel is 215 wide at x 0; the preview
// starts 10 pixels to its right at 225, and its width of 605 reaches the right edge at 830. Both
// fill the height between the bars and the status bar.
TEST_F(EditorPanelTest, LayoutPassPutsPanelAndPreviewBelowTheBars) {
    const int bars = window->BarHeight();
    const int status = window->StatusBar()->height();
    ASSERT_GT(bars, 0);
    EXPECT_EQ(window->MenuBar()->geometry().top(), 0);
    EXPECT_EQ(window->ToolBar()->geometry().top(), window->MenuBar()->height());
    EXPECT_EQ(window->StatusBar()->geometry().bottom(), 587 - 1);
    EXPECT_EQ(panel->geometry(), QRect(0, bars, 215, 587 - bars - status));
    EXPECT_EQ(window->PreviewContainer()->geometry(), QRect(225, bars, 605, 587 - bars - status));
    // The preview container carries its control id as a Qt property, just as the panel controls
    // do.
    EXPECT_EQ(window->PreviewContainer()->property(velpe::ControlIdProperty).toInt(), velpe::ControlPreview);
    // The engine's host window lies inside the container's thin border.
    EXPECT_TRUE(window->PreviewHost()->testAttribute(Qt::WA_NativeWindow));
    // contentsRect excludes the container's frame, so the host fills only the inside.
    EXPECT_EQ(window->PreviewHost()->geometry(), window->PreviewContainer()->contentsRect());
}

TEST_F(EditorPanelTest, ControlsSitAtTheirPlacesOnTheirPages) {
    struct Place {
        int id;
        const char* page;
        const char* className;
        QRect geometry;
        const char* text;
    };
    // Each row gives the id, the objectName of the tab page it sits on, its class, its geometry
    // relative to that page and its caption. A null caption skips the text check, while an empty
    // one requires an empty caption, as with the untitled group boxes and the image label.
    const Place places[] = {
        {1, "materialPage", "QGroupBox", {8, 18, 195, 150}, "Image"},
        {2, "materialPage", "QLabel", {58, 38, 16, 16}, ""},
        {3, "materialPage", "QPushButton", {18, 138, 175, 20}, "Load"},
        {4, "materialPage", "QGroupBox", {8, 178, 195, 270}, "Properties"},
        {5, "materialPage", "QLabel", {18, 207, 65, 15}, "Blend mode:"},
        {6, "materialPage", "QRadioButton", {98, 208, 95, 15}, "Blend mode 0"},
        {7, "materialPage", "QRadioButton", {98, 233, 95, 15}, "Blend mode 1"},
        {8, "materialPage", "QLabel", {18, 268, 70, 15}, "Zoom:"},
        {9, "materialPage", "QSpinBox", {98, 266, 95, 20}, nullptr},
        {10, "materialPage", "QLabel", {18, 303, 75, 15}, "Color:"},
        {11, "materialPage", "QLabel", {28, 373, 35, 20}, "Green:"},
        {12, "materialPage", "QSlider", {68, 373, 130, 20}, nullptr},
        {13, "materialPage", "QLabel", {28, 333, 30, 20}, "Red:"},
        {14, "materialPage", "QSlider", {68, 333, 130, 20}, nullptr},
        {15, "materialPage", "QSlider", {68, 413, 130, 20}, nullptr},
        {16, "materialPage", "QLabel", {28, 413, 30, 20}, "Blue:"},
        {17, "propertiesPage", "QLabel", {18, 25, 60, 15}, "Angle:"},
        {18, "propertiesPage", "QSpinBox", {83, 23, 110, 20}, nullptr},
        {19, "propertiesPage", "QLabel", {18, 55, 65, 15}, "Angle range:"},
        {20, "propertiesPage", "QSpinBox", {83, 53, 110, 20}, nullptr},
        {21, "propertiesPage", "QLabel", {18, 86, 40, 15}, "Speed:"},
        {22, "propertiesPage", "QSlider", {78, 83, 120, 20}, nullptr},
        {23, "propertiesPage", "QLabel", {18, 180, 70, 15}, "Emit time (ms):"},
        {24, "propertiesPage", "QLineEdit", {93, 178, 100, 20}, nullptr},
        {25, "propertiesPage", "QLabel", {18, 210, 60, 15}, "Life value:"},
        {26, "propertiesPage", "QLineEdit", {93, 208, 100, 20}, nullptr},
        {27, "propertiesPage", "QLabel", {18, 115, 45, 15}, "Gravity:"},
        {28, "propertiesPage", "QSlider", {78, 113, 120, 20}, nullptr},
        {29, "propertiesPage", "QGroupBox", {8, 8, 195, 140}, ""},
        {30, "propertiesPage", "QGroupBox", {8, 158, 195, 80}, ""},
    };
    ASSERT_EQ(panel->count(), 2);
    EXPECT_EQ(panel->tabText(0), QStringLiteral("Material"));
    EXPECT_EQ(panel->tabText(1), QStringLiteral("Properties"));
    EXPECT_EQ(panel->currentIndex(), 0);
    for (const Place& place : places) {
        SCOPED_TRACE(place.id);
        QWidget* control = panel->Control(place.id);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), place.className);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(place.page));
        EXPECT_EQ(control->geometry(), place.geometry);
        // QPushButton and QRadioButton both derive from QAbstractButton, so one cast reads both
        // kinds of caption.
        if (!place.text) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control)) text = label->text();
        if (auto* group = qobject_cast<QGroupBox*>(control)) text = group->title();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) text = button->text();
        EXPECT_EQ(text, QString::fromLatin1(place.text));
    }
}

TEST_F(EditorPanelTest, ControlsStartWithTheirRangesAndValues) {
    struct Range {
        int id, minimum, maximum, value;
        const char* text;  // spin boxes
    };
    // The colour sliders start at 255 (white). Zoom starts at 10 tenths, shown as "1.00". Speed
    // starts at 10 of 30, and gravity at 10 of 20, which is its no-gravity middle. Only the spin
    // boxes have a text to check.
    const Range ranges[] = {
        {9, 0, 50, 10, "1.00"},  {12, 0, 255, 255, nullptr}, {14, 0, 255, 255, nullptr},
        {15, 0, 255, 255, nullptr}, {18, 0, 360, 0, "0"},    {20, 0, 360, 360, "360"},
        {22, 0, 30, 10, nullptr},  {28, 0, 20, 10, nullptr},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.id);
        QWidget* control = panel->Control(range.id);
        if (auto* slider = qobject_cast<QSlider*>(control)) {
            EXPECT_EQ(slider->minimum(), range.minimum);
            EXPECT_EQ(slider->maximum(), range.maximum);
            EXPECT_EQ(slider->value(), range.value);
        } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            EXPECT_EQ(spin->minimum(), range.minimum);
            EXPECT_EQ(spin->maximum(), range.maximum);
            EXPECT_EQ(spin->value(), range.value);
            EXPECT_EQ(spin->text(), QString::fromLatin1(range.text));
        } else {
            ADD_FAILURE() << "not a slider or spin box";
        }
    }
    EXPECT_FALSE(Control<QRadioButton>(velpe::ControlBlendMode0)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(velpe::ControlBlendMode1)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(velpe::ControlEmitTime)->text(), QStringLiteral("20"));
    EXPECT_EQ(Control<QLineEdit>(velpe::ControlLife)->text(), QStringLiteral("1.0"));
    // The start values of the controls must equal a default-built PanelValues, so New can reset
    // the panel by showing that value.
    EXPECT_EQ(panel->Values(), velpe::PanelValues{});
}

TEST_F(EditorPanelTest, MenuAndToolbarCarryTheCommands) {
    // Skips hidden actions, shows separators as "-", and pairs each item with its command id
    // property, or -1 when it has none.
    auto describe = [](const QList<QAction*>& actions) {
        std::vector<std::pair<std::string, int>> items;
        for (QAction* action : actions) {
            if (!action->isVisible()) continue;
            const QVariant id = action->property(velpe::CommandIdProperty);
            items.emplace_back(action->isSeparator() ? "-" : action->text().toStdString(),
                               id.isValid() ? id.toInt() : -1);
        }
        return items;
    };
    const QList<QAction*> menus = window->MenuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("Help"));
    using Items = std::vector<std::pair<std::string, int>>;
    // Command ids: New 0, Open 1, Save 2, Save as 3, Exit 4, About 5, Undo 6, Redo 7. The toolbar
    // carries neither Save as nor Exit.
    EXPECT_EQ(describe(menus[0]->menu()->actions()),
              (Items{{"New", 0}, {"-", -1}, {"Open...", 1}, {"-", -1}, {"Save...", 2}, {"Save as...", 3},
                     {"-", -1}, {"Exit", 4}}));
    EXPECT_EQ(describe(menus[1]->menu()->actions()), (Items{{"Undo", 6}, {"Redo", 7}}));
    EXPECT_EQ(describe(menus[2]->menu()->actions()), (Items{{"About...", 5}}));
    EXPECT_EQ(describe(window->ToolBar()->actions()),
              (Items{{"New", 0}, {"Open...", 1}, {"Save...", 2}, {"-", -1}, {"About...", 5}}));
    EXPECT_EQ(window->ToolBar()->iconSize(), QSize(16, 16));

    // The menu shows each shortcut beside its item.
    const std::pair<int, const char*> shortcuts[] = {
        {velpe::CommandNew, "Ctrl+N"},  {velpe::CommandOpen, "Ctrl+O"}, {velpe::CommandSave, "Ctrl+S"},
        {velpe::CommandSaveAs, "Ctrl+Shift+S"}, {velpe::CommandUndo, "Ctrl+Z"}, {velpe::CommandRedo, "Ctrl+Y"},
        {velpe::CommandExit, ""}, {velpe::CommandAbout, ""},
    };
    for (const auto& [id, keys] : shortcuts) {
        SCOPED_TRACE(id);
        QAction* item = window->CommandAction(id);
        ASSERT_NE(item, nullptr);
        // PortableText gives the same text on every platform, so "Ctrl+S" is what is compared even
        // where the key is shown differently. An empty string means the item has no shortcut.
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(keys));
    }
    // Redo also answers Ctrl+Shift+Z as its second shortcut. value(1) returns an empty sequence if
    // there is none, so a missing one fails the check instead of reading past the list.
    EXPECT_EQ(window->CommandAction(velpe::CommandRedo)->shortcuts().value(1),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

TEST(EditorToolbarIcons, AreSixteenSquareWithTransparentSurroundings) {
    const velpe::ToolbarIcon icons[] = {velpe::ToolbarIcon::NewPage, velpe::ToolbarIcon::OpenFolder,
                                        velpe::ToolbarIcon::SaveDiskette, velpe::ToolbarIcon::AboutInformation};
    std::vector<QImage> drawn;
    for (auto icon : icons) {
        const QImage image = velpe::DrawToolbarIcon(icon);
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_TRUE(image.hasAlphaChannel());
        // Counts fully opaque and fully clear pixels. Each icon needs more than 40 of its 256
        // pixels solid and at least one transparent, and each must differ from every icon drawn
        // before it.
        int opaque = 0, clear = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                opaque += alpha == 255;
                clear += alpha == 0;
            }
        EXPECT_GT(opaque, 40);
        EXPECT_GT(clear, 0);
        for (const QImage& other : drawn) EXPECT_NE(image, other);
        drawn.push_back(image);
    }
    // The information sign is blue at its rim.
    const QRgb rim = drawn[3].pixel(8, 14);
    EXPECT_GT(qBlue(rim), qRed(rim) + 60);
}

// ---- control events reach the emitter ---------------------------------------

TEST_F(EditorPanelTest, ColourSlidersChangeTheEmitterColourAtOnce) {
    // Setting the emitter to white first means only the red change can show. The red slider starts
    // at 255, so one Left key gives 254.
    emitter->methods->SetColor(emitter.get(), 1.0f, 1.0f, 1.0f);
    QTest::keyClick(Control<QSlider>(velpe::ControlRed), Qt::Key_Left);
    auto calls = emitter.ApplyQueued(window->Link());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(emitter->red, 254 / 255.0f);
    EXPECT_FLOAT_EQ(emitter->green, 1.0f);
    EXPECT_FLOAT_EQ(emitter->blue, 1.0f);

    // Each slider sends all three components.
    Control<QSlider>(velpe::ControlGreen)->setValue(0);
    Control<QSlider>(velpe::ControlBlue)->setValue(128);
    calls = emitter.ApplyQueued(window->Link());
    // The green change queues Color(254/255, 0, 1). The blue change queues a second Color carrying
    // all three current values, so the emitter ends with the blue at 128/255.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], EmitterCall::Color(254 / 255.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(emitter->red, 254 / 255.0f);
    EXPECT_FLOAT_EQ(emitter->green, 0.0f);
    EXPECT_FLOAT_EQ(emitter->blue, 128 / 255.0f);
}

TEST_F(EditorPanelTest, ZoomSpinBoxShowsTenthsWithTwoDecimals) {
    auto* zoom = Control<QSpinBox>(velpe::ControlZoom);
    // The spin box holds tenths: 0 shows "0.00" and gives zoom 0, and 50 shows "5.00" and gives
    // 5.0.
    zoom->setValue(0);
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->zoom, 0.0f);
    EXPECT_EQ(zoom->text(), QStringLiteral("0.00"));
    zoom->setValue(50);
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->zoom, 5.0f);
    EXPECT_EQ(zoom->text(), QStringLiteral("5.00"));
    // Typed text counts in the same tenths; the step is one tenth.
    zoom->selectAll();
    // The typed "2.5" is read as 25 tenths. Up adds one step, giving 26, which shows "2.60" and
    // reaches the emitter as 2.6.
    QTest::keyClicks(zoom, "2.5");
    EXPECT_EQ(zoom->value(), 25);
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(zoom->value(), 26);
    EXPECT_EQ(zoom->text(), QStringLiteral("2.60"));
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->zoom, 2.6f);
}

TEST_F(EditorPanelTest, GravitySliderMiddleMeansNoGravity) {
    auto* gravity = Control<QSlider>(velpe::ControlGravity);
    // The middle comes last because the slider starts at 10. Qt signals only a change of value, so
    // setting 10 first would queue nothing.
    const std::pair<int, float> cases[] = {{0, -0.10f}, {20, 0.10f}, {10, 0.0f}};
    for (const auto& [position, expected] : cases) {
        gravity->setValue(position);
        emitter.ApplyQueued(window->Link());
        EXPECT_FLOAT_EQ(emitter->gravity, expected) << position;
    }
}

TEST_F(EditorPanelTest, EveryOtherControlCallsItsSetter) {
    QTest::mouseClick(Control<QRadioButton>(velpe::ControlBlendMode0), Qt::LeftButton);
    Control<QSpinBox>(velpe::ControlAngle)->setValue(90);
    Control<QSpinBox>(velpe::ControlAngleRange)->setValue(45);
    Control<QSlider>(velpe::ControlSpeed)->setValue(25);
    auto* emitTime = Control<QLineEdit>(velpe::ControlEmitTime);
    emitTime->clear();
    // The field accepts digits only: the typed x is dropped and the text becomes "15".
    QTest::keyClicks(emitTime, "1x5");  // digits only
    auto* life = Control<QLineEdit>(velpe::ControlLife);
    life->clear();
    QTest::keyClicks(life, "1.5");
    emitter.ApplyQueued(window->Link());
    EXPECT_EQ(emitter->blendMode, 0);
    EXPECT_EQ(emitter->angle, 90);
    EXPECT_EQ(emitter->angleRange, 45);
    // Speed position 25 is 25 tenths, so 2.5.
    EXPECT_FLOAT_EQ(emitter->speed, 2.5f);
    EXPECT_EQ(emitTime->text(), QStringLiteral("15"));
    EXPECT_EQ(emitter->emitTime, 15);
    EXPECT_FLOAT_EQ(emitter->life, 1.5f);

    // Text that is no number gives a life of 0.
    life->setText(QStringLiteral("abc"));
    emitter.ApplyQueued(window->Link());
    EXPECT_FLOAT_EQ(emitter->life, 0.0f);
    QTest::mouseClick(Control<QRadioButton>(velpe::ControlBlendMode1), Qt::LeftButton);
    emitter.ApplyQueued(window->Link());
    EXPECT_EQ(emitter->blendMode, 1);
    // The preview's reloads read the panel from what the GUI published.
    EXPECT_EQ(window->Link().Panel(), panel->Values());
}

TEST_F(EditorPanelTest, NewResetsThePanelButKeepsTextureAndPosition) {
    QTest::mouseClick(Control<QRadioButton>(velpe::ControlBlendMode0), Qt::LeftButton);
    Control<QSlider>(velpe::ControlRed)->setValue(10);
    Control<QSpinBox>(velpe::ControlZoom)->setValue(33);
    Control<QSlider>(velpe::ControlGravity)->setValue(3);
    Control<QLineEdit>(velpe::ControlLife)->setText(QStringLiteral("2.5"));
    // The position is set on the emitter directly and not through the link, so its surviving New
    // shows that New sends no position call.
    emitter->methods->SetPositionX(emitter.get(), 70);
    emitter->methods->SetPositionY(emitter.get(), 80);
    emitter.ApplyQueued(window->Link());
    ASSERT_EQ(emitter->blendMode, 0);
    const std::string texture = window->Session().TexturePath();

    // New must reset every control to its start value and queue each setter once, in a fixed
    // order. It leaves the texture, the position and the reload alone and clears the current file.
    window->RunCommand(velpe::CommandNew);

    EXPECT_TRUE(Control<QRadioButton>(velpe::ControlBlendMode1)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(velpe::ControlBlendMode0)->isChecked());
    EXPECT_EQ(panel->Values(), velpe::PanelValues{});
    EXPECT_EQ(Control<QSpinBox>(velpe::ControlZoom)->text(), QStringLiteral("1.00"));
    const auto calls = emitter.ApplyQueued(window->Link());
    std::vector<Setter> order;
    for (const auto& call : calls) order.push_back(call.setter);
    // The order checked is: colour, blend mode, zoom, angle, angle range, speed, emit time, life
    // and gravity last.
    EXPECT_EQ(order, (std::vector<Setter>{Setter::Color, Setter::BlendMode, Setter::Zoom, Setter::Angle,
                                           Setter::AngleRange, Setter::Speed, Setter::EmitTime, Setter::Life,
                                           Setter::Gravity}));
    EXPECT_EQ(emitter->blendMode, 1);
    EXPECT_FLOAT_EQ(emitter->red, 1.0f);
    EXPECT_FLOAT_EQ(emitter->zoom, 1.0f);
    EXPECT_FLOAT_EQ(emitter->gravity, 0.0f);
    EXPECT_FLOAT_EQ(emitter->life, 1.0f);
    EXPECT_EQ(emitter->emitTime, 20);
    EXPECT_EQ(emitter->angleRange, 360);
    // Texture and position stay: no reload, no position call.
    EXPECT_FLOAT_EQ(emitter->x, 70.0f);
    EXPECT_FLOAT_EQ(emitter->y, 80.0f);
    EXPECT_EQ(window->Session().TexturePath(), texture);
    EXPECT_FALSE(window->Link().TakeReload().has_value());
    EXPECT_TRUE(window->Session().CurrentFile().empty());
}

// ---- texture: "Load" and the thumbnail ---------------------------------------

TEST_F(EditorPanelTest, LoadAsksForATextureAndHandsItToThePreview) {
    // An empty answer counts as a cancel. The dialog offers "smoke.bmp", the starting texture
    // path, with only the All Files filter.
    dialogs.fileAnswers = {""};
    QTest::mouseClick(Control<QPushButton>(velpe::ControlLoad), Qt::LeftButton);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, "Load texture...");
    EXPECT_EQ(dialogs.calls[0].defaultName, "smoke.bmp");
    EXPECT_EQ(dialogs.calls[0].filters, std::vector<std::string>{"All Files (*)"});
    // Cancelled: nothing changes.
    EXPECT_FALSE(window->Link().TakeReload().has_value());
    EXPECT_EQ(window->Session().TexturePath(), "smoke.bmp");

    dialogs.fileAnswers = {"fire.png"};
    QTest::mouseClick(Control<QPushButton>(velpe::ControlLoad), Qt::LeftButton);
    const auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    EXPECT_EQ(reload->texturePath, "fire.png");
    // A texture picked by the user is the user's own file, so the preview must not delete it,
    // unlike the private copies Open makes.
    EXPECT_FALSE(reload->deleteAfterLoad);
    EXPECT_EQ(window->Session().TexturePath(), "fire.png");
}

TEST_F(EditorPanelTest, ThumbnailShowsAtNaturalSizeCentredInTheImageGroup) {
    auto* box = Control<QLabel>(velpe::ControlImageBox);
    // Each box is centred on the point (105, 83) with its natural size. For 20 by 10: 105 - 10 =
    // 95 and 83 - 5 = 78. For 7 by 5, the halves round down to 3 and 2, giving 102 and 81.
    const std::pair<QSize, QRect> cases[] = {
        {{20, 10}, {95, 78, 20, 10}},
        {{7, 5}, {102, 81, 7, 5}},
        {{64, 64}, {73, 51, 64, 64}},
    };
    for (const auto& [size, geometry] : cases) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        panel->ShowThumbnail(image);
        EXPECT_EQ(box->geometry(), geometry);
        EXPECT_EQ(box->pixmap().size(), size);
    }
    // An image that could not be decoded leaves the box as it was.
    panel->ShowThumbnail(QImage());
    EXPECT_EQ(box->geometry(), QRect(73, 51, 64, 64));
}

TEST(EditorThumbnail, DecodesUprightWithItsColours) {
    const ImagePixel bottomLeft{200, 30, 10}, bottomRight{20, 210, 40}, topLeft{50, 60, 220}, topRight{240, 230, 70};
    const PixelSource picture = Quadrants(6, 4, bottomLeft, bottomRight, topLeft, topRight);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each format comes with its own row order: BMP, PNG, and TGA with a top-left origin. Checking
    // the four corners shows that the decoder yields the same upright picture for all three.
    const Case cases[] = {{"thumb.bmp", EncodeBmp(6, 4, picture, 24)},
                          {"thumb.png", EncodePng(6, 4, picture, PngKind::Rgba)},
                          {"thumb.tga", EncodeTga(6, 4, picture, 24, TgaOrigin::TopLeft)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureFile file(c.name, c.bytes);
        const QImage image = velpe::DecodeThumbnail(file.Path());
        ASSERT_EQ(image.size(), QSize(6, 4));
        // QImage row 0 is the top of the picture.
        EXPECT_EQ(image.pixel(0, 0), qRgb(topLeft.r, topLeft.g, topLeft.b));
        EXPECT_EQ(image.pixel(5, 0), qRgb(topRight.r, topRight.g, topRight.b));
        EXPECT_EQ(image.pixel(0, 3), qRgb(bottomLeft.r, bottomLeft.g, bottomLeft.b));
        EXPECT_EQ(image.pixel(5, 3), qRgb(bottomRight.r, bottomRight.g, bottomRight.b));
    }
    // A file that cannot be read gives a null image, which ShowThumbnail leaves unshown.
    EXPECT_TRUE(velpe::DecodeThumbnail(FixturePath("missing.png")).isNull());
}

// ---- commands ---------------------------------------------------------------

TEST_F(EditorPanelTest, AboutAndExit) {
    window->RunCommand(velpe::CommandAbout);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    // About goes to the scripted dialogs as a message. Its text travels in the call's defaultName
    // field, as other messages do.
    EXPECT_EQ(dialogs.calls[0].kind, "message");
    EXPECT_EQ(dialogs.calls[0].title, "About");
    EXPECT_EQ(dialogs.calls[0].defaultName, "Velmor Tools - Particle Editor\nVersion: 1.0");

    ASSERT_TRUE(window->isVisible());
    // Exit leaves the window hidden, and the check is for that visibility only.
    window->RunCommand(velpe::CommandExit);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace velmor::test

// velpe end to end on the test X server: the engine window inside the preview
// container, particles drawn there, the emitter following a right-button drag
// made with XTest (clamped to the preview's edge outside it), and a clean end
// when the window closes, both in-process and as the real program.
#include <QSlider>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "identifiers.h"
#include "main_window.h"
#include "property_panel.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "support/scratch_dir.h"
#include "support/platform/x11/window_tree.h"
#include "support/platform/x11/x_helpers.h"
#include "support/platform/x11/xtest_input.h"
#include "velmor_host.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Puff = 16;  // side of the test's particle image

// A white square puff: every particle is a bright 16 x 16 block.
Bytes PuffBmp() { return EncodeBmp(Puff, Puff, Solid({255, 255, 255}), 24); }

// The bright pixels of a capture: particles on the dark blue background.
struct Bright {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

Bright FindBright(const WindowImage& image, int visibleHeight) {
    Bright bright;
    for (int y = 0; y < std::min(image.height, visibleHeight); ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] < 100 || p[1] < 100) continue;
            ++bright.count;
            bright.left = std::min(bright.left, x);
            bright.right = std::max(bright.right, x);
            bright.top = std::min(bright.top, y);
            bright.bottom = std::max(bright.bottom, y);
        }
    return bright;
}

// Processes the GUI's events until `done` holds or `seconds` pass.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        QTest::qWait(20);
    }
    return done();
}

class EditorPreviewTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        velmor::host::SetInputRequiresActiveWindow(false);
        EditorApplication("xcb");
    }

    void SetUp() override {
        ASSERT_TRUE(HasXTest());
        WriteFile(run.File("smoke.bmp"), PuffBmp());
        previous = fs::current_path();
        fs::current_path(run.Path());
    }

    void TearDown() override {
        ReleaseAll();
        window.reset();
        fs::current_path(previous);
    }

    // The host window's pixels, as far as the host shows them.
    Bright Particles() {
        WindowImage image;
        if (!CaptureWindow(engineWindow, image)) return {};
        return FindBright(image, window->PreviewHost()->height());
    }

    // Waits until the particles gather around the emitter position (x, y),
    // in engine units from the preview's bottom-left corner. The engine
    // window is 20 pixels taller than the host, whose height is the logical
    // screen's: the picture is stretched by (h + 20) / h and its bottom 20
    // rows lie below the host's edge.
    bool EmitterSettlesAt(int x, int y, Bright& seen) {
        const int h = window->PreviewHost()->height();
        const int centreX = x + Puff / 2;
        const int centreRow = int(std::lround((h + 20) - (y + Puff / 2.0) * (h + 20) / h));
        return WaitFor(
            [&] {
                seen = Particles();
                return seen.count > 0 && std::abs(seen.CentreX() - centreX) <= 4 &&
                       std::abs(seen.CentreY() - centreRow) <= 4;
            },
            4.0);
    }

    ScratchDir run;
    fs::path previous;
    ScriptedDialogs dialogs;
    std::unique_ptr<velpe::MainWindow> window;
    unsigned long engineWindow = 0;
};

TEST_F(EditorPreviewTest, PreviewDrawsInsideTheContainerAndFollowsTheRightButton) {
    window = std::make_unique<velpe::MainWindow>(&dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartPreview();
    const auto host = static_cast<unsigned long>(window->PreviewHost()->winId());
    const int hostWidth = window->PreviewHost()->width();
    const int hostHeight = window->PreviewHost()->height();

    // The engine window is a direct child of the container's host window, at
    // its top-left corner, as wide and 20 pixels taller.
    ASSERT_TRUE(WaitFor([&] { return (engineWindow = FindDescendantByClass(host, "OpenGL")) != 0; }, 5.0));
    EXPECT_EQ(ChildWindows(host), std::vector<unsigned long>{engineWindow});
    int x = -1, y = -1, width = 0, height = 0;
    ASSERT_TRUE(WaitFor([&] { return PositionInParent(engineWindow, x, y, width, height) && height == hostHeight + 20; }, 3.0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, hostWidth);

    // Particles appear. With no speed and a short life each one stays where
    // it was born, so the cloud marks the emitter's position.
    Bright seen;
    ASSERT_TRUE(WaitFor([&] { return (seen = Particles()).count > 0; }, 5.0));
    qobject_cast<QSlider*>(window->Panel()->Control(velpe::ControlSpeed))->setValue(0);
    qobject_cast<QLineEdit*>(window->Panel()->Control(velpe::ControlLife))->setText(QStringLiteral("0.2"));
    // The start-up position.
    EXPECT_TRUE(EmitterSettlesAt(50, 50, seen))
        << seen.count << " bright pixels around " << seen.CentreX() << ", " << seen.CentreY();

    // Right-button drag inside the preview.
    MovePointer(host, 300, 200);
    PressButton(3);
    MovePointer(host, 420, 160);
    EXPECT_TRUE(EmitterSettlesAt(420, hostHeight - 160, seen))
        << seen.count << " bright pixels around " << seen.CentreX() << ", " << seen.CentreY();
    EXPECT_LE(seen.right - seen.left, 2 * Puff) << "one place, not a trail";

    // Outside the preview the position is clamped to its left edge.
    MovePointer(host, -150, 250);
    EXPECT_TRUE(EmitterSettlesAt(0, hostHeight - 250, seen))
        << seen.count << " bright pixels around " << seen.CentreX() << ", " << seen.CentreY();
    EXPECT_EQ(seen.left, 0);

    // Without the button the emitter stays where it is.
    ReleaseButton(3);
    MovePointer(host, 300, 300);
    QTest::qWait(500);
    seen = Particles();
    EXPECT_GT(seen.count, 0);
    EXPECT_LE(seen.CentreX(), Puff);

    // Closing the window stops the preview first: the engine window goes
    // while the container still exists.
    window->close();
    EXPECT_FALSE(window->PreviewRunning());
    EXPECT_FALSE(WindowExists(engineWindow));
}

// Shortcuts typed on the X server's keyboard (XTest) reach the commands.
TEST_F(EditorPreviewTest, ShortcutKeysFromTheKeyboardReachTheCommands) {
    window = std::make_unique<velpe::MainWindow>(&dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto chord = [](std::initializer_list<const char*> keys) {
        for (const char* key : keys) PressKey(key);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) ReleaseKey(*key);
    };
    chord({"Control_L", "o"});
    ASSERT_TRUE(WaitFor([&] { return dialogs.calls.size() == 1; }, 3.0));
    EXPECT_EQ(dialogs.calls[0].title, "Open...");
    chord({"Control_L", "Shift_L", "s"});
    ASSERT_TRUE(WaitFor([&] { return dialogs.calls.size() == 2; }, 3.0));
    EXPECT_EQ(dialogs.calls[1].title, "Save as...");

    auto* red = qobject_cast<QSlider*>(window->Panel()->Control(velpe::ControlRed));
    red->setValue(40);
    chord({"Control_L", "z"});
    EXPECT_TRUE(WaitFor([&] { return red->value() == 255; }, 3.0));
    chord({"Control_L", "y"});
    EXPECT_TRUE(WaitFor([&] { return red->value() == 40; }, 3.0));
}

// The real program in the run folder: its window shows, the preview starts,
// and the close box ends the process with status 0.
TEST_F(EditorPreviewTest, CloseBoxEndsTheProgramCleanly) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(VELPE_BINARY, VELPE_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    unsigned long top = 0, engine = 0;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end && !engine) {
        if (!top) top = FindWindowByTitle(".:Velmor Tools:. Particle Editor");
        if (top) engine = FindDescendantByClass(top, "OpenGL");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(top, 0u);
    EXPECT_NE(engine, 0u);
    // Let it draw for a moment, then close it as a window manager would.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (top) SendCloseRequest(top);

    int status = 0;
    pid_t done = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "velpe did not end after its close box";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "velpe ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(WindowExists(engine));
}

}  // namespace
}  // namespace velmor::test

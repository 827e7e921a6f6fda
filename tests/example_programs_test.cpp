// The seven example programs, run the way a user runs them: as processes on
// the X server, from a folder holding the generated Data folder (or from an
// empty one). Each test waits for the example's window, looks at what it
// draws through XGetImage, drives it with XTest where the example reacts to
// input, and ends it with a close request, after which the process must exit
// with code 0.
//
// The same checks run on the Windows build under Wine: tests/windows_examples.sh
// sets VELMOR_EXAMPLES_EXE_DIR (the cross build's examples folder, programs
// named <name>.exe) and VELMOR_EXAMPLES_LAUNCHER (the command that starts a
// Windows program, its words separated by spaces), and Wine's X windows are
// looked at and driven as the native ones.
// GoogleTest before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_dir.h"
#include "support/platform/x11/x_helpers.h"
#include "support/platform/x11/xtest_input.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Width = 1024;
constexpr int Height = 768;

// ---- the folder an example runs in ------------------------------------------

// A fresh folder, with a copy of the generated data when `withData`.
class RunFolder {
public:
    explicit RunFolder(bool withData) {
        if (withData) fs::copy(VELMOR_DATA_DIR, scratch_.Path(), fs::copy_options::recursive);
    }
    const fs::path& Path() const { return scratch_.Path(); }

private:
    velmor::test::ScratchDir scratch_;
};

// ---- the X server -----------------------------------------------------------

// Windows come and go while the tests look for one (Wine makes and drops
// helper windows of its own), so a query about a window that has just gone
// fails quietly and returns nothing instead of ending the test program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Display* X() {
    static Display* display = [] {
        XSetErrorHandler(IgnoreXError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

struct Rgb {
    int r, g, b;
};

struct Rect {
    int x0, y0, x1, y1;  // engine coordinates, half-open
};

// A window's content, addressed in engine coordinates (origin bottom-left).
struct Screenshot {
    std::vector<Rgb> pixels;  // rows top first, as the server has them
    bool Valid() const { return pixels.size() == size_t(Width) * Height; }
    Rgb At(int x, int y) const { return pixels[size_t(Height - 1 - y) * Width + x]; }

    template <class Pred>
    int Count(Rect r, Pred pred) const {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    // Centre of the matching pixels outside `skip`; false when none match.
    template <class Pred>
    bool Centroid(Rect r, Pred pred, double& cx, double& cy, Rect skip = {0, 0, 0, 0}) const {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                if (x >= skip.x0 && x < skip.x1 && y >= skip.y0 && y < skip.y1) continue;
                if (!pred(At(x, y))) continue;
                sx += x;
                sy += y;
                ++n;
            }
        }
        if (n == 0) return false;
        cx = sx / n;
        cy = sy / n;
        return true;
    }
    // Bounding box of the matching pixels; false when none match.
    template <class Pred>
    bool Bounds(Rect r, Pred pred, Rect& box) const {
        box = {r.x1, r.y1, r.x0 - 1, r.y0 - 1};
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                if (!pred(At(x, y))) continue;
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
        return box.x1 > box.x0;
    }
    bool SameIn(const Screenshot& other, Rect r) const {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const Rgb a = At(x, y), b = other.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }
    // Whether the same pixels match `pred` here and in `other`.
    template <class Pred>
    bool SameMaskIn(const Screenshot& other, Rect r, Pred pred) const {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (pred(At(x, y)) != pred(other.At(x, y))) return false;
        return true;
    }
    // Strength of the edges inside a picture: the sum of the differences
    // between horizontal neighbours that are larger than rounding noise.
    // Falls when the picture is blurred.
    long Sharpness(Rect r) const {
        long sum = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0 + 1; x < r.x1; ++x) {
                const Rgb a = At(x - 1, y), b = At(x, y);
                const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                if (d > 20) sum += d;
            }
        return sum;
    }
};

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// ---- colour classes ---------------------------------------------------------

bool IsClearRed(Rgb c) { return c.r >= 250 && c.g <= 4 && c.b <= 4; }
bool IsNotRed(Rgb c) { return !IsClearRed(c); }
// A frame of a red-cleared example has reached the window (before the first
// one it reads black).
bool Drawn(const Screenshot& s) { return IsClearRed(s.At(Width - 1, 0)); }
bool IsWhite(Rgb c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; }
bool IsPureWhite(Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }
bool IsBlue(Rgb c) { return c.b >= 150 && c.r <= 60 && c.g <= 60; }
bool IsFire(Rgb c) { return c.r >= 150 && c.r - c.b >= 80; }
bool IsGrey(Rgb c) { return c.r >= 40 && std::abs(c.r - c.g) <= 12 && std::abs(c.g - c.b) <= 12; }
// The player's jacket and helmet: clearly green, unlike the grey floor.
bool IsJacket(Rgb c) { return c.g - c.r >= 12 && c.g - c.b >= 30; }
// Boots, hands and the gun's wood: warm brown, unlike the floor and jacket.
bool IsBrown(Rgb c) { return c.r - c.b >= 40 && c.r > c.g && c.g > c.b; }

// ---- an example process ------------------------------------------------------

// How an example is started: directly, or as a Windows program through the
// launcher the environment names.
struct Launch {
    std::vector<std::string> prefix;  // the launcher's words, empty natively
    std::string dir = VELMOR_EXAMPLES_DIR;
    std::string suffix;
    // Wine starts a program in a second or two; a loaded machine may take more.
    std::chrono::milliseconds windowTimeout = 10s;
};

const Launch& HowToLaunch() {
    static const Launch launch = [] {
        Launch l;
        const char* dir = std::getenv("VELMOR_EXAMPLES_EXE_DIR");
        const char* launcher = std::getenv("VELMOR_EXAMPLES_LAUNCHER");
        if (dir && *dir) {
            l.dir = dir;
            l.suffix = ".exe";
            l.windowTimeout = 60s;
        }
        if (launcher) {
            std::string word;
            for (const char* p = launcher;; ++p) {
                if (*p == ' ' || *p == '\0') {
                    if (!word.empty()) l.prefix.push_back(word);
                    word.clear();
                    if (*p == '\0') break;
                } else {
                    word += *p;
                }
            }
        }
        return l;
    }();
    return launch;
}

class Example {
public:
    Example(const std::string& name, const fs::path& folder) {
        const Launch& launch = HowToLaunch();
        std::vector<std::string> words = launch.prefix;
        words.push_back(launch.dir + "/" + name + "/" + name + launch.suffix);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        windowTimeout_ = launch.windowTimeout;
        pid_ = fork();
        if (pid_ == 0) {
            // Ends with the test, should the test itself crash.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(folder.c_str()) == 0) execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Example() {
        velmor::test::ReleaseAll();
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Example(const Example&) = delete;
    Example& operator=(const Example&) = delete;

    // Waits for a viewable top-level window with this title.
    bool WaitForWindow(const std::string& title) {
        const auto end = Clock::now() + windowTimeout_;
        while (Clock::now() < end && !HasExited()) {
            window_ = FindWindow(title);
            if (window_) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    unsigned long Window() const { return window_; }

    Screenshot Shot() const {
        Screenshot shot;
        XImage* image = XGetImage(X(), window_, 0, 0, Width, Height, AllPlanes, ZPixmap);
        if (!image) return shot;
        const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
        shot.pixels.resize(size_t(Width) * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                shot.pixels[size_t(y) * Width + x] = {int((p & image->red_mask) >> rs),
                                                      int((p & image->green_mask) >> gs),
                                                      int((p & image->blue_mask) >> bs)};
            }
        XDestroyImage(image);
        return shot;
    }
    // Screenshots until `done` holds for one of them or the time is up; the
    // last one taken. The examples' effects build up per frame, and a loaded
    // machine under the software renderer may give only a few frames a
    // second, hence the generous limit (it costs nothing when all is well).
    Screenshot ShotWhen(const std::function<bool(const Screenshot&)>& done, std::chrono::milliseconds timeout = 30s) {
        const auto end = Clock::now() + timeout;
        Screenshot shot = Shot();
        while (!(shot.Valid() && done(shot)) && Clock::now() < end) {
            std::this_thread::sleep_for(30ms);
            shot = Shot();
        }
        return shot;
    }

    // Puts the pointer at engine coordinates (x, y) of the window.
    void MoveMouse(int x, int y) const { velmor::test::MovePointer(window_, x, Height - y); }
    // One left click, then time for the example to see it before the next.
    void Click() const {
        velmor::test::PressButton(1);
        std::this_thread::sleep_for(40ms);
        velmor::test::ReleaseButton(1);
        std::this_thread::sleep_for(120ms);
    }
    // Keyboard and button queries answer only while the window is active.
    void Focus() const {
        XSetInputFocus(X(), window_, RevertToParent, CurrentTime);
        XSync(X(), False);
    }

    // Sends the close request and waits for the exit; the exit code, or -1
    // when the process did not end normally in time.
    int CloseAndWait(std::chrono::milliseconds timeout = 10s) {
        if (window_) velmor::test::SendCloseRequest(window_);
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            if (HasExited()) return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

private:
    bool HasExited() {
        if (exited_) return true;
        if (pid_ <= 0) return true;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        return exited_;
    }

    static unsigned long FindWindow(const std::string& title) {
        ::Window rootReturn, parent, *children = nullptr;
        unsigned int count = 0;
        unsigned long found = 0;
        if (!XQueryTree(X(), DefaultRootWindow(X()), &rootReturn, &parent, &children, &count)) return 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(X(), children[i], &attributes) && attributes.map_state == IsViewable &&
                velmor::test::WindowProperty(children[i], "_NET_WM_NAME") == title) {
                found = children[i];
            }
        }
        if (children) XFree(children);
        return found;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool exited_ = false;
    unsigned long window_ = 0;
    std::chrono::milliseconds windowTimeout_ = 10s;
};

// ---- generated files the checks refer to ---------------------------------------

std::vector<int> ReadAdvances() {
    std::ifstream in(fs::path(VELMOR_DATA_DIR) / "Data" / "font.inf");
    std::vector<int> advances;
    int value = 0;
    while (in >> value) advances.push_back(value);
    return advances;
}

// Alpha of the level picture, bottom row first (as the engine draws it).
struct AlphaMap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t At(int x, int y) const { return alpha[size_t(y) * width + x]; }
};

AlphaMap ReadLevelAlpha() {
    AlphaMap map;
    std::ifstream in(fs::path(VELMOR_DATA_DIR) / "Data" / "lvl.tga", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 32) return map;
    map.width = bytes[12] | bytes[13] << 8;
    map.height = bytes[14] | bytes[15] << 8;
    if (bytes.size() < 18 + size_t(map.width) * map.height * 4) return {};
    const bool topFirst = bytes[17] & 0x20;
    map.alpha.resize(size_t(map.width) * map.height);
    for (int row = 0; row < map.height; ++row) {
        const int y = topFirst ? map.height - 1 - row : row;
        for (int x = 0; x < map.width; ++x)
            map.alpha[size_t(y) * map.width + x] = bytes[18 + (size_t(row) * map.width + x) * 4 + 3];
    }
    return map;
}

// ---- the tests ---------------------------------------------------------------

class ExampleProgramsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!X() || !velmor::test::HasXTest()) GTEST_SKIP() << "no X display with XTest";
    }
};

TEST_F(ExampleProgramsTest, BlurfontDrawsTheTextWithTheAdvancesOfItsDescriptionFile) {
    const std::vector<int> advances = ReadAdvances();
    ASSERT_EQ(advances.size(), 256u);
    RunFolder folder(true);
    Example example("example_blurfont", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - MotionBlur"));
    const Rect textArea{100, 568, Width, 568 + 64};
    const Screenshot shot =
        example.ShotWhen([&](const Screenshot& s) { return Drawn(s) && s.Count(textArea, IsNotRed) > 500; });

    // Everything outside the text line is the red clear colour.
    EXPECT_EQ(shot.Count({0, 0, Width, 568}, IsNotRed), 0);
    EXPECT_EQ(shot.Count({0, 568 + 64, Width, Height}, IsNotRed), 0);
    EXPECT_EQ(shot.Count({0, 568, 100, 568 + 64}, IsNotRed), 0);
    // Each visible character sits at the pen position the advances give, at
    // zoom 2 (outlines may reach a few pixels into the next character).
    const std::string text = "velmor Engine";
    int pen = 100;
    for (char c : text) {
        const int advance = 2 * advances[size_t(uint8_t(c))];
        if (c != ' ') {
            EXPECT_GT(shot.Count({pen, 568, pen + advance, 568 + 64}, IsNotRed), 40)
                << "character '" << c << "' at x " << pen;
        }
        pen += advance;
    }
    Rect box;
    ASSERT_TRUE(shot.Bounds(textArea, IsNotRed, box));
    EXPECT_LE(box.x1, pen + 10);
    EXPECT_GT(box.x1, pen - 2 * advances['e']);
    // Light glyph faces inside dark outlines: the key colour is gone.
    EXPECT_GT(shot.Count(textArea, [](Rgb c) { return c.r > 200 && c.g > 150; }), 500);
    EXPECT_GT(shot.Count(textArea, [](Rgb c) { return c.r < 90 && c.g < 60; }), 300);
    EXPECT_EQ(shot.Count(textArea, [](Rgb c) { return c.r > 240 && c.g < 20 && c.b > 240; }), 0);
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, BlurfontReadsEveryNumberFormatAndIgnoresLinesPastThe256th) {
    RunFolder folder(true);
    // Every line gives 20, written in each form the description file allows
    // and with each kind of line end; 44 further lines say 100 and must not
    // be stored anywhere.
    const char* forms[] = {"20\r\n", "  +$14\n", "%10100\r", "\t$14 px\r\n", "-236\n", "+20\r\n"};
    std::ofstream inf(folder.Path() / "Data" / "font.inf", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 256; ++i) inf << forms[i % 6];
    for (int i = 0; i < 44; ++i) inf << "100\r\n";
    inf.close();

    Example example("example_blurfont", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - MotionBlur"));
    const Rect textArea{0, 568, Width, 568 + 64};
    const Screenshot shot =
        example.ShotWhen([&](const Screenshot& s) { return Drawn(s) && s.Count(textArea, IsNotRed) > 500; });
    // 13 characters 40 pixels apart: the last one, 'e', starts at 580.
    Rect box;
    ASSERT_TRUE(shot.Bounds(textArea, IsNotRed, box));
    EXPECT_GE(box.x0, 100);
    EXPECT_LE(box.x0, 110);
    EXPECT_GT(box.x1, 580 + 20);
    EXPECT_LE(box.x1, 580 + 56);
    EXPECT_EQ(shot.Count({100 + 6 * 40 + 4, 568, 100 + 7 * 40 - 4, 632}, IsNotRed), 0) << "the space stays empty";
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, BlurfontWithoutItsDescriptionFileDrawsEveryCharacterInOnePlace) {
    RunFolder folder(true);
    fs::remove(folder.Path() / "Data" / "font.inf");
    Example example("example_blurfont", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - MotionBlur"));
    const Rect textArea{0, 568, Width, 568 + 64};
    const Screenshot shot =
        example.ShotWhen([&](const Screenshot& s) { return Drawn(s) && s.Count(textArea, IsNotRed) > 300; });
    Rect box;
    ASSERT_TRUE(shot.Bounds(textArea, IsNotRed, box));
    EXPECT_GE(box.x0, 100);
    EXPECT_LE(box.x1, 100 + 56);
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, AnimationKeepsThePlayerCentredAndWalksWhileUpIsHeld) {
    RunFolder folder(true);
    Example example("example_animation", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - Animation"));
    example.Focus();
    // Mouse to the left of the player: it faces left and walks that way.
    example.MoveMouse(100, 384);
    const Rect player{512 - 60, 384 - 60, 512 + 60, 384 + 60};
    const Rect everywhere{0, 0, Width, Height};
    auto fireCentre = [&](const Screenshot& s, double& x, double& y) {
        return s.Centroid(everywhere, IsFire, x, y, player);  // the hands are fire-coloured too
    };
    const Screenshot standing = example.ShotWhen([&](const Screenshot& s) {
        double x, y;
        return s.Centroid(player, IsBrown, x, y) && x < 500 && s.Count({100, 100, 370, 370}, IsFire) > 500;
    });
    double px = 0, py = 0;
    ASSERT_TRUE(standing.Centroid(player, IsJacket, px, py));
    EXPECT_NEAR(px, 512, 10);
    EXPECT_NEAR(py, 384, 10);
    // Facing the mouse: hands and pump are in front of the body, to the left.
    double hx = 0, hy = 0;
    ASSERT_TRUE(standing.Centroid(player, IsBrown, hx, hy));
    EXPECT_LT(hx, px - 10);
    EXPECT_NEAR(hy, py, 10);
    double fireX0 = 0, fireY0 = 0;
    ASSERT_TRUE(fireCentre(standing, fireX0, fireY0));
    EXPECT_NEAR(fireX0, 232, 20);
    EXPECT_NEAR(fireY0, 232, 20);
    const int standingBrown = standing.Count(player, IsBrown);

    // Walking: the player stays, the fire drifts right as the camera moves
    // left, and the legs step out from under the body.
    velmor::test::PressKey("Up");
    std::vector<Screenshot> walking;
    int mostBrown = 0;
    double fireX1 = fireX0, fireY1 = fireY0;
    const auto end = Clock::now() + 4s;
    while (Clock::now() < end && (mostBrown < standingBrown + 40 || fireX1 < fireX0 + 20)) {
        std::this_thread::sleep_for(50ms);
        walking.push_back(example.Shot());
        mostBrown = std::max(mostBrown, walking.back().Count(player, IsBrown));
        ASSERT_TRUE(fireCentre(walking.back(), fireX1, fireY1));
    }
    velmor::test::ReleaseKey("Up");
    for (const Screenshot& s : walking) {
        ASSERT_TRUE(s.Centroid(player, IsJacket, px, py));
        EXPECT_NEAR(px, 512, 10);
        EXPECT_NEAR(py, 384, 10);
    }
    EXPECT_GT(mostBrown, standingBrown + 40) << "the walk cycle shows the boots";
    EXPECT_GT(fireX1, fireX0 + 20);
    EXPECT_NEAR(fireY1, fireY0, 20);

    // Released: the standing pose again, and the fire stays where it is.
    const Screenshot after =
        example.ShotWhen([&](const Screenshot& s) { return s.Count(player, IsBrown) <= standingBrown + 5; }, 2s);
    EXPECT_LE(after.Count(player, IsBrown), standingBrown + 5);
    std::this_thread::sleep_for(100ms);
    double fireX2 = 0, fireY2 = 0, fireX3 = 0, fireY3 = 0;
    ASSERT_TRUE(fireCentre(after, fireX2, fireY2));
    ASSERT_TRUE(fireCentre(example.Shot(), fireX3, fireY3));
    EXPECT_NEAR(fireX3, fireX2, 15);
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, CollisionXCountsBlurPassesWithClicksAndKeepsTheCountSharp) {
    RunFolder folder(true);
    Example example("example_collision_x", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - Collision"));
    example.Focus();
    example.MoveMouse(800, 600);
    const Rect ocean{100, 100, 612, 484};
    const Rect count{0, 700, 80, Height};
    const Screenshot sharp = example.ShotWhen([&](const Screenshot& s) {
        return s.Count(ocean, IsNotRed) > 100000 && s.Count(count, IsPureWhite) > 10;
    });
    EXPECT_GT(sharp.Count(ocean, IsNotRed), 190000);
    EXPECT_GT(sharp.Count(count, IsPureWhite), 10);

    // Each click changes the count; the blur gets slower with each pass, so
    // wait for the new count to reach the window.
    std::vector<Screenshot> shots{sharp};
    for (int click = 1; click <= 5; ++click) {
        example.Click();
        const Screenshot before = shots.back();
        shots.push_back(example.ShotWhen([&](const Screenshot& s) { return !s.SameIn(before, count); }, 3s));
        EXPECT_FALSE(shots.back().SameIn(before, count)) << "after click " << click;
        EXPECT_GT(shots.back().Count(count, IsPureWhite), 5) << "after click " << click;
    }
    // One and two passes blur the picture more and more; the fifth click is
    // back at 0 passes: the same frame as at the start.
    const Rect inside{110, 110, 602, 474};
    EXPECT_LT(shots[1].Sharpness(inside), sharp.Sharpness(inside) * 0.85);
    EXPECT_LT(shots[2].Sharpness(inside), shots[1].Sharpness(inside) * 0.95);
    EXPECT_TRUE(shots[5].SameIn(sharp, count));
    EXPECT_TRUE(shots[5].SameIn(sharp, ocean));
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, SpritesCirclesTheLightTurnsTheBuildingAndFollowsTheMouse) {
    RunFolder folder(true);
    Example example("example_sprites", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example - Sprites"));
    example.MoveMouse(850, 650);
    // The light circles (464, 464) with radius 20; the building, turning
    // about (302, 320), never reaches this square around the light.
    const Rect lightArea{432, 432, 497, 497};
    auto lit = [](Rgb c) { return c.r >= 250 && c.g >= 200; };
    // The building and its shadow darken the red; the additive light only
    // adds green and blue to it.
    const Rect buildingArea{100, 100, 470, 540};
    const Rect besideTheLight{100, 100, 380, 540};
    auto building = [](Rgb c) { return c.r < 235; };

    std::vector<Screenshot> shots;
    shots.push_back(example.ShotWhen([&](const Screenshot& s) { return s.Count(lightArea, lit) > 20; }));
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(70ms);
        shots.push_back(example.Shot());
    }
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Screenshot& s : shots) {
        double cx, cy;
        ASSERT_TRUE(s.Centroid(lightArea, lit, cx, cy));
        EXPECT_LE(std::hypot(cx - 464, cy - 464), 22.0);
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    }
    EXPECT_GT(std::max(maxX - minX, maxY - minY), 8.0) << "the light moves";

    // The building: present, turning about its centre.
    int changed = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        double cx, cy;
        ASSERT_TRUE(shots[i].Centroid(buildingArea, building, cx, cy));
        EXPECT_NEAR(cx, 302, 30);
        EXPECT_NEAR(cy, 320, 30);
        EXPECT_GT(shots[i].Count(buildingArea, building), 25000);
        if (i > 0 && !shots[i].SameIn(shots[i - 1], besideTheLight)) ++changed;
    }
    EXPECT_GE(changed, 4);

    // The picture from memory at a quarter size with its transparent corners,
    // and the pointer at the mouse.
    const Screenshot& last = shots.back();
    EXPECT_GT(last.Count({600, 250, 728, 378}, IsNotRed), 3000);
    EXPECT_TRUE(IsClearRed(last.At(601, 251)));
    EXPECT_TRUE(IsWhite(last.At(850, 650)));
    EXPECT_GT(last.Count({818, 618, 882, 682}, IsWhite), 600);
    EXPECT_EQ(last.Count({818, 100, 882, 200}, IsWhite), 0);
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, MotionblurStepsTheTrailLevelWithClicks) {
    RunFolder folder(true);
    Example example("example_motionblur", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - MotionBlur"));
    example.Focus();
    example.MoveMouse(900, 600);
    // The picture turns about (292, 244); its corners sweep a disc of radius
    // 240, which a trail fills and a bare frame leaves mostly red.
    auto redInDisc = [](const Screenshot& s) {
        int n = 0;
        for (int y = 244 - 230; y < 244 + 230; ++y)
            for (int x = 292 - 230; x < 292 + 230; ++x)
                if (std::hypot(x - 292, y - 244) < 230) {
                    const Rgb c = s.At(x, y);
                    n += c.r == 255 && c.g == 0 && c.b == 0 ? 1 : 0;
                }
        return n;
    };
    const Rect level{0, 700, 120, Height};
    // "0." and the decimal: the left part stays, the right part changes.
    const Rect integerPart{0, 700, 36, Height};
    const Screenshot trail =
        example.ShotWhen([&](const Screenshot& s) { return s.Count(level, IsPureWhite) > 10 && redInDisc(s) < 5000; });
    EXPECT_LT(redInDisc(trail), 5000) << "0.9 leaves a trail";
    EXPECT_GT(trail.Count(level, IsPureWhite), 10);

    example.Click();
    const Screenshot bare = example.ShotWhen([&](const Screenshot& s) { return redInDisc(s) > 40000; });
    EXPECT_GT(redInDisc(bare), 40000) << "0.0 leaves none";
    // Compared as white text only: the trail tints the red around it.
    EXPECT_FALSE(bare.SameMaskIn(trail, level, IsPureWhite));
    EXPECT_TRUE(bare.SameMaskIn(trail, integerPart, IsPureWhite));

    for (int click = 2; click <= 10; ++click) example.Click();
    const Screenshot again = example.ShotWhen([&](const Screenshot& s) { return redInDisc(s) < 5000; });
    EXPECT_TRUE(again.SameMaskIn(trail, level, IsPureWhite)) << "ten clicks come back to 0.9";
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, CollisionTintsThePointerBlueOnlyOverOpaqueLevelPixels) {
    const AlphaMap level = ReadLevelAlpha();
    ASSERT_EQ(level.width, 512);
    ASSERT_EQ(level.height, 256);
    // The pointer is drawn 32 x 32 with its top-right corner at the mouse.
    // Find mouse positions whose pointer square lies on opaque pixels only,
    // and on transparent pixels inside the level only.
    auto square = [&](int mx, int my, uint8_t alpha) {
        for (int y = my - 32; y < my; ++y)
            for (int x = mx - 32; x < mx; ++x)
                if (level.At(x - 200, y - 300) != alpha) return false;
        return true;
    };
    int opaqueX = -1, opaqueY = -1, clearX = -1, clearY = -1;
    for (int my = 300 + 40; my <= 300 + 256 && (opaqueX < 0 || clearX < 0); my += 8)
        for (int mx = 200 + 40; mx <= 200 + 512; mx += 8) {
            if (opaqueX < 0 && square(mx, my, 255)) opaqueX = mx, opaqueY = my;
            if (clearX < 0 && square(mx, my, 0)) clearX = mx, clearY = my;
        }
    ASSERT_GE(opaqueX, 0);
    ASSERT_GE(clearX, 0);

    RunFolder folder(true);
    Example example("example_collision", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example - Collision"));
    const struct {
        int x, y;
        bool blue;
    } places[] = {{opaqueX, opaqueY, true}, {clearX, clearY, false}, {900, 150, false}, {opaqueX, opaqueY, true}};
    for (const auto& place : places) {
        example.MoveMouse(place.x, place.y);
        // The palm of the hand, in the middle of the pointer square.
        const int px = place.x - 16, py = place.y - 16;
        auto tinted = [&](Rgb c) { return place.blue ? IsBlue(c) : IsWhite(c); };
        const Rgb c = example.ShotWhen([&](const Screenshot& s) { return tinted(s.At(px, py)); }).At(px, py);
        EXPECT_TRUE(tinted(c))
            << "mouse at (" << place.x << ", " << place.y << "): " << c.r << " " << c.g << " " << c.b;
    }
    EXPECT_EQ(example.CloseAndWait(), 0);
}

TEST_F(ExampleProgramsTest, ParticleShowsFireAndRisingSmoke) {
    RunFolder folder(true);
    Example example("example_particle", folder.Path());
    ASSERT_TRUE(example.WaitForWindow("Example X - Particle"));
    const Rect fireArea{60, 60, 410, 410};
    const Rect smokeArea{330, 380, 570, 700};
    const Screenshot shot = example.ShotWhen(
        [&](const Screenshot& s) { return s.Count(fireArea, IsFire) > 2000 && s.Count(smokeArea, IsGrey) > 1500; });
    EXPECT_GT(shot.Count(fireArea, IsFire), 2000);
    double fx, fy;
    ASSERT_TRUE(shot.Centroid(fireArea, IsFire, fx, fy));
    EXPECT_NEAR(fx, 232, 25);
    EXPECT_NEAR(fy, 232, 25);
    EXPECT_GT(shot.Count(smokeArea, IsGrey), 1500);
    double sx, sy;
    ASSERT_TRUE(shot.Centroid(smokeArea, IsGrey, sx, sy));
    EXPECT_NEAR(sx, 448, 30);
    EXPECT_GT(sy, 460) << "smoke rises from (448, 448)";
    // The smoke is no fire and the fire no smoke: the black background
    // separates them.
    EXPECT_EQ(shot.Count({0, 700, Width, Height}, [](Rgb c) { return c.r + c.g + c.b > 30; }), 0);
    EXPECT_EQ(example.CloseAndWait(), 0);
}

// Every example, started where there is no Data folder, opens its window,
// runs without its files and ends cleanly on the close request. Its cursor is
// shown or hidden as the example wants.
TEST_F(ExampleProgramsTest, EveryExampleRunsAndClosesWithoutItsData) {
    const struct {
        const char* name;
        const char* title;
        bool cursorShown;
    } examples[] = {
        {"example_blurfont", "Example X - MotionBlur", false}, {"example_animation", "Example X - Animation", true},
        {"example_collision_x", "Example X - Collision", false}, {"example_sprites", "Example - Sprites", false},
        {"example_motionblur", "Example X - MotionBlur", false}, {"example_collision", "Example - Collision", false},
        {"example_particle", "Example X - Particle", true},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        RunFolder folder(false);
        Example example(e.name, folder.Path());
        ASSERT_TRUE(example.WaitForWindow(e.title));
        example.MoveMouse(700, 500);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(example.Shot().Valid());
        EXPECT_EQ(velmor::test::CursorVisible(), e.cursorShown);
        EXPECT_EQ(example.CloseAndWait(), 0);
        EXPECT_TRUE(fs::is_empty(folder.Path())) << "no files are left behind";
    }
}

}  // namespace

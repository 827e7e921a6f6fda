// The main window's share of the editor's additions on Qt's offscreen
// platform: the unsaved-changes question for New, Open, Exit and the close
// box (what happens to the file, the panel and the window), the shortcuts
// reaching their commands (also from a text field), drops reaching the
// session, the recent files in the File menu, and the value tooltips.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>

#include "identifiers.h"
#include "main_window.h"
#include "property_panel.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "support/scratch_dir.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using velpe::PanelValues;
using velpe::SaveChoice;

// Each test gets a scratch folder with two .pmf files that embed the same texture, the original
// bytes of effect.pmf, and a shown window that asks its questions through the scripted dialogs.
// Members are destroyed in reverse order, so the window goes before the dialogs it points to, and
// the scratch folder goes last.
class EditorWindowTest : public testing::Test {
protected:
    // Runs once for the whole suite, before any window is made, so every test runs on the
    // offscreen platform.
    static void SetUpTestSuite() { EditorApplication("offscreen"); }

    void SetUp() override {
        texture = EncodeBmp(4, 4, Solid({90, 80, 70}), 24);
        PanelValues first;
        // The two files differ only in angle and blend mode. A panel holding angle 200 with
        // additive off therefore shows that other.pmf was opened.
        first.angle = 45;
        WritePmf(files.File("effect.pmf"), first);
        PanelValues second;
        second.angle = 200;
        second.additive = false;
        WritePmf(files.File("other.pmf"), second);
        // Kept so the question loop can restore effect.pmf after a Yes case has saved it, and can
        // check that an unsaved file is byte-for-byte unchanged.
        original = ReadFileBytes(files.File("effect.pmf"));
        NewWindow();
    }

    // Replacing the unique_ptr destroys the previous window. The panel pointer is read again so it
    // belongs to the new window.
    void NewWindow() {
        window = std::make_unique<velpe::MainWindow>(&dialogs);
        panel = window->Panel();
        window->show();
    }

    void WritePmf(const std::string& name, const PanelValues& values) {
        // ASSERT_TRUE inside a void helper only returns from the helper, so a failed encode leaves
        // no file but lets the test carry on.
        const auto bytes = formats::EncodePmf(velpe::SettingsFromPanel(values), &texture);
        ASSERT_TRUE(bytes.has_value());
        WriteFile(name, *bytes);
    }

    // Queues the file the Open dialog will answer with, then checks that the session took it. A
    // question about unsaved changes would use whatever answer the dialogs already hold.
    void OpenFile(const std::string& name) {
        dialogs.fileAnswers = {name};
        window->RunCommand(velpe::CommandOpen);
        ASSERT_EQ(window->Session().CurrentFile(), name);
    }

    template <typename T>
    T* Control(int id) {
        // A missing id or a control of another type gives null. EXPECT records the id and the null
        // is still returned to the caller.
        auto* control = qobject_cast<T*>(panel->Control(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    // Shown and active, so that shortcuts reach it.
    void Activate() {
        // Shortcuts only reach an active window, so the wait must succeed before any key is sent.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    ScratchDir files;
    Bytes texture;
    Bytes original;
    ScriptedDialogs dialogs;
    std::unique_ptr<velpe::MainWindow> window;
    velpe::PropertyPanel* panel = nullptr;
};

// ---- the unsaved-changes question -----------------------------------------------

enum class Command { New, Open, Exit, CloseBox };
// YesButSaveFails answers Yes to the question, but the file cannot be written.
enum class Answer { Yes, No, Cancel, YesButSaveFails };

// Covers 4 commands × changed or not × 4 answers, 32 cases. Each case gets a fresh file, fresh
// dialogs and a fresh window, so nothing carries over from the case before.
TEST_F(EditorWindowTest, QuestionBeforeNewOpenExitAndTheCloseBox) {
    const char* commandNames[] = {"New", "Open", "Exit", "close box"};
    const char* answerNames[] = {"Yes", "No", "Cancel", "Yes, save fails"};
    for (Command command : {Command::New, Command::Open, Command::Exit, Command::CloseBox})
        for (bool changed : {false, true})
            for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel, Answer::YesButSaveFails}) {
                // Indexing the name arrays by int(command) and int(answer) relies on the enums
                // keeping the order of the arrays, giving for example "Open, changed, Cancel".
                SCOPED_TRACE(std::string(commandNames[int(command)]) + (changed ? ", changed, " : ", unchanged, ") +
                             answerNames[int(answer)]);
                // An earlier Yes case saved red 17 into this file, and a failed-save case may have
                // left nothing to restore, so the original bytes are written back.
                WriteFile(files.File("effect.pmf"), original);
                // Reset before NewWindow, because the new window is handed this same object.
                dialogs = ScriptedDialogs();
                NewWindow();
                OpenFile(files.File("effect.pmf"));
                // Moving red to 17 is the change. Unchanged cases touch nothing, so no question
                // may appear.
                if (changed) Control<QSlider>(velpe::ControlRed)->setValue(17);
                // Taken after the change and before the command, so a command that stops must
                // leave the panel exactly like this.
                const PanelValues before = panel->Values();
                if (answer == Answer::YesButSaveFails) {
                    // The file's place is taken by a folder: it cannot be written.
                    fs::remove(files.File("effect.pmf"));
                    // Removing the file and putting a folder at its path makes the save fail.
                    fs::create_directory(files.File("effect.pmf"));
                }
                // Both Yes and YesButSaveFails answer Yes; they differ only in whether the write
                // can succeed.
                dialogs.saveChangesAnswer = answer == Answer::No       ? SaveChoice::No
                                            : answer == Answer::Cancel ? SaveChoice::Cancel
                                                                       : SaveChoice::Yes;
                // Clearing the calls makes Count and front() see only what this command triggers.
                dialogs.fileAnswers = {files.File("other.pmf")};
                dialogs.calls.clear();

                switch (command) {
                case Command::New: window->RunCommand(velpe::CommandNew); break;
                case Command::Open: window->RunCommand(velpe::CommandOpen); break;
                case Command::Exit: window->RunCommand(velpe::CommandExit); break;
                // The close box goes through the platform window's close rather than through
                // RunCommand.
                case Command::CloseBox: window->windowHandle()->close(); break;
                }

                // The question comes only after a change. A save happens only on a writable Yes.
                // Cancel and a failed save both stop the command. For example, New, changed,
                // YesButSaveFails: asked, not saved, goesOn false, so red stays 17 and the window
                // stays open.
                const bool asked = changed;
                const bool saved = changed && answer == Answer::Yes;
                const bool goesOn = !changed || answer == Answer::Yes || answer == Answer::No;
                EXPECT_EQ(dialogs.Count("savechanges"), asked ? 1 : 0);
                if (asked) {
                    // With the calls cleared, the first call is the question. Its text names the
                    // current file.
                    EXPECT_EQ(dialogs.calls.front().title, "Velmor Tools - Particle Editor");
                    EXPECT_EQ(dialogs.calls.front().defaultName, "Save changes to effect.pmf?");
                }
                // The file on disk.
                if (answer == Answer::YesButSaveFails && changed) {
                    EXPECT_TRUE(fs::is_directory(files.File("effect.pmf")));
                    EXPECT_EQ(dialogs.Count("message"), 1) << "the failed save is reported";
                } else if (answer != Answer::YesButSaveFails) {
                    formats::PmfContents contents;
                    ASSERT_EQ(formats::ReadPmfFile(files.File("effect.pmf"), contents), formats::PmfRead);
                    // Red is stored as a fraction of 255. A save writes 17/255; otherwise the file
                    // keeps 1.0, which is 255 on the panel.
                    EXPECT_EQ(contents.settings.red, saved ? 17 / 255.0f : 1.0f);
                    if (!saved) {
                        EXPECT_EQ(ReadFileBytes(files.File("effect.pmf")), original);
                    }
                }
                // The panel and the window.
                PanelValues expected = before;
                // A New that goes on resets the panel to the defaults. An Open that goes on loads
                // other.pmf, which only changes angle and blend mode and brings red back to 255.
                if (goesOn && command == Command::New) expected = PanelValues{};
                if (goesOn && command == Command::Open) expected.angle = 200, expected.additive = false, expected.red = 255;
                EXPECT_EQ(panel->Values(), expected);
                EXPECT_EQ(dialogs.Count("open"), goesOn && command == Command::Open ? 1 : 0);
                const bool closes = goesOn && (command == Command::Exit || command == Command::CloseBox);
                // Exit and the close box only hide the window when the command goes on.
                EXPECT_EQ(window->isVisible(), !closes);
                if (!goesOn) {
                    // A stopped command must also keep the session on the file it had.
                    EXPECT_EQ(window->Session().CurrentFile(), files.File("effect.pmf"));
                }
                // The folder is removed so the next case can write the file again.
                if (fs::is_directory(files.File("effect.pmf"))) fs::remove(files.File("effect.pmf"));
            }
}

// ---- shortcuts --------------------------------------------------------------------

TEST_F(EditorWindowTest, ShortcutsReachTheirCommands) {
    Activate();
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl+O, Ctrl+S and Ctrl+Shift+S each lead to exactly one dialog call, recorded in that
    // order.
    ASSERT_EQ(dialogs.calls.size(), 3u);
    EXPECT_EQ(dialogs.calls[0].title, "Open...");
    EXPECT_EQ(dialogs.calls[1].title, "Save...");
    EXPECT_EQ(dialogs.calls[2].title, "Save as...");

    auto* red = Control<QSlider>(velpe::ControlRed);
    // Two separate values make two undo steps: 255 → 3 → 4.
    red->setValue(3);
    red->setValue(4);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(red->value(), 3);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // The second undo reaches the value the panel started with.
    EXPECT_EQ(red->value(), 255);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(red->value(), 3);
    // Ctrl+Y and Ctrl+Shift+Z both redo.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(red->value(), 4);
    // The preview's copy of the panel is updated by undo and redo as well.
    EXPECT_EQ(window->Link().Panel().red, 4) << "the preview follows";

    // Ctrl+N with a change: the question, then the fresh panel.
    dialogs.calls.clear();
    // Red is still changed, so Ctrl+N asks first. With the dialogs' default answer, New then goes
    // ahead.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Count("savechanges"), 1);
    EXPECT_EQ(panel->Values(), PanelValues{});
}

TEST_F(EditorWindowTest, UndoKeysInATextFieldUndoTheEditorsSteps) {
    Activate();
    Control<QSlider>(velpe::ControlRed)->setValue(9);
    // Switches the panel to index 1 so the Life field can take the focus.
    panel->setCurrentIndex(1);
    auto* life = Control<QLineEdit>(velpe::ControlLife);
    life->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([life] { return life->hasFocus(); }));
    // Selecting all makes the typing replace the field's "1.0".
    life->selectAll();
    QTest::keyClicks(life, "2.5");
    ASSERT_EQ(panel->Values().lifeText, "2.5");
    // The typing is one step; the next one back is the slider's, which the
    // field's own undo would never reach.
    QTest::keyClick(life, Qt::Key_Z, Qt::ControlModifier);
    // The whole typing undoes as one step.
    EXPECT_EQ(life->text(), QStringLiteral("1.0"));
    QTest::keyClick(life, Qt::Key_Z, Qt::ControlModifier);
    // The second Ctrl+Z inside the field goes past the typing to the slider change.
    EXPECT_EQ(Control<QSlider>(velpe::ControlRed)->value(), 255);
    QTest::keyClick(life, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(life, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(life->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Control<QSlider>(velpe::ControlRed)->value(), 9);
}

// ---- the Edit menu and a slider drag --------------------------------------------

TEST_F(EditorWindowTest, ASliderDragIsOneStepAndEditItemsFollowTheHistory) {
    // With nothing in the history, both Edit items start disabled.
    QAction* undo = window->CommandAction(velpe::CommandUndo);
    QAction* redo = window->CommandAction(velpe::CommandRedo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    auto* gravity = Control<QSlider>(velpe::ControlGravity);
    // While the slider is held down the positions pass through 9, 7, 4 and 2. Releasing it records
    // one step, so a single undo goes back to the starting 10 and leaves nothing more to undo.
    gravity->setSliderDown(true);
    for (int position : {9, 7, 4, 2}) gravity->setSliderPosition(position);
    gravity->setSliderDown(false);
    ASSERT_EQ(gravity->value(), 2);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(gravity->value(), 10);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(gravity->value(), 2);
}

// ---- drops --------------------------------------------------------------------------

TEST_F(EditorWindowTest, DropsOverAnyPartOfTheWindowReachTheSession) {
    WriteFile(files.File("spark.bmp"), texture);
    // Sends the drag-enter first and sends the drop only if the enter was accepted. processEvents
    // lets work queued by the drop run before the result is checked.
    auto drop = [this](QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QApplication::processEvents();
        return dropped.isAccepted();
    };
    // An image on the preview: the texture, as "Load" gives it.
    ASSERT_TRUE(drop(window->PreviewContainer(), {QUrl::fromLocalFile(QString::fromStdString(files.File("spark.bmp")))}));
    // An image dropped on the preview becomes a pending texture reload. deleteAfterLoad is false,
    // so the dropped file is kept.
    auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    EXPECT_EQ(reload->texturePath, files.File("spark.bmp"));
    EXPECT_FALSE(reload->deleteAfterLoad);

    // A .pmf on the panel: opened, after the question (the texture is a change).
    dialogs.saveChangesAnswer = SaveChoice::No;
    // A drop on a field inside the panel reaches the session just as a drop on the preview does.
    ASSERT_TRUE(drop(Control<QLineEdit>(velpe::ControlLife),
                     {QUrl::fromLocalFile(QString::fromStdString(files.File("other.pmf")))}));
    EXPECT_EQ(dialogs.Count("savechanges"), 1);
    EXPECT_EQ(window->Session().CurrentFile(), files.File("other.pmf"));
    EXPECT_EQ(panel->Values().angle, 200);

    // What is not a local file is refused.
    EXPECT_FALSE(drop(window.get(), {QUrl(QStringLiteral("https://example.invalid/fire.pmf"))}));
    EXPECT_EQ(window->Session().CurrentFile(), files.File("other.pmf"));
}

// ---- recent files in the File menu -----------------------------------------------

TEST_F(EditorWindowTest, RecentFilesAreListedAboveExitAndOpen) {
    // The settings file lives inside the scratch folder, so the recent list starts empty.
    const std::string settings = files.File("config/velpe/settings");
    window->Session().UseSettingsFile(settings);
    QMenu* file = window->MenuBar()->actions()[0]->menu();
    // Lists only visible actions, with "-" for separators. Hidden recent entries and their
    // separator do not appear.
    auto items = [&file] {
        std::vector<std::string> texts;
        for (QAction* action : file->actions())
            if (action->isVisible()) texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(items(), (Texts{"New", "-", "Open...", "-", "Save...", "Save as...", "-", "Exit"}));

    OpenFile(files.File("other.pmf"));
    OpenFile(files.File("effect.pmf"));
    // The most recent file comes first, numbered with "&" mnemonics, between Save as... and Exit.
    EXPECT_EQ(items(), (Texts{"New", "-", "Open...", "-", "Save...", "Save as...", "-", "&1 effect.pmf",
                              "&2 other.pmf", "-", "Exit"}));
    // CommandRecentFirst is the first entry, so + 1 is the second, other.pmf, whose tooltip is its
    // full path.
    QAction* second = window->CommandAction(velpe::CommandRecentFirst + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->toolTip().toStdString(), files.File("other.pmf"));
    second->trigger();
    EXPECT_EQ(window->Session().CurrentFile(), files.File("other.pmf"));
    EXPECT_EQ(panel->Values().angle, 200);

    // A new window reading the same settings lists them at once.
    NewWindow();
    window->Session().UseSettingsFile(settings);
    file = window->MenuBar()->actions()[0]->menu();
    EXPECT_EQ(items()[7], "&1 other.pmf");
    EXPECT_EQ(items()[8], "&2 effect.pmf");
}

// ---- values you can read ------------------------------------------------------------

TEST_F(EditorWindowTest, SlidersTellTheirValuesAndBlendButtonsWhatTheyDo) {
    EXPECT_EQ(Control<QRadioButton>(velpe::ControlBlendMode0)->toolTip(), QStringLiteral("alpha blending"));
    EXPECT_EQ(Control<QRadioButton>(velpe::ControlBlendMode1)->toolTip(), QStringLiteral("additive"));
    const std::pair<int, const char*> start[] = {
        {velpe::ControlRed, "Red: 255"}, {velpe::ControlGreen, "Green: 255"}, {velpe::ControlBlue, "Blue: 255"},
        {velpe::ControlSpeed, "Speed: 1.0"}, {velpe::ControlGravity, "Gravity: 0.00"},
    };
    // The starting values: the colours show integers, speed shows one decimal and gravity two.
    for (const auto& [id, text] : start) EXPECT_EQ(Control<QSlider>(id)->toolTip(), QString::fromLatin1(text)) << id;

    auto* speed = Control<QSlider>(velpe::ControlSpeed);
    const QRect place = speed->geometry();
    // Setting 27 gives "Speed: 2.7", the slider value over ten.
    speed->setValue(27);
    EXPECT_EQ(speed->toolTip(), QStringLiteral("Speed: 2.7"));
    // The geometry check shows that displaying the value moves no control.
    EXPECT_EQ(speed->geometry(), place) << "the value display moves no control";
    // Values shown without control events (undo, Open, New) update it too.
    window->RunCommand(velpe::CommandUndo);
    EXPECT_EQ(speed->toolTip(), QStringLiteral("Speed: 1.0"));
}

}  // namespace
}  // namespace velmor::test

// The editor's logic with a stand-in panel and scripted dialogs: undo and
// redo (whole panel, emitter and texture), what counts as an unsaved change,
// dropped files, the recent files and their settings file, and the texts the
// front-ends show. No widget and no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "edit_history.h"
#include "editor_session.h"
#include "identifiers.h"
#include "recent_files.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "support/scratch_dir.h"
#include "velmor_host.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using velpe::PanelValues;

// The property panel as plain values: what a user changes here reaches the
// session as the control event of that control.
class StandInPanel : public velpe::PanelView {
public:
    // Holds what the panel shows. Change() edits it before raising the control event, and the
    // session's Show() replaces it on undo, redo and open, so tests read the panel's state from
    // here.
    PanelValues values;
    // Returns a copy, so the session sees the values as they were when it asked, not later edits.
    PanelValues Values() const override { return values; }
    // Replaces every value at once. This is the only way the session's own changes reach the
    // panel.
    void Show(const PanelValues& shown) override { values = shown; }
};

class EditorSessionTest : public testing::Test {
protected:
    // Members are built in declaration order, so temp already exists when tmpdir points the
    // temporary folder at it. The private texture copies then land in temp, as
    // UndoBringsBackAnOpenedFilesTexture checks.
    EditorSessionTest() : tmpdir(temp.Path().string()) {}

    void SetUp() override {
        // The texture is a 4 x 4 BMP. Its bytes stay in the fixture for the tests that embed them
        // in an emitter file.
        texture = EncodeBmp(4, 4, Solid({10, 20, 30}), 24);
        WriteFile(files.File("puff.bmp"), texture);
        WriteFile(files.File("other.png"), EncodePng(2, 2, Solid({1, 2, 3}), PngKind::Rgb));
        // The session is built last, after the files it may load exist. Being declared after
        // panel, dialogs and link, it is also destroyed before the objects it was given.
        session.emplace(panel, dialogs, link);
    }

    // The user changes one control.
    void Change(int controlId, const std::function<void(PanelValues&)>& edit) {
        // The edit must come first: the session reads the panel's values when it handles the
        // event.
        edit(panel.values);
        session->ControlChanged(controlId);
    }

    // The emitter's settings after the queued calls, as the preview makes them.
    formats::PmfSettings EmitterSettings() {
        // Plays the calls the session queued on link into the emitter, as the preview would.
        // Calling this also empties the queue, so each later comparison sees only the newest
        // calls.
        emitter.ApplyQueued(link);
        formats::PmfSettings s;
        s.red = emitter->red, s.green = emitter->green, s.blue = emitter->blue;
        s.zoom = emitter->zoom;
        // The blend mode is narrowed to int8_t to fit the settings field.
        s.blendMode = int8_t(emitter->blendMode);
        s.angle = emitter->angle, s.angleRange = emitter->angleRange;
        s.speed = emitter->speed, s.gravity = emitter->gravity;
        s.emitTime = emitter->emitTime, s.life = emitter->life;
        return s;
    }

    // Compares field by field with exact equality, floats included, so a round trip through the
    // panel must give back the very same numbers.
    static void ExpectSameSettings(const formats::PmfSettings& a, const formats::PmfSettings& b) {
        EXPECT_EQ(a.red, b.red);
        EXPECT_EQ(a.green, b.green);
        EXPECT_EQ(a.blue, b.blue);
        EXPECT_EQ(a.zoom, b.zoom);
        EXPECT_EQ(a.blendMode, b.blendMode);
        EXPECT_EQ(a.angle, b.angle);
        EXPECT_EQ(a.angleRange, b.angleRange);
        EXPECT_EQ(a.speed, b.speed);
        EXPECT_EQ(a.gravity, b.gravity);
        EXPECT_EQ(a.emitTime, b.emitTime);
        EXPECT_EQ(a.life, b.life);
    }

    // Builds the settings from panel values and embeds the image. An ASSERT failure here ends only
    // this helper, not the calling test.
    void WritePmf(const std::string& name, const PanelValues& values, const Bytes& image) {
        const auto bytes = formats::EncodePmf(velpe::SettingsFromPanel(values), &image);
        ASSERT_TRUE(bytes.has_value());
        WriteFile(name, *bytes);
    }

    // Holds the input files: textures, emitter files and the settings file.
    ScratchDir files;
    ScratchDir temp;
    // Keeps the session's temporary files inside temp for the fixture's lifetime.
    TemporaryFolderOverride tmpdir;
    Bytes texture;
    StandInPanel panel;
    ScriptedDialogs dialogs;
    velpe::PreviewLink link;
    std::optional<velpe::EditorSession> session;
    // Receives the session's queued calls through link whenever EmitterSettings() runs.
    LinkedEmitter emitter;
};

// ---- undo and redo ------------------------------------------------------------

TEST_F(EditorSessionTest, UndoAndRedoWalkEveryStepExactly) {
    // One user edit: the control whose event is raised and the change made to the panel before it.
    struct Step {
        int control;
        std::function<void(PanelValues&)> edit;
    };
    const Step steps[] = {
        {velpe::ControlRed, [](PanelValues& v) { v.red = 40; }},
        {velpe::ControlBlendMode0, [](PanelValues& v) { v.additive = false; }},
        {velpe::ControlZoom, [](PanelValues& v) { v.zoom = 33; }},
        {velpe::ControlAngle, [](PanelValues& v) { v.angle = 120; }},
        {velpe::ControlAngleRange, [](PanelValues& v) { v.angleRange = 30; }},
        {velpe::ControlSpeed, [](PanelValues& v) { v.speed = 25; }},
        {velpe::ControlGravity, [](PanelValues& v) { v.gravity = 3; }},
        {velpe::ControlEmitTime, [](PanelValues& v) { v.emitTimeText = "75"; }},
        {velpe::ControlLife, [](PanelValues& v) { v.lifeText = "2.5"; }},
        {velpe::ControlBlue, [](PanelValues& v) { v.blue = 7; }},
    };
    // seen and textures run in parallel: entry k is the panel and texture after k steps, with
    // entry 0 being the start-up state.
    std::vector<PanelValues> seen = {panel.values};
    std::vector<std::string> textures = {session->TexturePath()};
    for (const Step& step : steps) {
        Change(step.control, step.edit);
        seen.push_back(panel.values);
        textures.push_back(session->TexturePath());
        // A texture load is slipped in after the angle step. It leaves the panel as it was but
        // changes the texture, so seen gets a repeated panel and textures a new path. That gives
        // 12 states: the start, ten edits and the load.
        if (step.control == velpe::ControlAngle) {
            // "Load" in the middle of the panel changes.
            dialogs.fileAnswers = {files.File("puff.bmp")};
            session->ControlChanged(velpe::ControlLoad);
            ASSERT_TRUE(link.TakeReload().has_value());
            seen.push_back(panel.values);
            textures.push_back(files.File("puff.bmp"));
        }
    }
    // Drains what the edits queued, so the first undo is compared on its own calls only.
    EmitterSettings();

    // Starts at size - 1 = 11. The test 11 > 0 passes and i becomes 10, so the first undo goes to
    // seen[10] and the last goes to seen[0].
    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        SCOPED_TRACE("undo to " + std::to_string(i));
        ASSERT_TRUE(session->CanUndo());
        session->RunCommand(velpe::CommandUndo);
        EXPECT_EQ(panel.values, seen[i]);
        EXPECT_EQ(link.Panel(), seen[i]) << "the preview's reload reads the panel shown";
        ExpectSameSettings(EmitterSettings(), velpe::SettingsFromPanel(seen[i]));
        EXPECT_EQ(session->TexturePath(), textures[i]);
        const auto reload = link.TakeReload();
        // Only the undo from state 5 to state 4 crosses the load, so only that one should produce
        // a reload.
        EXPECT_EQ(reload.has_value(), textures[i] != textures[i + 1]) << "reloads only when the texture changes";
        if (reload) {
            EXPECT_EQ(reload->texturePath, textures[i]);
        }
    }
    EXPECT_FALSE(session->CanUndo());
    // Undo with an empty history must be a no-op rather than fail.
    session->Undo();  // nothing left: no change
    EXPECT_EQ(panel.values, seen[0]);

    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("redo to " + std::to_string(i));
        ASSERT_TRUE(session->CanRedo());
        session->RunCommand(velpe::CommandRedo);
        EXPECT_EQ(panel.values, seen[i]);
        ExpectSameSettings(EmitterSettings(), velpe::SettingsFromPanel(seen[i]));
        EXPECT_EQ(session->TexturePath(), textures[i]);
        // The reloads are thrown away here because the redo walk checks only the panel, emitter
        // and texture.
        link.TakeReload();
    }
    EXPECT_FALSE(session->CanRedo());

    // A new change after an undo drops what could be redone.
    session->Undo();
    Change(velpe::ControlGreen, [](PanelValues& v) { v.green = 1; });
    EXPECT_FALSE(session->CanRedo());
}

TEST_F(EditorSessionTest, ADragOrTypingIsOneStepAndKeyStepsAreEach) {
    // Start-up values used below: red 255, speed 10, life "1.0", emit time "20".
    const PanelValues start = panel.values;
    // A slider drag: many positions, one step.
    session->BeginGesture();
    // Sixteen positions from 250 down to 100 inside one gesture make a single undo step.
    for (int red = 250; red >= 100; red -= 10) Change(velpe::ControlRed, [red](PanelValues& v) { v.red = red; });
    session->EndGesture();
    // Text typed into one field key by key: one step.
    for (const char* text : {"", "3", "3.", "3.2"})
        Change(velpe::ControlLife, [text](PanelValues& v) { v.lifeText = text; });
    // Two key presses on a slider, no drag: two steps.
    Change(velpe::ControlSpeed, [](PanelValues& v) { v.speed = 11; });
    // Without a gesture, each slider event is its own step: 10 to 11, then 11 to 12.
    Change(velpe::ControlSpeed, [](PanelValues& v) { v.speed = 12; });
    const PanelValues end = panel.values;

    // Four steps in all: the gesture, the typing, speed 11 and speed 12. Undoing them in reverse
    // order peels them off one by one.
    session->Undo();
    EXPECT_EQ(panel.values.speed, 11);
    session->Undo();
    EXPECT_EQ(panel.values.speed, 10);
    EXPECT_EQ(panel.values.lifeText, "3.2");
    session->Undo();
    EXPECT_EQ(panel.values.lifeText, "1.0");
    // The typing step is gone but red stays at the gesture's last value.
    EXPECT_EQ(panel.values.red, 100);
    session->Undo();
    EXPECT_EQ(panel.values, start);
    EXPECT_FALSE(session->CanUndo());
    // Four redos replay all four steps.
    for (int i = 0; i < 4; ++i) session->Redo();
    EXPECT_EQ(panel.values, end);

    // Typing in another field, or in the same one after another control, is a new step.
    Change(velpe::ControlLife, [](PanelValues& v) { v.lifeText = "4"; });
    // The emit time field comes between two edits of the life field, so the second life edit
    // starts a new step instead of joining "4".
    Change(velpe::ControlEmitTime, [](PanelValues& v) { v.emitTimeText = "5"; });
    Change(velpe::ControlLife, [](PanelValues& v) { v.lifeText = "45"; });
    session->Undo();
    EXPECT_EQ(panel.values.lifeText, "4");
    session->Undo();
    EXPECT_EQ(panel.values.emitTimeText, "20");
    session->Undo();
    EXPECT_EQ(panel.values.lifeText, "3.2");
}

TEST_F(EditorSessionTest, UndoBringsBackAnOpenedFilesTexture) {
    const Bytes carried = EncodePng(3, 3, Solid({200, 0, 0}), PngKind::Rgb);
    // The emitter file carries a 3 x 3 red PNG and default panel values.
    WritePmf(files.File("fire.pmf"), PanelValues{}, carried);
    dialogs.fileAnswers = {files.File("fire.pmf")};
    session->Open();
    const auto first = link.TakeReload();
    // The texture of an opened file reaches the preview as a private copy that is to be deleted
    // once loaded.
    ASSERT_TRUE(first && first->deleteAfterLoad);
    // Removed here as the preview would. The undo below must therefore write a new copy rather
    // than reuse this path.
    fs::remove(first->texturePath);  // the preview loaded and removed it

    session->LoadTextureFile(files.File("puff.bmp"));
    link.TakeReload();
    EXPECT_TRUE(session->HasUnsavedChanges());
    session->Undo();
    // Undo brings back the state of the opened file, which counts as saved.
    EXPECT_FALSE(session->HasUnsavedChanges());
    // A fresh private copy of the carried bytes goes to the preview.
    const auto again = link.TakeReload();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->deleteAfterLoad);
    EXPECT_EQ(fs::path(again->texturePath).parent_path(), temp.Path());
    EXPECT_EQ(ReadFileBytes(again->texturePath), carried);
    // And a save carries them.
    ASSERT_TRUE(session->SaveEmitterFile(files.File("copy.pmf")));
    formats::PmfContents contents;
    ASSERT_EQ(formats::ReadPmfFile(files.File("copy.pmf"), contents), formats::PmfRead);
    EXPECT_EQ(contents.image, carried);

    session->Redo();
    const auto redone = link.TakeReload();
    ASSERT_TRUE(redone.has_value());
    EXPECT_EQ(redone->texturePath, files.File("puff.bmp"));
    // A texture loaded from disk is given by its own path and must never be deleted.
    EXPECT_FALSE(redone->deleteAfterLoad);
}

TEST_F(EditorSessionTest, UnsavedMeansDifferentFromWhatWasLastOpenedOrSaved) {
    // Unsaved means different from the last opened or saved state, not that history is non-empty.
    EXPECT_FALSE(session->HasUnsavedChanges()) << "start-up";
    Change(velpe::ControlRed, [](PanelValues& v) { v.red = 9; });
    EXPECT_TRUE(session->HasUnsavedChanges());
    Change(velpe::ControlRed, [](PanelValues& v) { v.red = 255; });
    EXPECT_FALSE(session->HasUnsavedChanges()) << "changed back by hand";

    Change(velpe::ControlAngle, [](PanelValues& v) { v.angle = 10; });
    // The name has no extension. The session saves to saved.pmf, as the removals below show.
    dialogs.fileAnswers = {files.File("saved")};
    ASSERT_TRUE(session->SaveAs());
    EXPECT_FALSE(session->HasUnsavedChanges());
    session->Undo();
    EXPECT_TRUE(session->HasUnsavedChanges()) << "undone past the save";
    session->Redo();
    EXPECT_FALSE(session->HasUnsavedChanges());

    // A failed save keeps the changes unsaved.
    Change(velpe::ControlAngle, [](PanelValues& v) { v.angle = 11; });
    fs::remove(files.File("saved.pmf"));
    // A folder with the file's name makes the save fail.
    fs::create_directory(files.File("saved.pmf"));
    EXPECT_FALSE(session->Save());
    EXPECT_TRUE(session->HasUnsavedChanges());

    // A texture is a change too; New starts over with nothing unsaved or to undo.
    fs::remove(files.File("saved.pmf"));
    dialogs.saveChangesAnswer = velpe::SaveChoice::No;
    // The pending change makes New ask first. No discards it.
    session->New();
    EXPECT_FALSE(session->HasUnsavedChanges());
    session->LoadTextureFile(files.File("puff.bmp"));
    EXPECT_TRUE(session->HasUnsavedChanges());
    session->New();
    // New also clears the undo history.
    EXPECT_FALSE(session->CanUndo());
    EXPECT_FALSE(session->HasUnsavedChanges());
}

// ---- the question's text ----------------------------------------------------------

TEST(EditorSessionTexts, QuestionNamesTheFileOrUntitled) {
    // Only the file name is shown; an empty path reads as Untitled.
    EXPECT_EQ(velpe::SaveChangesQuestion(""), "Save changes to Untitled?");
    EXPECT_EQ(velpe::SaveChangesQuestion("/fx/fire.pmf"), "Save changes to fire.pmf?");
    EXPECT_EQ(velpe::SaveChangesQuestion("smoke.pmf"), "Save changes to smoke.pmf?");
    EXPECT_STREQ(velpe::BlendMode0Tip, "alpha blending");
    EXPECT_STREQ(velpe::BlendMode1Tip, "additive");
}

TEST(EditorSessionTexts, SliderValuesInTheirSettingsUnits) {
    // Speed shows value / 10 with one decimal (15 gives 1.5). Gravity shows (value - 10) / 100
    // with two decimals (4 gives -0.06, 20 gives 0.10). Zoom has no text.
    const std::tuple<int, int, const char*> cases[] = {
        {velpe::ControlRed, 128, "Red: 128"},      {velpe::ControlGreen, 0, "Green: 0"},
        {velpe::ControlBlue, 255, "Blue: 255"},    {velpe::ControlSpeed, 15, "Speed: 1.5"},
        {velpe::ControlSpeed, 0, "Speed: 0.0"},    {velpe::ControlGravity, 4, "Gravity: -0.06"},
        {velpe::ControlGravity, 10, "Gravity: 0.00"}, {velpe::ControlGravity, 20, "Gravity: 0.10"},
        {velpe::ControlZoom, 10, ""},
    };
    for (const auto& [id, value, text] : cases) EXPECT_EQ(velpe::SliderValueText(id, value), text) << id;
}

TEST_F(EditorSessionTest, UntitledYesAsksForANameAndCancellingItKeepsEverything) {
    Change(velpe::ControlRed, [](PanelValues& v) { v.red = 1; });
    dialogs.saveChangesAnswer = velpe::SaveChoice::Yes;
    // An empty file answer is how the scripted save dialog reports a cancel.
    dialogs.fileAnswers = {""};  // the save dialog cancelled
    // Yes on an untitled file opens the save dialog. Cancelling that makes Close return false.
    EXPECT_FALSE(session->Close());
    session->New();
    EXPECT_EQ(panel.values.red, 1);
    // New asks the question again and its save also ends with no name, giving four dialog calls
    // and no change.
    ASSERT_EQ(dialogs.calls.size(), 4u);
    EXPECT_EQ(dialogs.calls[0].kind, "savechanges");
    EXPECT_EQ(dialogs.calls[0].title, "Velmor Tools - Particle Editor");
    EXPECT_EQ(dialogs.calls[0].defaultName, "Save changes to Untitled?");
    EXPECT_EQ(dialogs.calls[1].kind, "save");
    EXPECT_EQ(dialogs.calls[1].title, "Save...");

    dialogs.fileAnswers = {files.File("named")};
    // The name gets .pmf added and the save lets Close go through.
    EXPECT_TRUE(session->Close());
    EXPECT_EQ(session->CurrentFile(), files.File("named.pmf"));
    formats::PmfContents contents;
    ASSERT_EQ(formats::ReadPmfFile(files.File("named.pmf"), contents), formats::PmfRead);
    // Panel colours 0 to 255 are stored as fractions, so red 1 is saved as 1 / 255.
    EXPECT_EQ(contents.settings.red, 1 / 255.0f);
}

// ---- drops ------------------------------------------------------------------------

TEST_F(EditorSessionTest, ADroppedEmitterFileOpensAndAnythingElseIsTheTexture) {
    PanelValues inFile;
    inFile.angle = 77;
    // An upper-case extension, to show the emitter file is still recognised.
    WritePmf(files.File("drop.PMF"), inFile, texture);

    // Only the PNG takes effect in this drop: it becomes the texture with no dialog, and the angle
    // stays 0 as the check below shows.
    session->DropFiles({files.File("other.png"), files.File("drop.PMF")});
    const auto reload = link.TakeReload();
    ASSERT_TRUE(reload.has_value());
    EXPECT_EQ(reload->texturePath, files.File("other.png"));
    EXPECT_EQ(session->TexturePath(), files.File("other.png"));
    EXPECT_TRUE(dialogs.calls.empty()) << "no dialog for a dropped texture";
    EXPECT_TRUE(session->HasUnsavedChanges());

    // The texture is unsaved: the drop of an emitter file asks first.
    dialogs.saveChangesAnswer = velpe::SaveChoice::Cancel;
    // Cancel on the question leaves the panel untouched.
    session->DropFiles({files.File("drop.PMF")});
    EXPECT_EQ(panel.values.angle, 0);
    EXPECT_EQ(dialogs.Count("savechanges"), 1);
    dialogs.saveChangesAnswer = velpe::SaveChoice::No;
    // No opens the dropped file directly, without the open dialog. It is kept under the name it
    // was dropped with.
    session->DropFiles({files.File("drop.PMF")});
    EXPECT_EQ(panel.values.angle, 77);
    EXPECT_EQ(session->CurrentFile(), files.File("drop.PMF"));
    EXPECT_EQ(dialogs.Count("open"), 0);
    EXPECT_FALSE(session->HasUnsavedChanges());

    // The undo of the dropped texture went with the opened file; nothing dropped does nothing.
    EXPECT_FALSE(session->CanUndo());
    session->DropFiles({});
    EXPECT_EQ(panel.values.angle, 77);
    // A dropped .pmf that is not an emitter file changes nothing.
    WriteFile(files.File("bad.pmf"), {'P', 'M', 'F', '\n'});
    session->DropFiles({files.File("bad.pmf")});
    EXPECT_EQ(session->CurrentFile(), files.File("drop.PMF"));
}

// ---- recent files -------------------------------------------------------------------

TEST_F(EditorSessionTest, RecentFilesAreTheLastOpenedOrSavedAndSurviveARestart) {
    // Neither of these folders exists yet. Saving must create them, since a second session reads
    // the list back from here.
    const std::string settings = (files.Path() / "config" / "velpe" / "settings").string();
    session->UseSettingsFile(settings);
    EXPECT_TRUE(session->RecentFileNames().empty()) << "no settings file yet";
    int changes = 0;
    session->SetChangeListener([&changes] { ++changes; });

    // Eight saves give e0.pmf to e7.pmf, newest first.
    for (int i = 0; i < 8; ++i) {
        dialogs.fileAnswers = {files.File("e" + std::to_string(i))};
        ASSERT_TRUE(session->SaveAs());
    }
    EXPECT_GT(changes, 0);
    dialogs.fileAnswers = {files.File("e3.pmf")};
    session->Open();
    const std::vector<std::string> expected = {files.File("e3.pmf"), files.File("e7.pmf"), files.File("e6.pmf"),
                                               files.File("e5.pmf"), files.File("e4.pmf"), files.File("e2.pmf")};
    // Opening e3 moves it to the front without duplicating it. The list keeps six names, so e1 and
    // e0 fall off.
    EXPECT_EQ(session->RecentFileNames(), expected);

    // The next run reads the same list.
    StandInPanel panel2;
    velpe::PreviewLink link2;
    velpe::EditorSession next(panel2, dialogs, link2);
    next.UseSettingsFile(settings);
    EXPECT_EQ(next.RecentFileNames(), expected);

    // A recent file opens through the command of its place, with the question when needed.
    Change(velpe::ControlRed, [](PanelValues& v) { v.red = 2; });
    dialogs.saveChangesAnswer = velpe::SaveChoice::Cancel;
    // Index 2 is e6. Cancel on the question keeps e3 open.
    session->RunCommand(velpe::CommandRecentFirst + 2);
    EXPECT_EQ(session->CurrentFile(), files.File("e3.pmf"));
    dialogs.saveChangesAnswer = velpe::SaveChoice::No;
    session->RunCommand(velpe::CommandRecentFirst + 2);
    EXPECT_EQ(session->CurrentFile(), files.File("e6.pmf"));
    // Opening e6 moves it first: the list becomes e6, e3, e7, e5, e4, e2, so index 3 is now e5.
    EXPECT_EQ(session->RecentFileNames().front(), files.File("e6.pmf"));

    // One that is gone leaves the list, and nothing else changes.
    fs::remove(files.File("e5.pmf"));
    // The missing e5 is dropped from the list; the open file stays e6.
    session->RunCommand(velpe::CommandRecentFirst + 3);
    EXPECT_EQ(session->CurrentFile(), files.File("e6.pmf"));
    EXPECT_EQ(session->RecentFileNames().size(), 5u);
    for (const std::string& name : session->RecentFileNames()) EXPECT_NE(name, files.File("e5.pmf"));
    next.UseSettingsFile(settings);
    // Re-reading shows that the shortened list was written to the settings file.
    EXPECT_EQ(next.RecentFileNames(), session->RecentFileNames());
}

TEST_F(EditorSessionTest, ADamagedOrMissingSettingsFileIsIgnored) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> names;
    };
    const std::string a = files.File("a.pmf"), b = files.File("b.pmf");
    // The file must start with exactly "velpe settings 1". CR LF endings are accepted; unknown
    // lines, empty entries and repeats are skipped; a missing final line end is fine. A file over
    // the size limit is rejected as a whole, even with a valid header.
    const Case cases[] = {
        {"empty", "", {}},
        {"another header", "velpe settings 2\nrecent=" + a + "\n", {}},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rrecent=x", 20), {}},
        {"only the header", "velpe settings 1", {}},
        {"CR LF lines, junk and repeats skipped",
         "velpe settings 1\r\nrecent=" + a + "\r\nfoo\r\nrecent=\r\nrecent=" + a + "\r\nrecent=" + b + "\r\n",
         {a, b}},
        {"no final line end", "velpe settings 1\nrecent=" + b, {b}},
        {"too large to be ours", "velpe settings 1\nrecent=" + a + "\n" + std::string(70000, '#'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string settings = files.File("settings");
        WriteFile(settings, Bytes(c.content.begin(), c.content.end()));
        velpe::RecentFiles recent;
        recent.Load(settings);
        EXPECT_EQ(recent.Names(), c.names);
        // The next change writes a good file over it.
        recent.Add(files.File("c.pmf"));
        velpe::RecentFiles reread;
        reread.Load(settings);
        EXPECT_EQ(reread.Names().front(), files.File("c.pmf"));
        // Every rejected file leaves an empty list, so after the Add the file holds just c plus
        // whatever was read.
        EXPECT_EQ(reread.Names().size(), c.names.size() + 1);
    }
    // Missing, or a folder in its place: an empty list, and the editor works on.
    velpe::RecentFiles missing;
    // A missing folder gives an empty list.
    missing.Load(files.File("nothing/settings"));
    EXPECT_TRUE(missing.Names().empty());
    fs::create_directory(files.File("folder"));
    // A folder where the settings file should be reads as an empty list. Saving still works and
    // keeps the name in memory, while the folder is left as it was.
    session->UseSettingsFile(files.File("folder"));
    EXPECT_TRUE(session->RecentFileNames().empty());
    dialogs.fileAnswers = {files.File("works")};
    EXPECT_TRUE(session->SaveAs());
    EXPECT_EQ(session->RecentFileNames().size(), 1u);
    EXPECT_TRUE(fs::is_directory(files.File("folder")));
}

#ifdef _WIN32
TEST(EditorSettingsFile, LivesInTheUsersApplicationDataFolder) {
    {
        ScopedEnv appData("APPDATA", "C:\\Users\\designer\\AppData\\Roaming");
        // APPDATA is used as it stands. The settings file is velpe\settings under it; without
        // APPDATA both are empty.
        EXPECT_EQ(velmor::host::UserConfigFolder(), "C:\\Users\\designer\\AppData\\Roaming");
        EXPECT_EQ(velpe::DefaultSettingsFile(), "C:\\Users\\designer\\AppData\\Roaming\\velpe\\settings");
    }
    ScopedEnv noAppData("APPDATA", nullptr);
    EXPECT_EQ(velmor::host::UserConfigFolder(), "");
    EXPECT_EQ(velpe::DefaultSettingsFile(), "");
}
#else
TEST(EditorSettingsFile, LivesInTheUsersConfigurationFolder) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
        // An absolute XDG_CONFIG_HOME is used directly. A relative, empty or unset one falls back
        // to HOME/.config.
        EXPECT_EQ(velmor::host::UserConfigFolder(), "/somewhere/config");
        EXPECT_EQ(velpe::DefaultSettingsFile(), "/somewhere/config/velpe/settings");
    }
    ScopedEnv home("HOME", "/home/designer");
    for (const char* config : {"relative/config", "", static_cast<const char*>(nullptr)}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", config);
        EXPECT_EQ(velmor::host::UserConfigFolder(), "/home/designer/.config");
    }
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    // With neither variable set there is no folder and no settings file.
    EXPECT_EQ(velmor::host::UserConfigFolder(), "");
    EXPECT_EQ(velpe::DefaultSettingsFile(), "");
}
#endif

}  // namespace
}  // namespace velmor::test

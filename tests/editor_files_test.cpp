// The editor's file commands through the front-end's main window (Qt's
// offscreen platform on Linux, the Win32 controls under Wine), with scripted
// dialogs: Save and Save as (extension, overwrite question, the texture that
// goes into the file), Open (what the panel shows, the texture copy the
// preview loads) and what reading must never do to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "identifiers.h"
#include "main_window.h"
#include "particles/emitter_file.h"
#include "property_panel.h"
#include "support/editor_fixture.h"
#include "support/image_files.h"
#include "support/scratch_dir.h"

namespace velmor::test {
namespace {

namespace fs = std::filesystem;
using formats::PmfContents;
using formats::PmfRead;
using formats::PmfSettings;

Bytes ReadBytes(const fs::path& path) { return ReadFileBytes(path); }

class EditorFilesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartEditorFrontEnd(); }

    void SetUp() override {
        // The system's temporary folder, as the editor finds it, is one of
        // the test's own, so that what lands there can be checked.
        temporaryFolder = std::make_unique<TemporaryFolderOverride>(temp.Path().string());
        texture = EncodeBmp(8, 8, Solid({200, 100, 50}), 24);
        WriteFile((folder / "puff.bmp").string(), texture);
        window = std::make_unique<velpe::MainWindow>(&dialogs);
        panel = window->Panel();
        UseTexture(folder / "puff.bmp");
        // The texture is the emitter's from the start, not a change to save.
        window->RunCommand(velpe::CommandNew);
        ASSERT_FALSE(window->Session().HasUnsavedChanges());
        window->Link().TakeCalls();
        dialogs.calls.clear();
    }

    void TearDown() override {
        window.reset();
        temporaryFolder.reset();
    }

    // "Load" with the given answer; the preview's reload is taken off the link.
    void UseTexture(const fs::path& path) {
        dialogs.fileAnswers = {path.string()};
        window->Session().LoadTexture();
        window->Link().TakeReload();
    }

    std::string In(const char* name) const { return files.File(name); }

    // A panel whose every value differs from the start-up panel.
    static velpe::PanelValues Edited() {
        velpe::PanelValues values;
        values.red = 51;
        values.green = 102;
        values.blue = 204;
        values.zoom = 25;
        values.additive = false;
        values.angle = 90;
        values.angleRange = 45;
        values.speed = 15;
        values.gravity = 4;
        values.emitTimeText = "35";
        values.lifeText = "1.50";
        return values;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<velpe::MainWindow> window;
    velpe::PropertyPanel* panel = nullptr;
    ScratchDir files;
    ScratchDir temp;
    const fs::path& folder = files.Path();
    std::unique_ptr<TemporaryFolderOverride> temporaryFolder;
    Bytes texture;
};

// ---- Save as / Save -----------------------------------------------------------

TEST_F(EditorFilesTest, SaveAsAddsTheExtensionUnlessTheNameHasIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"effect", "effect.pmf"},       {"EFFECT.PMF", "EFFECT.PMF"},         {"mixed.Pmf", "mixed.Pmf"},
        {"pmf", "pmf.pmf"},             {"effect.pmf.bak", "effect.pmf.bak.pmf"}, {"dotless_pmf", "dotless_pmf.pmf"},
    };
    for (const auto& [answer, written] : cases) {
        SCOPED_TRACE(answer);
        dialogs.fileAnswers = {In(answer)};
        window->RunCommand(velpe::CommandSaveAs);
        EXPECT_TRUE(fs::is_regular_file(In(written)));
        EXPECT_EQ(window->Session().CurrentFile(), In(written));
        EXPECT_EQ(window->Session().SaveDefault(), In(written));
        if (std::string(answer) != written) {
            EXPECT_FALSE(fs::exists(In(answer)));
        }
    }
    const DialogCall& asked = dialogs.calls.front();
    EXPECT_EQ(asked.kind, "save");
    EXPECT_EQ(asked.title, "Save as...");
    EXPECT_EQ(asked.filters,
              (std::vector<std::string>{"ParticleEmitter Material File (*.pmf)", "All Files (*)"}));
#ifdef _WIN32
    // Windows' file names ignore case: "EFFECT.PMF" is the "effect.pmf" saved before.
    EXPECT_EQ(dialogs.Count("yesno"), 1);
#else
    EXPECT_EQ(dialogs.Count("yesno"), 0);
#endif
}

TEST_F(EditorFilesTest, SaveAsksOnlyWhileThereIsNoCurrentFile) {
    dialogs.fileAnswers = {In("first")};
    window->RunCommand(velpe::CommandSave);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, "Save...");
    EXPECT_EQ(dialogs.calls[0].defaultName, "");
    const std::string first = In("first.pmf");
    EXPECT_EQ(window->Session().CurrentFile(), first);

    // Now Save writes the current file without any question.
    panel->Show(Edited());
    window->RunCommand(velpe::CommandSave);
    EXPECT_EQ(dialogs.calls.size(), 1u);
    PmfContents contents;
    ASSERT_EQ(ReadPmfFile(first.c_str(), contents), PmfRead);
    EXPECT_EQ(contents.settings.angle, 90);

    // Save as offers the last answer and always asks.
    window->RunCommand(velpe::CommandSaveAs);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].defaultName, first);
    // Cancelled: the default is forgotten, the current file stays.
    EXPECT_EQ(window->Session().SaveDefault(), "");
    EXPECT_EQ(window->Session().CurrentFile(), first);

    // New forgets the current file, so the next Save asks again.
    window->RunCommand(velpe::CommandNew);
    window->RunCommand(velpe::CommandSave);
    EXPECT_EQ(dialogs.calls.size(), 3u);
}

TEST_F(EditorFilesTest, OverwriteQuestionGuardsExistingFiles) {
    const Bytes old = {'o', 'l', 'd'};
    WriteFile(In("taken.pmf"), old);
    dialogs.fileAnswers = {In("kept")};
    window->RunCommand(velpe::CommandSaveAs);
    ASSERT_EQ(window->Session().CurrentFile(), In("kept.pmf"));

    dialogs.yesNoAnswer = false;
    dialogs.fileAnswers = {In("taken")};
    window->RunCommand(velpe::CommandSaveAs);
    ASSERT_EQ(dialogs.Count("yesno"), 1);
    const DialogCall& question = dialogs.calls.back();
    EXPECT_EQ(question.title, "Velmor Tools - Particle Editor");
    EXPECT_EQ(question.defaultName, "Do you want to overwrite the existing file?");
    EXPECT_EQ(ReadBytes(In("taken.pmf")), old);
    EXPECT_EQ(window->Session().CurrentFile(), In("kept.pmf"));

    dialogs.yesNoAnswer = true;
    dialogs.fileAnswers = {In("taken.pmf")};
    window->RunCommand(velpe::CommandSaveAs);
    EXPECT_EQ(dialogs.Count("yesno"), 2);
    EXPECT_EQ(ReadBytes(In("taken.pmf")).size(), 52 + texture.size());
    EXPECT_EQ(window->Session().CurrentFile(), In("taken.pmf"));
}

TEST_F(EditorFilesTest, AFileThatCannotBeWrittenIsReportedAndNotRemembered) {
    // A folder of that name: no overwrite question, and no file to write.
    fs::create_directory(In("folder.pmf"));
    dialogs.fileAnswers = {In("folder.pmf"), In("missing_dir/effect")};
    window->RunCommand(velpe::CommandSaveAs);
    window->RunCommand(velpe::CommandSaveAs);
    EXPECT_EQ(dialogs.Count("yesno"), 0);
    ASSERT_EQ(dialogs.Count("message"), 2);
    EXPECT_EQ(dialogs.calls.back().title, "Velmor Tools - Particle Editor");
    EXPECT_EQ(dialogs.calls.back().defaultName, "The file could not be saved.");
    EXPECT_EQ(window->Session().CurrentFile(), "");
}

TEST_F(EditorFilesTest, SavedFileHoldsThePanelAndTheTextureFile) {
    panel->Show(Edited());
    ASSERT_TRUE(window->Session().SaveEmitterFile(In("saved.pmf")));
    const Bytes bytes = ReadBytes(In("saved.pmf"));
    ASSERT_EQ(bytes.size(), 52 + texture.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{'p', 'm', 'f', 13, 10, 1, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 52, bytes.end()), texture);
    PmfContents contents;
    ASSERT_EQ(ReadPmfFile(In("saved.pmf").c_str(), contents), PmfRead);
    const PmfSettings expected = velpe::SettingsFromPanel(Edited());
    EXPECT_EQ(contents.settings.red, expected.red);
    EXPECT_FLOAT_EQ(contents.settings.red, 0.2f);
    EXPECT_FLOAT_EQ(contents.settings.zoom, 2.5f);
    EXPECT_EQ(contents.settings.blendMode, 0);
    EXPECT_EQ(contents.settings.angle, 90);
    EXPECT_EQ(contents.settings.angleRange, 45);
    EXPECT_FLOAT_EQ(contents.settings.speed, 1.5f);
    EXPECT_FLOAT_EQ(contents.settings.gravity, -0.06f);
    EXPECT_EQ(contents.settings.emitTime, 35);
    EXPECT_FLOAT_EQ(contents.settings.life, 1.5f);
}

TEST_F(EditorFilesTest, TextureFileIsReadWithoutBeingCreatedOrChanged) {
    // Missing: an empty texture section, and no file appears.
    UseTexture(folder / "gone.bmp");
    ASSERT_TRUE(window->Session().SaveEmitterFile(In("missing.pmf")));
    EXPECT_EQ(ReadBytes(In("missing.pmf")).size(), 52u);
    EXPECT_FALSE(fs::exists(In("gone.bmp")));

    // Read-only: embedded all the same, and left as it was.
    const fs::path locked = folder / "locked.bmp";
    WriteFile(locked.string(), texture);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto stamp = fs::last_write_time(locked);
    UseTexture(locked);
    ASSERT_TRUE(window->Session().SaveEmitterFile(In("locked.pmf")));
    const Bytes saved = ReadBytes(In("locked.pmf"));
    ASSERT_EQ(saved.size(), 52 + texture.size());
    EXPECT_EQ(Bytes(saved.begin() + 52, saved.end()), texture);
    EXPECT_EQ(fs::last_write_time(locked), stamp);
    EXPECT_EQ(fs::status(locked).permissions() & fs::perms::owner_write, fs::perms::none);

    // Not a readable file at all: the file ends after the life value.
    UseTexture(folder);
    ASSERT_TRUE(window->Session().SaveEmitterFile(In("folder.pmf")));
    EXPECT_EQ(ReadBytes(In("folder.pmf")).size(), 48u);
}

// ---- Open ---------------------------------------------------------------------

class EditorOpenTest : public EditorFilesTest {
protected:
    void SetUp() override {
        EditorFilesTest::SetUp();
        opened = EncodePng(5, 3, Solid({10, 220, 30, 128}), PngKind::Rgba);
        const PmfSettings settings = velpe::SettingsFromPanel(Edited());
        ASSERT_TRUE(WritePmfFile(In("effect.pmf").c_str(), settings, &opened));
        original = ReadBytes(In("effect.pmf"));
    }

    Bytes opened;
    Bytes original;
};

TEST_F(EditorOpenTest, ShowsTheFileInThePanel) {
    dialogs.fileAnswers = {In("effect.pmf")};
    window->RunCommand(velpe::CommandOpen);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, "Open...");
    EXPECT_EQ(dialogs.calls[0].filters,
              (std::vector<std::string>{"ParticleEmitter Material File (*.pmf)", "All Files (*)"}));
    EXPECT_EQ(panel->Values(), Edited());
    EXPECT_EQ(ControlText(*panel, velpe::ControlLife), "1.50");
    EXPECT_EQ(ControlText(*panel, velpe::ControlZoom), "2.50");
    EXPECT_EQ(window->Session().CurrentFile(), In("effect.pmf"));
    EXPECT_EQ(window->Session().OpenDefault(), In("effect.pmf"));
    EXPECT_EQ(window->Link().Panel(), Edited());

    // The colour goes to the emitter at once; the rest with the reload.
    LinkedEmitter emitter;
    const auto calls = emitter.ApplyQueued(window->Link());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(emitter->red, 0.2f);
    EXPECT_FLOAT_EQ(emitter->green, 0.4f);
    EXPECT_FLOAT_EQ(emitter->blue, 0.8f);
}

TEST_F(EditorOpenTest, TextureTravelsInAPrivateCopyAwayFromTheFile) {
    dialogs.fileAnswers = {In("effect.pmf")};
    window->RunCommand(velpe::CommandOpen);
    const auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    EXPECT_TRUE(reload->deleteAfterLoad);
    const fs::path copy = reload->texturePath;
    EXPECT_EQ(copy.parent_path(), temp.Path());
    EXPECT_EQ(temp.Entries().size(), 1u);
    EXPECT_EQ(ReadBytes(copy), opened);
#ifndef _WIN32
    // Windows keeps no owner, group and other bits: the folder's access rules apply there.
    EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write) << "private to the user";
#endif
    EXPECT_EQ(window->Session().TexturePath(), copy.string());
    // Nothing was written next to the opened file.
    EXPECT_EQ(files.Entries(), (std::vector<std::string>{"effect.pmf", "puff.bmp"}));
}

TEST_F(EditorOpenTest, SaveAfterOpenWritesTheSameBytes) {
    dialogs.fileAnswers = {In("effect.pmf")};
    window->RunCommand(velpe::CommandOpen);
    // The preview loads the copy and deletes it.
    const auto reload = window->Link().TakeReload();
    ASSERT_TRUE(reload.has_value());
    fs::remove(reload->texturePath);

    window->RunCommand(velpe::CommandSave);
    EXPECT_EQ(dialogs.calls.size(), 1u);  // no question: the opened file is current
    EXPECT_EQ(ReadBytes(In("effect.pmf")), original);

    // Loading another texture ends the use of the opened one.
    UseTexture(folder / "puff.bmp");
    ASSERT_TRUE(window->Session().SaveEmitterFile(In("other.pmf")));
    const Bytes other = ReadBytes(In("other.pmf"));
    EXPECT_EQ(Bytes(other.begin() + 52, other.end()), texture);
}

TEST_F(EditorOpenTest, WhatIsNotAnEmitterFileChangesNothing) {
    Bytes upper = original;
    upper[0] = 'P', upper[1] = 'M', upper[2] = 'F';
    WriteFile(In("upper.pmf"), upper);
    panel->Show(Edited());
    window->Link().PublishPanel(Edited());
    const std::string texturePath = window->Session().TexturePath();
    const auto before = files.Entries();

    const std::string answers[] = {In("upper.pmf"), In("absent.pmf"), folder.string()};
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        dialogs.fileAnswers = {answer};
        window->RunCommand(velpe::CommandOpen);
        EXPECT_EQ(panel->Values(), Edited());
        EXPECT_EQ(window->Session().CurrentFile(), "");
        EXPECT_EQ(window->Session().TexturePath(), texturePath);
        EXPECT_TRUE(window->Link().TakeCalls().empty());
        EXPECT_FALSE(window->Link().TakeReload().has_value());
    }
    // Reading created nothing (the missing name stays missing) and changed nothing.
    EXPECT_EQ(files.Entries(), before);
    EXPECT_EQ(ReadBytes(In("upper.pmf")), upper);
    EXPECT_TRUE(temp.Entries().empty());

    // A cancelled dialog forgets the default.
    window->RunCommand(velpe::CommandOpen);
    EXPECT_EQ(window->Session().OpenDefault(), "");
}

TEST_F(EditorOpenTest, PrivateCopiesNeverOutliveTheirUse) {
    // Opened twice before the preview took the first copy: the first goes.
    dialogs.fileAnswers = {In("effect.pmf"), In("effect.pmf")};
    window->RunCommand(velpe::CommandOpen);
    const std::string first = window->Session().TexturePath();
    ASSERT_TRUE(fs::exists(first));
    window->RunCommand(velpe::CommandOpen);
    const std::string second = window->Session().TexturePath();
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    // The editor closes before the preview loaded it.
    window.reset();
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(temp.Entries().empty());
}

}  // namespace
}  // namespace velmor::test

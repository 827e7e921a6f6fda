// velpe's editing logic, apart from any widget: the editor state, the control
// events, the commands New, Open, Save, Save as, Exit, About and "Load", undo
// and redo, dropped files, the recent files, and whether there are changes
// that a command would lose. It sees the property panel through PanelView and
// asks the user through EditorDialogs, so both can be real widgets or
// stand-ins. Everything here runs on the GUI thread; the emitter is reached
// only through PreviewLink.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit_history.h"
#include "panel_values.h"
#include "preview_link.h"
#include "recent_files.h"

namespace velpe {

class PanelView {
public:
    virtual ~PanelView() = default;
    virtual PanelValues Values() const = 0;
    // Shows `values` without raising control events.
    virtual void Show(const PanelValues& values) = 0;
};

enum class MessageKind { Information, Warning };
enum class SaveChoice { Yes, No, Cancel };

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // A file name, or empty when the user cancelled. `filters` are Qt filter
    // strings, the first one selected.
    virtual std::string AskOpenFile(const std::string& title, const std::string& defaultName,
                                    const std::vector<std::string>& filters) = 0;
    // Never asks about overwriting: the caller does.
    virtual std::string AskSaveFile(const std::string& title, const std::string& defaultName,
                                    const std::vector<std::string>& filters) = 0;
    virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    virtual void ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) = 0;
    // A question with the answers Yes, No and Cancel (closing the box is Cancel).
    virtual SaveChoice AskSaveChanges(const std::string& caption, const std::string& text) = 0;
};

inline constexpr const char* EditorCaption = "Velmor Tools - Particle Editor";
inline constexpr const char* OverwriteQuestion = "Do you want to overwrite the existing file?";
inline constexpr const char* SaveFailedText = "The file could not be saved.";
inline constexpr const char* AboutCaption = "About";
inline constexpr const char* AboutText = "Velmor Tools - Particle Editor\nVersion: 1.0";
inline constexpr const char* StartTexture = "smoke.bmp";
// The name the unsaved-changes question gives a panel never saved to a file.
inline constexpr const char* UntitledName = "Untitled";
// Tooltips of the blend-mode buttons 6 and 7.
inline constexpr const char* BlendMode0Tip = "alpha blending";
inline constexpr const char* BlendMode1Tip = "additive";

// "Save changes to <name>?", with the file's name without its folder.
std::string SaveChangesQuestion(const std::string& currentFile);

// File names in these functions are in the file system's encoding.
class EditorSession {
public:
    EditorSession(PanelView& panel, EditorDialogs& dialogs, PreviewLink& link);

    // A control of the panel changed (or, for "Load", was clicked). Each
    // change is one step to undo; keys typed into one text field or spin box
    // one after another are one step.
    void ControlChanged(int controlId);
    // Changes between these two are one step to undo (a slider drag).
    void BeginGesture();
    void EndGesture();
    // Commands 0 to 7 and the recent files (CommandRecentFirst + index).
    // Exit (4) belongs to the front-end: it ends the program when Close()
    // allows it, as for its close box.
    void RunCommand(int commandId);

    // New, Open and Close first ask whether to save what differs (panel or
    // texture) from what was last opened or saved; they go on after Yes (once
    // the save worked) or No, and change nothing after Cancel. New and a
    // successful open start a fresh undo history.
    void New();
    void Open();
    // Opens `name` as Open does after its dialog (a dropped or recent file).
    // False when it was not opened (cancelled, or not an emitter file).
    bool OpenFile(const std::string& name);
    bool Save();
    bool SaveAs();
    // Whether the editor may end now (Exit and the close box).
    bool Close();
    void About();
    void LoadTexture();
    // Uses `name` as the texture, as "Load" does after its dialog.
    void LoadTextureFile(const std::string& name);
    // Files dropped on the window: the first one counts. A .pmf file opens
    // (OpenFile), anything else becomes the texture (LoadTextureFile).
    void DropFiles(const std::vector<std::string>& names);
    void OpenRecent(std::size_t index);
    void Undo();
    void Redo();
    // Writes the panel's settings and the texture to `name`; false (and
    // nothing recorded) when the file could not be written.
    bool SaveEmitterFile(const std::string& name);

    // Reads the recent files from `settingsFile` and keeps them there; empty
    // keeps them in memory only (the default).
    void UseSettingsFile(const std::string& settingsFile);
    // Called after anything a front-end shows besides the panel may have
    // changed: the recent files, what can be undone or redone.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    bool HasUnsavedChanges() const;
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const std::vector<std::string>& RecentFileNames() const { return recent_.Names(); }

    const std::string& TexturePath() const { return texturePath_; }
    const std::string& CurrentFile() const { return currentFile_; }
    const std::string& SaveDefault() const { return saveDefault_; }
    const std::string& OpenDefault() const { return openDefault_; }

private:
    bool SaveUnderAskedName(const char* title);
    // Open after its question and dialog: false when `name` is not an
    // emitter file, which changes nothing.
    bool ReadIntoPanel(const std::string& name);
    // Asks about unsaved changes when there are any: true to go on.
    bool MayDiscardChanges();
    void QueueColour(const PanelValues& panel);
    void QueueAll(const PanelValues& panel);
    EditorState State() const;
    // Records the present state as a step to undo.
    void RecordStep(int mergeKey = 0);
    // Shows `state`: the panel, its settings on the emitter, and its texture
    // reloaded when it is another one.
    void Restore(const EditorState& state);
    // The panel as it is now counts as saved.
    void MarkSaved();
    void Changed() const;
    // The texture bytes a save embeds: the opened file's own bytes while its
    // texture is in use; otherwise the file `texturePath_` names, empty when
    // there is none, and no bytes at all when it cannot be read.
    std::optional<std::vector<uint8_t>> TextureForSave() const;

    PanelView& panel_;
    EditorDialogs& dialogs_;
    PreviewLink& link_;
    std::string texturePath_ = StartTexture;
    std::string currentFile_;
    std::string saveDefault_;
    std::string openDefault_;
    // The texture of the last opened file. Its private copy on disk goes as
    // soon as the preview has loaded it, so saves take the bytes from here.
    std::shared_ptr<const std::vector<uint8_t>> openedTexture_;
    EditHistory history_;
    // What was last opened or saved (or the start-up or New panel).
    EditorState saved_;
    RecentFiles recent_;
    std::function<void()> listener_;
};

// ".pmf" unless the name already ends in it, in any case.
std::string WithPmfExtension(const std::string& name);

enum class TextureRead { Read, Missing, Unreadable };
// Reads a whole file without creating or changing it.
TextureRead ReadTextureFile(const std::string& path, std::vector<uint8_t>& bytes);

// Writes `bytes` to a new private file in the system's temporary folder;
// its name, or nothing when it could not be written.
std::optional<std::string> WritePrivateTextureCopy(const std::vector<uint8_t>& bytes);

}  // namespace velpe

// velpe's editing logic, apart from any widget: the editor state, the control
// events, and the commands New, Open, Save, Save as, About and "Load". It sees
// the property panel through PanelView and asks the user through
// EditorDialogs, so both can be real widgets or stand-ins. Everything here
// runs on the GUI thread; the emitter is reached only through PreviewLink.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "panel_values.h"
#include "preview_link.h"

namespace velpe {

class PanelView {
public:
    virtual ~PanelView() = default;
    virtual PanelValues Values() const = 0;
    // Shows `values` without raising control events.
    virtual void Show(const PanelValues& values) = 0;
};

enum class MessageKind { Information, Warning };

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
};

inline constexpr const char* EditorCaption = "Velmor Tools - Particle Editor";
inline constexpr const char* OverwriteQuestion = "Do you want to overwrite the existing file?";
inline constexpr const char* SaveFailedText = "The file could not be saved.";
inline constexpr const char* AboutCaption = "About";
inline constexpr const char* AboutText = "Velmor Tools - Particle Editor\nVersion: 1.0";
inline constexpr const char* StartTexture = "smoke.bmp";

// File names in these functions are in the file system's encoding.
class EditorSession {
public:
    EditorSession(PanelView& panel, EditorDialogs& dialogs, PreviewLink& link);

    // A control of the panel changed (or, for "Load", was clicked).
    void ControlChanged(int controlId);
    // Commands 0, 1, 2, 3 and 5; Exit (4) belongs to the main window.
    void RunCommand(int commandId);

    void New();
    void Open();
    void Save();
    void SaveAs();
    void About();
    void LoadTexture();
    // Writes the panel's settings and the texture to `name`; false (and
    // nothing recorded) when the file could not be written.
    bool SaveEmitterFile(const std::string& name);

    const std::string& TexturePath() const { return texturePath_; }
    const std::string& CurrentFile() const { return currentFile_; }
    const std::string& SaveDefault() const { return saveDefault_; }
    const std::string& OpenDefault() const { return openDefault_; }

private:
    void SaveUnderAskedName(const char* title);
    void QueueColour(const PanelValues& panel);
    void QueueAll(const PanelValues& panel);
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
    std::optional<std::vector<uint8_t>> openedTexture_;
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

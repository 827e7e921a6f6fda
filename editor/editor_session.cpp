/*
 * Turns panel edits, commands, dropped files and recent-file choices into emitter calls queued on
 * the preview link, history steps and .pmf reads and writes. A control change publishes the
 * panel's values, queues the matching setter and records a step. New, Open, OpenRecent and Close
 * first pass through MayDiscardChanges, which compares the current state with saved_. The texture
 * is either a chosen file path or the bytes of an opened file, and those bytes reach the preview
 * through a private temporary copy.
 */
#include "editor_session.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "formats/file_access.h"
#include "formats/pmf_file.h"
#include "identifiers.h"
#include "velmor_host.h"

namespace velpe {
namespace {

const std::vector<std::string> PmfFilters = {"ParticleEmitter Material File (*.pmf)", "All Files (*)"};
const std::vector<std::string> TextureFilters = {"All Files (*)"};

using Setter = EmitterCall::Setter;

// True only when the name already ends in .pmf in any letter case, because WithPmfExtension
// returns such a name unchanged: "fire.PMF" is true and "fire.pmf.png" is false.
bool IsPmfName(const std::string& name) { return WithPmfExtension(name) == name; }

// Consecutive changes of these controls, typed or stepped, are one step.
bool MergesTyping(int controlId) {
    // The merge key is the control id itself, so typing into Zoom and then into Angle makes two
    // steps.
    return controlId == ControlZoom || controlId == ControlAngle || controlId == ControlAngleRange ||
           controlId == ControlEmitTime || controlId == ControlLife;
}

// An error while reading the status counts as no existing file, so no overwrite question follows.
bool IsExistingFile(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

// Uses only the file's leaf, falling back to the whole string when the leaf is empty:
// "/tmp/fire.pmf" gives "Save changes to fire.pmf?", and no file gives UntitledName.
std::string SaveChangesQuestion(const std::string& currentFile) {
    std::string name = UntitledName;
    if (!currentFile.empty()) {
        const std::string leaf = std::filesystem::path(currentFile).filename().string();
        name = leaf.empty() ? currentFile : leaf;
    }
    return "Save changes to " + name + "?";
}

// Compares the last four characters case-insensitively: "Fire.PMF" is kept, while "fire" and the
// three-character "pmf" gain ".pmf".
std::string WithPmfExtension(const std::string& name) {
    if (name.size() >= 4) {
        std::string last = name.substr(name.size() - 4);
        for (char& c : last) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (last == ".pmf") return name;
    }
    return name + ".pmf";
}

TextureRead ReadTextureFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Anything but a regular file (a named pipe above all) is refused
    // without being opened, so that it cannot stall the GUI.
    switch (velmor::formats::ReadWholeFile(path, bytes)) {
    case velmor::formats::FileRead::Read: return TextureRead::Read;
    case velmor::formats::FileRead::Missing: return TextureRead::Missing;
    case velmor::formats::FileRead::Unreadable: break;
    }
    return TextureRead::Unreadable;
}

// Returns the name of the written copy, or nothing if there is no temporary folder or the file
// cannot be created or written; a file that failed its write is removed.
std::optional<std::string> WritePrivateTextureCopy(const std::vector<uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    // The image library recognises the type from the content, so the suffix
    // carries no meaning. The file is made private first; the bytes then go
    // in through the same replacing write as every save, which keeps that.
    const std::optional<std::string> name = velmor::formats::CreatePrivateFile(folder, "velpe-texture-", ".dat");
    if (!name) return std::nullopt;
    if (!velmor::host::WriteFileAtomically(name->c_str(), bytes.data(), bytes.size())) {
        std::remove(name->c_str());
        return std::nullopt;
    }
    return name;
}

// The first values are published, then the history and saved_ both start from the same state, so
// at first there is nothing to undo and nothing unsaved.
EditorSession::EditorSession(PanelView& panel, EditorDialogs& dialogs, PreviewLink& link)
    : panel_(panel), dialogs_(dialogs), link_(link) {
    link_.PublishPanel(panel_.Values());
    history_.Reset(State());
    saved_ = State();
}

// Builds the state afresh from the panel's current values and the two texture fields on each call.
EditorState EditorSession::State() const { return {panel_.Values(), {texturePath_, openedTexture_}}; }

void EditorSession::Changed() const {
    if (listener_) listener_();
}

void EditorSession::RecordStep(int mergeKey) {
    history_.Record(State(), mergeKey);
    Changed();
}

// Sealing makes a keyed edit after a save start a new step instead of merging into the one from
// before the save.
void EditorSession::MarkSaved() {
    saved_ = State();
    history_.Seal();
}

// TextureRef compares opened bytes by pointer, so undoing back to the saved state counts as saved
// again.
bool EditorSession::HasUnsavedChanges() const { return State() != saved_; }

// Load opens a dialog and records its own step in LoadTextureFile, so it skips the publish, queue
// and record below.
void EditorSession::ControlChanged(int controlId) {
    if (controlId == ControlLoad) {
        LoadTexture();
        return;
    }
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    switch (controlId) {
    case ControlRed:
    case ControlGreen:
    case ControlBlue: QueueColour(panel); break;
    case ControlBlendMode0: link_.Queue(EmitterCall::Int(Setter::BlendMode, 0)); break;
    case ControlBlendMode1: link_.Queue(EmitterCall::Int(Setter::BlendMode, 1)); break;
    case ControlZoom: link_.Queue(EmitterCall::Float(Setter::Zoom, ZoomFromPanel(panel.zoom))); break;
    case ControlAngle: link_.Queue(EmitterCall::Int(Setter::Angle, panel.angle)); break;
    case ControlAngleRange: link_.Queue(EmitterCall::Int(Setter::AngleRange, panel.angleRange)); break;
    case ControlSpeed: link_.Queue(EmitterCall::Float(Setter::Speed, SpeedFromPanel(panel.speed))); break;
    case ControlEmitTime:
        link_.Queue(EmitterCall::Int(Setter::EmitTime, EmitTimeFromText(panel.emitTimeText)));
        break;
    case ControlLife: link_.Queue(EmitterCall::Float(Setter::Life, LifeFromText(panel.lifeText))); break;
    case ControlGravity: link_.Queue(EmitterCall::Float(Setter::Gravity, GravityFromPanel(panel.gravity))); break;
    default: break;
    }
    // Controls outside MergesTyping get key 0, so each of their changes is its own step unless a
    // gesture group is open.
    RecordStep(MergesTyping(controlId) ? controlId : 0);
}

// Every change recorded until EndGesture joins one undo step.
void EditorSession::BeginGesture() { history_.BeginGroup(); }

void EditorSession::EndGesture() { history_.EndGroup(); }

void EditorSession::RunCommand(int commandId) {
    switch (commandId) {
    case CommandNew: New(); break;
    case CommandOpen: Open(); break;
    case CommandSave: Save(); break;
    case CommandSaveAs: SaveAs(); break;
    case CommandAbout: About(); break;
    case CommandUndo: Undo(); break;
    case CommandRedo: Redo(); break;
    default:
        // Recent-file commands occupy MaxRecentFiles consecutive ids: CommandRecentFirst + 2 opens
        // entry 2.
        if (commandId >= CommandRecentFirst && commandId < CommandRecentFirst + int(MaxRecentFiles))
            OpenRecent(std::size_t(commandId - CommandRecentFirst));
        break;
    }
}

void EditorSession::QueueColour(const PanelValues& panel) {
    link_.Queue(EmitterCall::Color(ColourComponent(panel.red), ColourComponent(panel.green),
                                   ColourComponent(panel.blue)));
}

// Every setting in the order New applies them.
void EditorSession::QueueAll(const PanelValues& panel) {
    QueueColour(panel);
    link_.Queue(EmitterCall::Int(Setter::BlendMode, BlendModeFromPanel(panel.additive)));
    link_.Queue(EmitterCall::Float(Setter::Zoom, ZoomFromPanel(panel.zoom)));
    link_.Queue(EmitterCall::Int(Setter::Angle, panel.angle));
    link_.Queue(EmitterCall::Int(Setter::AngleRange, panel.angleRange));
    link_.Queue(EmitterCall::Float(Setter::Speed, SpeedFromPanel(panel.speed)));
    link_.Queue(EmitterCall::Int(Setter::EmitTime, EmitTimeFromText(panel.emitTimeText)));
    link_.Queue(EmitterCall::Float(Setter::Life, LifeFromText(panel.lifeText)));
    link_.Queue(EmitterCall::Float(Setter::Gravity, GravityFromPanel(panel.gravity)));
}

// Yes allows discarding only if the save succeeds; Cancel, or a failed or declined save, leaves
// everything as it is.
bool EditorSession::MayDiscardChanges() {
    if (!HasUnsavedChanges()) return true;
    switch (dialogs_.AskSaveChanges(EditorCaption, SaveChangesQuestion(currentFile_))) {
    case SaveChoice::Yes: return Save();
    case SaveChoice::No: return true;
    case SaveChoice::Cancel: break;
    }
    return false;
}

// The texture fields are left untouched, so the new emitter keeps its texture, and the queued
// settings reset every other setting on it.
void EditorSession::New() {
    if (!MayDiscardChanges()) return;
    panel_.Show(PanelValues{});
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    QueueAll(panel);
    currentFile_.clear();
    // A new emitter: nothing to undo, nothing unsaved (its texture stays).
    history_.Reset(State());
    MarkSaved();
    Changed();
}

// The answer is kept as the next default even when it is empty.
void EditorSession::Open() {
    if (!MayDiscardChanges()) return;
    const std::string name = dialogs_.AskOpenFile("Open...", openDefault_, PmfFilters);
    openDefault_ = name;
    if (name.empty()) return;
    ReadIntoPanel(name);
}

// False when the user keeps the changes or the file cannot be read as a .pmf.
bool EditorSession::OpenFile(const std::string& name) { return MayDiscardChanges() && ReadIntoPanel(name); }

// A file that fails to read changes nothing. Otherwise the panel, texture, current file, history
// and saved state all switch to the file's.
bool EditorSession::ReadIntoPanel(const std::string& name) {
    velmor::formats::PmfContents contents;
    if (velmor::formats::ReadPmfFile(velmor::host::NativePath(name.c_str()), contents) != velmor::formats::PmfRead)
        return false;

    panel_.Show(PanelFromSettings(contents.settings));
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    if (auto copy = WritePrivateTextureCopy(contents.image)) {
        // The preview's reload takes every other setting from the panel
        // together with the texture.
        texturePath_ = *copy;
        // The bytes are moved only after the copy has been written from them.
        openedTexture_ = std::make_shared<const std::vector<uint8_t>>(std::move(contents.image));
        // The reload carries the panel's settings along with the texture, so only the colour still
        // needs queuing.
        link_.RequestReload({texturePath_, true});
        QueueColour(panel);
    } else {
        // No texture can travel: the settings still reach the emitter, which
        // keeps its texture.
        QueueAll(panel);
    }
    currentFile_ = name;
    history_.Reset(State());
    MarkSaved();
    recent_.Add(name);
    Changed();
    return true;
}

bool EditorSession::Save() {
    // Without a current file, this becomes Save As with the title "Save...".
    if (currentFile_.empty()) return SaveUnderAskedName("Save...");
    if (!SaveEmitterFile(currentFile_)) return false;
    MarkSaved();
    recent_.Add(currentFile_);
    Changed();
    return true;
}

bool EditorSession::SaveAs() { return SaveUnderAskedName("Save as..."); }

bool EditorSession::SaveUnderAskedName(const char* title) {
    std::string name = dialogs_.AskSaveFile(title, saveDefault_, PmfFilters);
    saveDefault_ = name;
    if (name.empty()) return false;
    name = WithPmfExtension(name);
    saveDefault_ = name;
    if (IsExistingFile(name) && !dialogs_.AskYesNo(EditorCaption, OverwriteQuestion)) return false;
    if (!SaveEmitterFile(name)) return false;
    currentFile_ = name;
    MarkSaved();
    recent_.Add(name);
    Changed();
    return true;
}

bool EditorSession::Close() { return MayDiscardChanges(); }

// Opened bytes come first. A chosen file that has vanished gives empty bytes, and an unreadable
// one gives nothing, which EncodePmf then receives as a null pointer.
std::optional<std::vector<uint8_t>> EditorSession::TextureForSave() const {
    if (openedTexture_) return *openedTexture_;
    std::vector<uint8_t> bytes;
    switch (ReadTextureFile(texturePath_, bytes)) {
    case TextureRead::Read: return bytes;
    case TextureRead::Missing: return std::vector<uint8_t>{};
    case TextureRead::Unreadable: break;
    }
    return std::nullopt;
}

bool EditorSession::SaveEmitterFile(const std::string& name) {
    const velmor::formats::PmfSettings settings = SettingsFromPanel(panel_.Values());
    const std::optional<std::vector<uint8_t>> texture = TextureForSave();
    // Encoded in memory, then written in one step: a failed save leaves the
    // previous file whole.
    const std::optional<velmor::formats::Bytes> bytes = velmor::formats::EncodePmf(settings, texture ? &*texture : nullptr);
    // A failed encode and a failed write both end in the same warning.
    if (bytes && velmor::host::WriteFileAtomically(name.c_str(), bytes->data(), bytes->size())) return true;
    dialogs_.ShowMessage(EditorCaption, SaveFailedText, MessageKind::Warning);
    return false;
}

void EditorSession::About() { dialogs_.ShowMessage(AboutCaption, AboutText, MessageKind::Information); }

void EditorSession::LoadTexture() {
    // The dialog starts at the current texture path.
    const std::string name = dialogs_.AskOpenFile("Load texture...", texturePath_, TextureFilters);
    if (name.empty()) return;
    LoadTextureFile(name);
}

// Clearing the opened bytes makes the state name the chosen file, so TextureForSave reads it from
// disk. The step has key 0 and never merges.
void EditorSession::LoadTextureFile(const std::string& name) {
    texturePath_ = name;
    openedTexture_.reset();
    link_.PublishPanel(panel_.Values());
    link_.RequestReload({texturePath_, false});
    RecordStep();
}

// Only the first dropped name counts: a .pmf name opens as an emitter file after the discard
// question, and any other name loads as a texture.
void EditorSession::DropFiles(const std::vector<std::string>& names) {
    if (names.empty() || names.front().empty()) return;
    const std::string& name = names.front();
    if (IsPmfName(name))
        OpenFile(name);
    else
        LoadTextureFile(name);
}

void EditorSession::OpenRecent(std::size_t index) {
    const std::vector<std::string>& names = recent_.Names();
    if (index >= names.size()) return;
    // A copy, because saving inside MayDiscardChanges adds to the recent list that names refers
    // to.
    const std::string name = names[index];
    if (!MayDiscardChanges()) return;
    // The entry is removed only when reading fails, not when the user cancels the discard
    // question.
    if (ReadIntoPanel(name)) return;
    // Gone, or no longer an emitter file: it leaves the list.
    recent_.Remove(name);
    Changed();
}

// Applies a state from the history without recording a step. The settings are always queued again,
// but the texture reloads only when it differs from the current one. If a fresh private copy
// cannot be written, texturePath_ keeps the state's old path and no reload is requested.
void EditorSession::Restore(const EditorState& state) {
    panel_.Show(state.panel);
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    QueueAll(panel);
    const TextureRef current{texturePath_, openedTexture_};
    if (state.texture == current) return;
    openedTexture_ = state.texture.opened;
    texturePath_ = state.texture.path;
    if (openedTexture_) {
        // The private copy went once the preview had loaded it: a new one.
        if (auto copy = WritePrivateTextureCopy(*openedTexture_)) {
            texturePath_ = *copy;
            link_.RequestReload({texturePath_, true});
        }
    } else {
        link_.RequestReload({texturePath_, false});
    }
}

void EditorSession::Undo() {
    // Nothing happens when there is no step to undo.
    if (const std::optional<EditorState> state = history_.Undo()) {
        Restore(*state);
        Changed();
    }
}

void EditorSession::Redo() {
    if (const std::optional<EditorState> state = history_.Redo()) {
        Restore(*state);
        Changed();
    }
}

// Loads the recent-file list from the settings file and tells the listener.
void EditorSession::UseSettingsFile(const std::string& settingsFile) {
    recent_.Load(settingsFile);
    Changed();
}

}  // namespace velpe

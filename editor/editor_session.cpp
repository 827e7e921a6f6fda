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

bool IsExistingFile(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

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

EditorSession::EditorSession(PanelView& panel, EditorDialogs& dialogs, PreviewLink& link)
    : panel_(panel), dialogs_(dialogs), link_(link) {
    link_.PublishPanel(panel_.Values());
}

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
}

void EditorSession::RunCommand(int commandId) {
    switch (commandId) {
    case CommandNew: New(); break;
    case CommandOpen: Open(); break;
    case CommandSave: Save(); break;
    case CommandSaveAs: SaveAs(); break;
    case CommandAbout: About(); break;
    default: break;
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

void EditorSession::New() {
    panel_.Show(PanelValues{});
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    QueueAll(panel);
    currentFile_.clear();
}

void EditorSession::Open() {
    const std::string name = dialogs_.AskOpenFile("Open...", openDefault_, PmfFilters);
    openDefault_ = name;
    if (name.empty()) return;
    velmor::formats::PmfContents contents;
    if (velmor::formats::ReadPmfFile(velmor::host::NativePath(name.c_str()), contents) != velmor::formats::PmfRead) return;

    panel_.Show(PanelFromSettings(contents.settings));
    const PanelValues panel = panel_.Values();
    link_.PublishPanel(panel);
    if (auto copy = WritePrivateTextureCopy(contents.image)) {
        // The preview's reload takes every other setting from the panel
        // together with the texture.
        texturePath_ = *copy;
        openedTexture_ = std::move(contents.image);
        link_.RequestReload({texturePath_, true});
        QueueColour(panel);
    } else {
        // No texture can travel: the settings still reach the emitter, which
        // keeps its texture.
        QueueAll(panel);
    }
    currentFile_ = name;
}

void EditorSession::Save() {
    if (currentFile_.empty()) {
        SaveUnderAskedName("Save...");
        return;
    }
    SaveEmitterFile(currentFile_);
}

void EditorSession::SaveAs() { SaveUnderAskedName("Save as..."); }

void EditorSession::SaveUnderAskedName(const char* title) {
    std::string name = dialogs_.AskSaveFile(title, saveDefault_, PmfFilters);
    saveDefault_ = name;
    if (name.empty()) return;
    name = WithPmfExtension(name);
    saveDefault_ = name;
    if (IsExistingFile(name) && !dialogs_.AskYesNo(EditorCaption, OverwriteQuestion)) return;
    if (SaveEmitterFile(name)) currentFile_ = name;
}

std::optional<std::vector<uint8_t>> EditorSession::TextureForSave() const {
    if (openedTexture_) return openedTexture_;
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
    if (bytes && velmor::host::WriteFileAtomically(name.c_str(), bytes->data(), bytes->size())) return true;
    dialogs_.ShowMessage(EditorCaption, SaveFailedText, MessageKind::Warning);
    return false;
}

void EditorSession::About() { dialogs_.ShowMessage(AboutCaption, AboutText, MessageKind::Information); }

void EditorSession::LoadTexture() {
    const std::string name = dialogs_.AskOpenFile("Load texture...", texturePath_, TextureFilters);
    if (name.empty()) return;
    texturePath_ = name;
    openedTexture_.reset();
    link_.PublishPanel(panel_.Values());
    link_.RequestReload({texturePath_, false});
}

}  // namespace velpe

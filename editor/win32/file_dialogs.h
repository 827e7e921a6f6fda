// The file dialogs and message boxes of the Win32 front-end: the system's
// open and save dialogs and MessageBoxA, owned by the main window.
#pragma once

#include <windows.h>

#include "editor_session.h"

namespace velpe {

class SystemDialogs : public EditorDialogs {
public:
    explicit SystemDialogs(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }

    std::string AskOpenFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override;
    // The session asks its own overwrite question, after adding the extension.
    std::string AskSaveFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    // Yes, No or Cancel; closing the box is Cancel.
    SaveChoice AskSaveChanges(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) override;

private:
    HWND owner_;
};

}  // namespace velpe

/*
 * Shows the system's open and save dialogs and message boxes for the session, each owned by the
 * window in owner_. Both file dialogs go through AskFile, which differs only in the system call it
 * makes.
 */
#include "file_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "file_filters.h"

namespace velpe {
namespace {

// Room for a long path; a default name that does not fit is not offered.
constexpr size_t FileNameRoom = 32768;

std::string AskFile(HWND owner, const std::string& title, const std::string& defaultName,
                    const std::vector<std::string>& filters, bool save) {
    // The buffer starts zeroed, so a copied default name, shorter than the buffer, always ends
    // with a zero byte; the dialog writes the chosen name back into the same buffer.
    std::vector<char> file(FileNameRoom, '\0');
    if (defaultName.size() < FileNameRoom) defaultName.copy(file.data(), defaultName.size());
    const std::string filter = DialogFilterString(filters);
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    // Index 1 selects the first description and pattern pair of the filter string.
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = DWORD(file.size());
    request.lpstrTitle = title.c_str();
    // The current directory stays where the program started: "smoke.bmp"
    // and other relative names keep meaning what they meant.
    request.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const BOOL chosen = save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    // Cancelling, or a failure of the dialog, returns an empty name.
    return chosen ? std::string(file.data()) : std::string();
}

}  // namespace

std::string SystemDialogs::AskOpenFile(const std::string& title, const std::string& defaultName,
                                       const std::vector<std::string>& filters) {
    return AskFile(owner_, title, defaultName, filters, false);
}

std::string SystemDialogs::AskSaveFile(const std::string& title, const std::string& defaultName,
                                       const std::vector<std::string>& filters) {
    return AskFile(owner_, title, defaultName, filters, true);
}

bool SystemDialogs::AskYesNo(const std::string& caption, const std::string& text) {
    return MessageBoxA(owner_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

SaveChoice SystemDialogs::AskSaveChanges(const std::string& caption, const std::string& text) {
    switch (MessageBoxA(owner_, text.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return SaveChoice::Yes;
    case IDNO: return SaveChoice::No;
    // A cancelled box, and a zero return when the box cannot be shown, both become Cancel.
    default: return SaveChoice::Cancel;
    }
}

void SystemDialogs::ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) {
    // Any kind other than Warning shows the information icon.
    const UINT icon = kind == MessageKind::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxA(owner_, text.c_str(), caption.c_str(), MB_OK | icon);
}

}  // namespace velpe

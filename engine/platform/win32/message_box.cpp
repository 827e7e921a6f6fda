// Message boxes: MessageBoxA without an owner window, the text and caption
// passed on as the Windows-1252 bytes they are. Tests replace the presenter,
// so that nothing ever waits for a click.
#include <cstdio>

#include "platform/win32/win32_internal.h"

namespace velmor::platform {
namespace {
UINT IconStyle(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return MB_ICONERROR;
        case MessageIcon::Exclamation: return MB_ICONEXCLAMATION;
        default: return MB_ICONINFORMATION;
    }
}
}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter replacement) { win32::State().presenter.store(replacement); }

void ShowMessageBox(const char* text, const char* caption, MessageIcon icon) {
    if (MessageBoxPresenter custom = win32::State().presenter.load()) {
        custom(text, caption, icon);
        return;
    }
    // MessageBoxA answers 0 only when no box could be shown (no desktop, a
    // service without a window station): then the one line on stderr.
    if (MessageBoxA(nullptr, text ? text : "", caption ? caption : "", MB_OK | IconStyle(icon)) == 0) {
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    }
}

}  // namespace velmor::platform

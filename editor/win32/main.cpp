// velpe on Windows: the engine code built in, its input queries answering
// without the engine window being active (the preview is an embedded window,
// never the active one), the Win32 main window and the preview thread.
#include <windows.h>

#include <commctrl.h>

#include "main_window.h"
#include "velmor_host.h"

int main() {
    velmor::host::StartLibrary();
    velmor::host::SetInputRequiresActiveWindow(false);
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_COOL_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&classes);

    velpe::MainWindow window;
    if (!window.Created()) {
        MessageBoxA(nullptr, "The main window could not be created.", velpe::EditorCaption, MB_OK | MB_ICONERROR);
        return 1;
    }
    // The recent files live in the user's configuration folder.
    window.Session().UseSettingsFile(velpe::DefaultSettingsFile());
    window.QuitWhenClosed();
    window.Show();
    window.StartPreview();
    MSG message{};
    int result = 0;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            result = int(message.wParam);
            break;
        }
        if (got < 0) {
            result = 1;
            break;
        }
        // No dialog-style keyboard handling: in a window that is not a
        // dialog it turns Enter and Escape into commands 1 and 2 (IDOK and
        // IDCANCEL), which are Open and Save here. The menu's shortcuts
        // come first, wherever the focus is in the window.
        if (window.TranslateShortcut(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    window.StopPreview();
    return result;
}

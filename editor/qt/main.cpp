// velpe, the particle editor: the engine code built in, its input queries
// answering without the engine window being active (the preview is an
// embedded window, never the active one), a Qt main window and the preview
// thread.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "main_window.h"
#include "velmor_host.h"

int main(int argc, char** argv) {
    // Before the toolkit opens its display connection: the engine's start-up
    // makes Xlib thread-safe, which must come first.
    velmor::host::StartLibrary();
    // The preview is an engine window: without a display there is nothing to
    // edit in, and the toolkit would abort. One line and status 1 instead.
    if (!velmor::host::HasDisplay()) {
        const char* name = std::getenv("DISPLAY");
        if (name && *name)
            std::fprintf(stderr, "velpe: cannot open the display \"%s\"\n", name);
        else
            std::fprintf(stderr, "velpe: cannot open the display: DISPLAY is not set\n");
        return 1;
    }
    velmor::host::SetInputRequiresActiveWindow(false);
    QApplication application(argc, argv);
    velpe::MainWindow window;
    // The recent files live in the user's configuration folder.
    window.Session().UseSettingsFile(velpe::DefaultSettingsFile());
    window.show();
    window.StartPreview();
    const int result = QApplication::exec();
    window.StopPreview();
    return result;
}

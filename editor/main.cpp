// velpe, the particle editor: the engine code built in, its input queries
// answering without the engine window being active (the preview is an
// embedded window, never the active one), a Qt main window and the preview
// thread.
#include <QApplication>

#include "main_window.h"
#include "velmor_host.h"

int main(int argc, char** argv) {
    // Before the toolkit opens its display connection: the engine's start-up
    // makes Xlib thread-safe, which must come first.
    velmor::host::StartLibrary();
    velmor::host::SetInputRequiresActiveWindow(false);
    QApplication application(argc, argv);
    velpe::MainWindow window;
    window.show();
    window.StartPreview();
    const int result = QApplication::exec();
    window.StopPreview();
    return result;
}

// velpe's main window on Windows: a fixed 830 x 587 client area with a close
// box only, the menu (File, Edit, Help, with keyboard shortcuts), a rebar holding the toolbar, the property panel on the
// left, the preview container on the right and a status bar at the bottom.
// It routes commands and control events to the EditorSession and owns the
// preview thread, which it stops (serving the messages the preview's windows
// send meanwhile) before the window and the container go.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "editor_session.h"
#include "file_dialogs.h"
#include "preview_link.h"
#include "preview_thread.h"
#include "property_panel.h"

namespace velpe {

inline constexpr const char* MainWindowTitle = ".:Velmor Tools:. Particle Editor";

class MainWindow {
public:
    static constexpr int ClientWidth = 830;
    static constexpr int ClientHeight = 587;

    // Builds the window, hidden. `dialogs` replaces the real dialogs (tests);
    // null uses them.
    explicit MainWindow(EditorDialogs* dialogs = nullptr);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Whether the window could be built.
    bool Created() const { return window_ != nullptr; }
    void Show();
    // Ending the window ends the thread's message loop (the program's window).
    void QuitWhenClosed() { quitWhenClosed_ = true; }

    // Starts the preview in the container; call once the window is shown.
    void StartPreview();
    // Before StartPreview: see PreviewThread::ObserveFrames.
    void ObservePreviewFrames(PreviewThread::FrameObserver observer) { preview_.ObserveFrames(std::move(observer)); }
    void StopPreview();
    bool PreviewRunning() const { return preview_.Running(); }

    EditorSession& Session() { return session_; }
    PreviewLink& Link() { return link_; }
    PropertyPanel* Panel() const { return panel_.get(); }
    HWND Handle() const { return window_; }
    HWND PreviewContainer() const { return previewContainer_; }
    HWND Rebar() const { return rebar_; }
    HWND ToolBar() const { return toolBar_; }
    HWND StatusBar() const { return statusBar_; }

    void RunCommand(int commandId);
    // The message loop hands every message here first: the keyboard
    // shortcuts of the menu commands. True when it was one (and is done).
    bool TranslateShortcut(MSG& message);
    // Exit and the close box: asks about unsaved changes, then ends the
    // window unless the user cancelled.
    void Close();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The top-level window itself, before anything that goes into it.
    static HWND CreateFrame(MainWindow* owner);
    void BuildBars();
    void BuildPreviewContainer();
    // When the rebar's height changed: the panel and the preview move below it.
    void LayoutPass();
    // From the preview thread: keeps the picture and wakes the GUI thread.
    void DeliverThumbnail(const velmor::host::DecodedPicture& picture);
    void ShowDeliveredThumbnail();
    // Undo and Redo enabled as the session allows, the recent files in the
    // File menu above Exit.
    void UpdateMenus();
    void DropFiles(HDROP drop);

    SystemDialogs systemDialogs_;
    EditorDialogs& dialogs_;
    PreviewLink link_;
    HWND window_ = nullptr;
    std::unique_ptr<PropertyPanel> panel_;
    EditorSession session_;
    HWND rebar_ = nullptr;
    HWND toolBar_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND previewContainer_ = nullptr;
    HMENU menu_ = nullptr;
    HMENU fileMenu_ = nullptr;
    HACCEL shortcuts_ = nullptr;
    std::vector<std::string> shownRecent_;
    HIMAGELIST icons_ = nullptr;
    int lastRebarHeight_ = 0;
    bool quitWhenClosed_ = false;
    std::mutex thumbnailLock_;
    std::optional<velmor::host::DecodedPicture> thumbnail_;
    PreviewThread preview_;
};

}  // namespace velpe

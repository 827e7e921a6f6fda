// velpe's main window: a fixed 830 x 587 client area with the menu bar and
// the toolbar at the top, the property panel on the left, the preview
// container on the right and a status bar at the bottom. It routes commands
// (menu, toolbar, shortcuts), control events and dropped files to the
// EditorSession, keeps the Edit menu and the recent files in the File menu up
// to date, asks the session before it closes, and owns the preview thread,
// which it stops before the window (and with it the container the engine
// window lives in) goes away.
#pragma once

#include <QWidget>

#include <memory>

#include "editor_session.h"
#include "preview_link.h"
#include "preview_thread.h"

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace velpe {

class PropertyPanel;

// The file dialogs and message boxes of the real program.
class WidgetDialogs : public EditorDialogs {
public:
    explicit WidgetDialogs(QWidget* parent) : parent_(parent) {}
    std::string AskOpenFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override;
    std::string AskSaveFile(const std::string& title, const std::string& defaultName,
                            const std::vector<std::string>& filters) override;
    bool AskYesNo(const std::string& caption, const std::string& text) override;
    void ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) override;
    SaveChoice AskSaveChanges(const std::string& caption, const std::string& text) override;

private:
    QWidget* parent_;
};

class MainWindow : public QWidget {
public:
    static constexpr int ClientWidth = 830;
    static constexpr int ClientHeight = 587;

    // `dialogs` replaces the real dialogs (tests); null uses them.
    explicit MainWindow(EditorDialogs* dialogs = nullptr);
    ~MainWindow() override;

    // Starts the preview in the container; call once the window is shown.
    void StartPreview();
    void StopPreview();
    bool PreviewRunning() const { return preview_.Running(); }

    EditorSession& Session() { return session_; }
    PreviewLink& Link() { return link_; }
    PropertyPanel* Panel() const { return panel_; }
    QFrame* PreviewContainer() const { return previewContainer_; }
    // The native window the engine window is re-parented into.
    QWidget* PreviewHost() const { return previewHost_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    // The menu item of a command (recent files included), or null.
    QAction* CommandAction(int commandId) const;
    // Height of the menu bar and toolbar together.
    int BarHeight() const;

    void RunCommand(int commandId);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuAndToolbar();
    // The Edit items' states and the recent files, from the session.
    void UpdateMenus();
    // Keeps the bars at the top and the status bar at the bottom; when the
    // bars' height changed, moves the panel and the preview below them.
    void LayoutPass();

    std::unique_ptr<WidgetDialogs> ownDialogs_;
    PreviewLink link_;
    PropertyPanel* panel_ = nullptr;
    EditorSession session_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    std::vector<QAction*> recentItems_;
    std::vector<std::string> shownRecent_;
    QStatusBar* statusBar_ = nullptr;
    QFrame* previewContainer_ = nullptr;
    QWidget* previewHost_ = nullptr;
    int lastBarHeight_ = 0;
    PreviewThread preview_;
};

}  // namespace velpe

/*
 * Implements the Qt file dialogs and message boxes behind EditorDialogs, and the main window that
 * holds the panel, the bars, the status bar and the preview container. The constructor builds the
 * session on the panel, the chosen dialogs and the preview link. It then wires the panel's signals
 * and every menu, toolbar and shortcut action to RunCommand by command id, and the session's
 * change listener refreshes the Edit items and the recent-file entries. Layout is done by hand in
 * LayoutPass, which show events and the bars' layout and resize events trigger. The preview starts
 * after the host's native window has reached the display server, and it stops before the window
 * closes or is destroyed.
 */
#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QToolBar>

#include "identifiers.h"
#include "property_panel.h"
#include "thumbnail.h"
#include "toolbar_icons.h"

namespace velpe {
namespace {

// Paths cross between the session's byte strings and Qt through QFile's file-name encoding, the
// one Qt itself uses for file names, rather than through fromStdString.
QString FromNative(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
std::string ToNative(const QString& name) { return QFile::encodeName(name).toStdString(); }

// QFileDialog expects the filters joined by ";;": {"Particle files (*.pmf)", "All files (*)"}
// becomes "Particle files (*.pmf);;All files (*)".
QString FilterString(const std::vector<std::string>& filters) {
    QStringList list;
    for (const std::string& filter : filters) list << QString::fromStdString(filter);
    return list.join(QStringLiteral(";;"));
}

// The local files of a drag, in the file system's encoding.
std::vector<std::string> DraggedFiles(const QMimeData* data) {
    std::vector<std::string> names;
    // Non-local URLs are skipped, so a drag that carries only such URLs gives an empty list and is
    // refused.
    if (!data || !data->hasUrls()) return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) names.push_back(ToNative(url.toLocalFile()));
    return names;
}

// Initial places of the panel and the preview, before the first layout pass.
const QRect PanelStart(5, 85, 215, 480);
// Once LayoutPass runs, only the panel's width and the preview's x and width are kept; the tops
// and heights come from the measured bar heights.
const QRect PreviewStart(225, 85, 605, 480);

}  // namespace

std::string WidgetDialogs::AskOpenFile(const std::string& title, const std::string& defaultName,
                                       const std::vector<std::string>& filters) {
    // A cancelled dialog returns an empty QString, which becomes an empty std::string for the
    // session.
    return ToNative(QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), FromNative(defaultName),
                                                 FilterString(filters)));
}

std::string WidgetDialogs::AskSaveFile(const std::string& title, const std::string& defaultName,
                                       const std::vector<std::string>& filters) {
    // The session asks its own overwrite question, after adding the extension.
    return ToNative(QFileDialog::getSaveFileName(parent_, QString::fromStdString(title), FromNative(defaultName),
                                                 FilterString(filters), nullptr,
                                                 QFileDialog::DontConfirmOverwrite));
}

bool WidgetDialogs::AskYesNo(const std::string& caption, const std::string& text) {
    // No is the default button, so Enter alone answers no; any result but Yes, Escape included,
    // gives false.
    return QMessageBox::question(parent_, QString::fromStdString(caption), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void WidgetDialogs::ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) {
    // Any kind other than Warning is shown as an information box.
    if (kind == MessageKind::Warning)
        QMessageBox::warning(parent_, QString::fromStdString(caption), QString::fromStdString(text));
    else
        QMessageBox::information(parent_, QString::fromStdString(caption), QString::fromStdString(text));
}

SaveChoice WidgetDialogs::AskSaveChanges(const std::string& caption, const std::string& text) {
    // Escape and the box's close button answer Cancel.
    switch (QMessageBox::question(parent_, QString::fromStdString(caption), QString::fromStdString(text),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return SaveChoice::Yes;
    case QMessageBox::No: return SaveChoice::No;
    default: return SaveChoice::Cancel;
    }
}

// Members are initialised in the header's declaration order, so panel_ and link_ exist before
// session_ binds to them, and preview_ comes last. ownDialogs_ is created only when no dialogs are
// passed in. The thumbnail sink runs on the preview thread: ThumbnailImage is evaluated there,
// inside the capture, so the queued call carries its own QImage.
MainWindow::MainWindow(EditorDialogs* dialogs)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ownDialogs_(dialogs ? nullptr : std::make_unique<WidgetDialogs>(this)),
      panel_(new PropertyPanel(this)),
      session_(*panel_, dialogs ? *dialogs : *ownDialogs_, link_),
      preview_(link_, [this](const velmor::host::DecodedPicture& picture) {
          // From the preview thread: the widget is touched on the GUI thread only.
          QMetaObject::invokeMethod(panel_, [panel = panel_, image = ThumbnailImage(picture)] { panel->ShowThumbnail(image); },
                                    Qt::QueuedConnection);
      }) {
    setWindowTitle(QStringLiteral(".:Velmor Tools:. Particle Editor"));
    // The window hints leave out maximising, and the client area is fixed at 830 x 587, so
    // LayoutPass can place everything in absolute coordinates.
    setFixedSize(ClientWidth, ClientHeight);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    // Must come before the event filters and the first UpdateMenus, which use the bars and items
    // it creates.
    BuildMenuAndToolbar();

    panel_->setGeometry(PanelStart);
    connect(panel_, &PropertyPanel::controlChanged, this, [this](int id) { session_.ControlChanged(id); });
    // A slider drag is bracketed by these two, so the session sees its many value changes between
    // a begin and an end.
    connect(panel_, &PropertyPanel::gestureStarted, this, [this] { session_.BeginGesture(); });
    connect(panel_, &PropertyPanel::gestureEnded, this, [this] { session_.EndGesture(); });
    session_.SetChangeListener([this] { UpdateMenus(); });
    setAcceptDrops(true);

    previewContainer_ = new QFrame(this);
    previewContainer_->setObjectName(QStringLiteral("previewContainer"));
    previewContainer_->setProperty(ControlIdProperty, int(ControlPreview));
    previewContainer_->setFrameStyle(QFrame::Box | QFrame::Plain);
    previewContainer_->setLineWidth(1);
    previewContainer_->setGeometry(PreviewStart);
    // The engine window becomes a child of this one; it needs a window of its own.
    previewHost_ = new QWidget(previewContainer_);
    previewHost_->setObjectName(QStringLiteral("previewHost"));
    // WA_NativeWindow gives the host a native window id for the engine to parent into;
    // WA_DontCreateNativeAncestors keeps the container and the main window from becoming native as
    // well.
    previewHost_->setAttribute(Qt::WA_NativeWindow);
    previewHost_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    // Fitted to the inside of the 1-pixel frame, so the border stays visible around the engine
    // window.
    previewHost_->setGeometry(previewContainer_->contentsRect());

    // The bars' size hints can change with style and font; their layout-request and resize events
    // rerun LayoutPass through eventFilter.
    menuBar_->installEventFilter(this);
    toolBar_->installEventFilter(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres on the primary screen's free area: for an available rect of 1920 x 1040 at the
        // origin, center() is (959, 519), and subtracting (415, 293) puts the window at (544,
        // 226). With no screen, the window stays where the system places it.
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
    UpdateMenus();
    LayoutPass();
}

// Stops the preview before QWidget's destructor destroys the children, the host window among them.
MainWindow::~MainWindow() { StopPreview(); }

void MainWindow::BuildMenuAndToolbar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    // Keeps the menu bar inside the window, where LayoutPass puts it at the top, rather than in a
    // platform's global menu bar.
    menuBar_->setNativeMenuBar(false);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);

    // Each action carries its command id, which CommandAction searches for; triggering goes
    // through RunCommand, so Exit is handled here and every other command by the session.
    auto action = [this](const QString& text, int commandId) {
        auto* item = new QAction(text, this);
        item->setProperty(CommandIdProperty, commandId);
        connect(item, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
        return item;
    };
    QAction* newItem = action(QStringLiteral("New"), CommandNew);
    QAction* openItem = action(QStringLiteral("Open..."), CommandOpen);
    QAction* saveItem = action(QStringLiteral("Save..."), CommandSave);
    QAction* saveAsItem = action(QStringLiteral("Save as..."), CommandSaveAs);
    QAction* exitItem = action(QStringLiteral("Exit"), CommandExit);
    QAction* aboutItem = action(QStringLiteral("About..."), CommandAbout);
    undoItem_ = action(QStringLiteral("Undo"), CommandUndo);
    redoItem_ = action(QStringLiteral("Redo"), CommandRedo);
    newItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    openItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The menu shows the first.
    redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The window holds the items too, so that their shortcuts work wherever
    // the focus is in it, the menus closed.
    addActions({newItem, openItem, saveItem, saveAsItem, undoItem_, redoItem_});
    newItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::NewPage))));
    openItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::OpenFolder))));
    saveItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::SaveDiskette))));
    aboutItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::AboutInformation))));

    fileMenu_ = menuBar_->addMenu(QStringLiteral("File"));
    fileMenu_->addAction(newItem);
    fileMenu_->addSeparator();
    fileMenu_->addAction(openItem);
    fileMenu_->addSeparator();
    fileMenu_->addAction(saveItem);
    fileMenu_->addAction(saveAsItem);
    // The recent files go between these two separators (UpdateMenus).
    fileMenu_->addSeparator();
    // The anchor that recent entries are inserted before; it is hidden while the list is empty, so
    // no doubled separator shows.
    exitSeparator_ = fileMenu_->addSeparator();
    exitSeparator_->setVisible(false);
    fileMenu_->addAction(exitItem);
    QMenu* edit = menuBar_->addMenu(QStringLiteral("Edit"));
    edit->addAction(undoItem_);
    edit->addAction(redoItem_);
    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->addAction(aboutItem);

    toolBar_->addAction(newItem);
    toolBar_->addAction(openItem);
    toolBar_->addAction(saveItem);
    toolBar_->addSeparator();
    toolBar_->addAction(aboutItem);
}

void MainWindow::UpdateMenus() {
    // Runs from the constructor and from the session's change listener.
    undoItem_->setEnabled(session_.CanUndo());
    redoItem_->setEnabled(session_.CanRedo());
    const std::vector<std::string>& names = session_.RecentFileNames();
    // Most calls come from panel changes, which leave the list as it is.
    if (names == shownRecent_) return;
    shownRecent_ = names;
    for (QAction* item : recentItems_) {
        fileMenu_->removeAction(item);
        // The item may be the one whose signal brought us here.
        item->deleteLater();
    }
    recentItems_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString path = FromNative(names[i]);
        // The text after the last '/': "/tmp/fire.pmf" gives "fire.pmf". The full path goes into
        // the tips.
        const QString leaf = path.section(QLatin1Char('/'), -1);
        // "&1 fire.pmf": the digit is the item's key while the menu is open.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(leaf), this);
        // Entry i runs CommandRecentFirst + i, so the third entry shown runs CommandRecentFirst +
        // 2, matching its index in RecentFileNames.
        const int commandId = CommandRecentFirst + int(i);
        item->setProperty(CommandIdProperty, commandId);
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
        // Inserting before exitSeparator_ keeps the entries in list order between the two
        // separators.
        fileMenu_->insertAction(exitSeparator_, item);
        recentItems_.push_back(item);
    }
    exitSeparator_->setVisible(!names.empty());
}

QAction* MainWindow::CommandAction(int commandId) const {
    // Every menu under the menu bar is searched, and the File menu holds the recent entries, so
    // they are found too; the first item with the id wins.
    for (QMenu* menu : menuBar_->findChildren<QMenu*>())
        for (QAction* item : menu->actions()) {
            const QVariant id = item->property(CommandIdProperty);
            if (id.isValid() && id.toInt() == commandId) return item;
        }
    return nullptr;
}

// Uses size hints rather than current geometry, so the value is valid before the first layout.
int MainWindow::BarHeight() const { return menuBar_->sizeHint().height() + toolBar_->sizeHint().height(); }

// With a 22-pixel menu bar, a 26-pixel toolbar and a 20-pixel status bar, barHeight is 48, and the
// panel and preview get top 48 and height 587 - 48 - 20 = 519; the panel also moves to x 0.
void MainWindow::LayoutPass() {
    const int menuHeight = menuBar_->sizeHint().height();
    const int barHeight = BarHeight();
    const int statusHeight = statusBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, ClientWidth, menuHeight);
    toolBar_->setGeometry(0, menuHeight, ClientWidth, barHeight - menuHeight);
    statusBar_->setGeometry(0, ClientHeight - statusHeight, ClientWidth, statusHeight);
    // The bars and status bar are placed on every pass; the panel, the container and the host move
    // only when the bars' height changed, not on every event the filter sees.
    if (barHeight == lastBarHeight_) return;
    lastBarHeight_ = barHeight;
    const int height = ClientHeight - barHeight - statusHeight;
    panel_->setGeometry(0, barHeight, panel_->width(), height);
    previewContainer_->setGeometry(previewContainer_->x(), barHeight, previewContainer_->width(), height);
    previewHost_->setGeometry(previewContainer_->contentsRect());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs again once shown, when the bars' hints reflect the final style and font.
    LayoutPass();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) LayoutPass();
    // The base result is returned, so the bars still handle the event themselves.
    return QWidget::eventFilter(watched, event);
}

void MainWindow::StartPreview() {
    if (preview_.Running()) return;
    // winId() creates the host's native window if it does not exist yet.
    const WId host = previewHost_->winId();
    // The engine talks to the display over its own connection: the host
    // window must exist on the server before the engine window goes into it.
    QGuiApplication::sync();
    // The engine window takes the host's current size, so the layout must already have run, as it
    // does in the constructor and showEvent.
    preview_.Start(reinterpret_cast<VelHandle>(host), previewHost_->width(), previewHost_->height(),
                   session_.TexturePath());
}

void MainWindow::StopPreview() { preview_.Stop(); }

void MainWindow::RunCommand(int commandId) {
    // Exit goes through close(), so it gets the same save-changes question in closeEvent as the
    // window's close button.
    if (commandId == CommandExit) {
        close();
        return;
    }
    session_.RunCommand(commandId);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry at least one local file are accepted, both on entering and while
    // moving.
    if (!DraggedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!DraggedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> names = DraggedFiles(event->mimeData());
    if (names.empty()) return;
    event->acceptProposedAction();
    // After the drop has ended: opening may ask questions in boxes of its own.
    QTimer::singleShot(0, this, [this, names = std::move(names)] { session_.DropFiles(names); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved changes: the user may save them, or keep the editor open.
    if (!session_.Close()) {
        // An ignored close keeps the window open and the preview running.
        event->ignore();
        return;
    }
    // The toolkit destroys the container's native window on the way out; the
    // engine window inside it and its GL context must be gone first.
    StopPreview();
    event->accept();
}

}  // namespace velpe

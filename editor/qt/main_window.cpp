#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "identifiers.h"
#include "property_panel.h"
#include "thumbnail.h"
#include "toolbar_icons.h"

namespace velpe {
namespace {

QString FromNative(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }
std::string ToNative(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FilterString(const std::vector<std::string>& filters) {
    QStringList list;
    for (const std::string& filter : filters) list << QString::fromStdString(filter);
    return list.join(QStringLiteral(";;"));
}

// Initial places of the panel and the preview, before the first layout pass.
const QRect PanelStart(5, 85, 215, 480);
const QRect PreviewStart(225, 85, 605, 480);

}  // namespace

std::string WidgetDialogs::AskOpenFile(const std::string& title, const std::string& defaultName,
                                       const std::vector<std::string>& filters) {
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
    return QMessageBox::question(parent_, QString::fromStdString(caption), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void WidgetDialogs::ShowMessage(const std::string& caption, const std::string& text, MessageKind kind) {
    if (kind == MessageKind::Warning)
        QMessageBox::warning(parent_, QString::fromStdString(caption), QString::fromStdString(text));
    else
        QMessageBox::information(parent_, QString::fromStdString(caption), QString::fromStdString(text));
}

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
    setFixedSize(ClientWidth, ClientHeight);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    BuildMenuAndToolbar();

    panel_->setGeometry(PanelStart);
    connect(panel_, &PropertyPanel::controlChanged, this, [this](int id) { session_.ControlChanged(id); });

    previewContainer_ = new QFrame(this);
    previewContainer_->setObjectName(QStringLiteral("previewContainer"));
    previewContainer_->setProperty(ControlIdProperty, int(ControlPreview));
    previewContainer_->setFrameStyle(QFrame::Box | QFrame::Plain);
    previewContainer_->setLineWidth(1);
    previewContainer_->setGeometry(PreviewStart);
    // The engine window becomes a child of this one; it needs a window of its own.
    previewHost_ = new QWidget(previewContainer_);
    previewHost_->setObjectName(QStringLiteral("previewHost"));
    previewHost_->setAttribute(Qt::WA_NativeWindow);
    previewHost_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    previewHost_->setGeometry(previewContainer_->contentsRect());

    menuBar_->installEventFilter(this);
    toolBar_->installEventFilter(this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
    LayoutPass();
}

MainWindow::~MainWindow() { StopPreview(); }

void MainWindow::BuildMenuAndToolbar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    menuBar_->setNativeMenuBar(false);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);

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
    newItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::NewPage))));
    openItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::OpenFolder))));
    saveItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::SaveDiskette))));
    aboutItem->setIcon(QIcon(QPixmap::fromImage(DrawToolbarIcon(ToolbarIcon::AboutInformation))));

    QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
    file->addAction(newItem);
    file->addSeparator();
    file->addAction(openItem);
    file->addSeparator();
    file->addAction(saveItem);
    file->addAction(saveAsItem);
    file->addSeparator();
    file->addAction(exitItem);
    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->addAction(aboutItem);

    toolBar_->addAction(newItem);
    toolBar_->addAction(openItem);
    toolBar_->addAction(saveItem);
    toolBar_->addSeparator();
    toolBar_->addAction(aboutItem);
}

int MainWindow::BarHeight() const { return menuBar_->sizeHint().height() + toolBar_->sizeHint().height(); }

void MainWindow::LayoutPass() {
    const int menuHeight = menuBar_->sizeHint().height();
    const int barHeight = BarHeight();
    const int statusHeight = statusBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, ClientWidth, menuHeight);
    toolBar_->setGeometry(0, menuHeight, ClientWidth, barHeight - menuHeight);
    statusBar_->setGeometry(0, ClientHeight - statusHeight, ClientWidth, statusHeight);
    if (barHeight == lastBarHeight_) return;
    lastBarHeight_ = barHeight;
    const int height = ClientHeight - barHeight - statusHeight;
    panel_->setGeometry(0, barHeight, panel_->width(), height);
    previewContainer_->setGeometry(previewContainer_->x(), barHeight, previewContainer_->width(), height);
    previewHost_->setGeometry(previewContainer_->contentsRect());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutPass();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) LayoutPass();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::StartPreview() {
    if (preview_.Running()) return;
    const WId host = previewHost_->winId();
    // The engine talks to the display over its own connection: the host
    // window must exist on the server before the engine window goes into it.
    QGuiApplication::sync();
    preview_.Start(reinterpret_cast<VelHandle>(host), previewHost_->width(), previewHost_->height(),
                   session_.TexturePath());
}

void MainWindow::StopPreview() { preview_.Stop(); }

void MainWindow::RunCommand(int commandId) {
    if (commandId == CommandExit) {
        close();
        return;
    }
    session_.RunCommand(commandId);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The toolkit destroys the container's native window on the way out; the
    // engine window inside it and its GL context must be gone first.
    StopPreview();
    event->accept();
}

}  // namespace velpe

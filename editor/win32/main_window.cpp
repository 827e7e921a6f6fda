#include "main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "identifiers.h"
#include "toolbar_artwork.h"

namespace velpe {
namespace {

constexpr const char* PreviewClass = "VelpePreview";
constexpr DWORD FrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A thumbnail the preview thread decoded waits in the window for this message.
constexpr UINT ThumbnailMessage = WM_APP + 1;
// Identifiers of the bars; apart from the controls' and the commands'.
constexpr int RebarId = 200;
constexpr int ToolBarId = 201;
constexpr int StatusBarId = 202;
// The shortcut of New (command 0) stands for it: the system translates a
// shortcut only after looking its command up in the window's menus, the
// system menu first, where the separators carry 0 and are never enabled.
constexpr int NewShortcutId = 203;

// Initial places of the panel and the preview, before the first layout pass.
constexpr RECT PanelStart{5, 85, 5 + 215, 85 + 480};
constexpr RECT PreviewStart{225, 85, 225 + 605, 85 + 480};

bool RegisterClasses(WNDPROC frameProcedure) {
    static const bool registered = [frameProcedure] {
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        WNDCLASSA frame{};
        frame.lpfnWndProc = frameProcedure;
        frame.hInstance = instance;
        frame.hCursor = arrow;
        frame.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        frame.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        frame.lpszClassName = MainWindowTitle;
        WNDCLASSA preview{};
        preview.lpfnWndProc = DefWindowProcA;
        preview.hInstance = instance;
        preview.hCursor = arrow;
        preview.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        preview.lpszClassName = PreviewClass;
        return RegisterClassA(&frame) != 0 && RegisterClassA(&preview) != 0;
    }();
    return registered;
}

// The icon over the toolbar's face colour: the image list of the classic
// controls draws no alpha.
HBITMAP IconBitmap(ToolbarIcon icon) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = ToolbarIconSize;
    info.bmiHeader.biHeight = -ToolbarIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t background[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    auto* target = static_cast<uint8_t*>(bits);
    for (uint32_t pixel : ToolbarIconArtwork(icon)) {
        const uint32_t alpha = pixel >> 24;
        const uint32_t colour[3] = {pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF};
        for (int c = 0; c < 3; ++c)
            *target++ = uint8_t((colour[c] * alpha + background[c] * (255 - alpha) + 127) / 255);
        *target++ = 255;
    }
    return bitmap;
}

// The File menu's items before the recent files: New, -, Open..., -, Save...,
// Save as..., -.
constexpr int FixedFileItems = 7;

// The keys of the menu commands; Redo has two.
HACCEL CreateShortcuts() {
    const BYTE control = FCONTROL | FVIRTKEY, shifted = FCONTROL | FSHIFT | FVIRTKEY;
    ACCEL keys[] = {
        {control, 'N', NewShortcutId},  {control, 'O', CommandOpen}, {control, 'S', CommandSave},
        {shifted, 'S', CommandSaveAs}, {control, 'Z', CommandUndo}, {control, 'Y', CommandRedo},
        {shifted, 'Z', CommandRedo},
    };
    return CreateAcceleratorTableA(keys, int(sizeof keys / sizeof keys[0]));
}

// The name without its folder.
std::string LeafOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int HeightOf(HWND window) {
    RECT rect{};
    return window && GetWindowRect(window, &rect) ? int(rect.bottom - rect.top) : 0;
}

}  // namespace

MainWindow::MainWindow(EditorDialogs* dialogs)
    : dialogs_(dialogs ? *dialogs : systemDialogs_),
      window_(CreateFrame(this)),
      panel_(std::make_unique<PropertyPanel>(window_, PanelStart.left, PanelStart.top,
                                             PanelStart.right - PanelStart.left, PanelStart.bottom - PanelStart.top,
                                             [this](int controlId) { session_.ControlChanged(controlId); })),
      session_(*panel_, dialogs_, link_),
      preview_(link_, [this](const velmor::host::DecodedPicture& picture) { DeliverThumbnail(picture); }) {
    if (!window_) return;
    systemDialogs_.SetOwner(window_);
    BuildBars();
    BuildPreviewContainer();
    shortcuts_ = CreateShortcuts();
    panel_->SetGestureEvents([this] { session_.BeginGesture(); }, [this] { session_.EndGesture(); });
    session_.SetChangeListener([this] { UpdateMenus(); });
    UpdateMenus();
    DragAcceptFiles(window_, TRUE);
}

MainWindow::~MainWindow() {
    StopPreview();
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (icons_) ImageList_Destroy(icons_);
    if (shortcuts_) DestroyAcceleratorTable(shortcuts_);
}

HWND MainWindow::CreateFrame(MainWindow* owner) {
    if (!RegisterClasses(&MainWindow::Procedure)) return nullptr;
    // The client area has the fixed size; the frame and the menu bar come around it.
    RECT outer{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&outer, FrameStyle, TRUE, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND window = CreateWindowExA(0, MainWindowTitle, MainWindowTitle, FrameStyle, x, y, width, height, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}

void MainWindow::BuildBars() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // Status bar: no fields, no text.
    statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                                 reinterpret_cast<HMENU>(INT_PTR(StatusBarId)), instance, nullptr);

    // The menu.
    // The text after the tab is the item's shortcut (CreateShortcuts).
    menu_ = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, CommandNew, "New\tCtrl+N");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, CommandOpen, "Open...\tCtrl+O");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, CommandSave, "Save...\tCtrl+S");
    AppendMenuA(file, MF_STRING, CommandSaveAs, "Save as...\tCtrl+Shift+S");
    // The recent files go between this separator and Exit (UpdateMenus).
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, CommandExit, "Exit");
    fileMenu_ = file;
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, CommandUndo, "Undo\tCtrl+Z");
    AppendMenuA(edit, MF_STRING, CommandRedo, "Redo\tCtrl+Y");
    HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, CommandAbout, "About...");
    AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
    AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "Edit");
    AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "Help");
    // The window keeps its client size with the menu bar above it.
    SetMenu(window_, menu_);

    // The rebar at the top with the toolbar as its band.
    rebar_ = CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | CCS_NODIVIDER,
                             0, 0, ClientWidth, 0, window_, reinterpret_cast<HMENU>(INT_PTR(RebarId)), instance,
                             nullptr);
    toolBar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE |
                                   CCS_NOPARENTALIGN,
                               0, 0, 0, 0, rebar_, reinterpret_cast<HMENU>(INT_PTR(ToolBarId)), instance, nullptr);
    SendMessageA(toolBar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(toolBar_, TB_SETPARENT, reinterpret_cast<WPARAM>(window_), 0);
    icons_ = ImageList_Create(ToolbarIconSize, ToolbarIconSize, ILC_COLOR32, 4, 0);
    for (ToolbarIcon icon : {ToolbarIcon::NewPage, ToolbarIcon::OpenFolder, ToolbarIcon::SaveDiskette,
                             ToolbarIcon::AboutInformation}) {
        HBITMAP bitmap = IconBitmap(icon);
        ImageList_Add(icons_, bitmap, nullptr);
        if (bitmap) DeleteObject(bitmap);
    }
    SendMessageA(toolBar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(icons_));
    TBBUTTON buttons[5] = {};
    const int commands[5] = {CommandNew, CommandOpen, CommandSave, -1, CommandAbout};
    const int images[5] = {0, 1, 2, 0, 3};
    for (int i = 0; i < 5; ++i) {
        buttons[i].iBitmap = commands[i] < 0 ? 0 : images[i];
        buttons[i].idCommand = commands[i] < 0 ? 0 : commands[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = commands[i] < 0 ? BTNS_SEP : BTNS_BUTTON;
    }
    SendMessageA(toolBar_, TB_ADDBUTTONS, 5, reinterpret_cast<LPARAM>(buttons));
    SendMessageA(toolBar_, TB_AUTOSIZE, 0, 0);
    const DWORD size = DWORD(SendMessageA(toolBar_, TB_GETBUTTONSIZE, 0, 0));
    SIZE extent{};
    SendMessageA(toolBar_, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&extent));
    REBARBANDINFOA band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_NOGRIPPER;
    band.hwndChild = toolBar_;
    band.cxMinChild = UINT(extent.cx);
    band.cyMinChild = HIWORD(size);
    band.cx = ClientWidth;
    SendMessageA(rebar_, RB_INSERTBANDA, WPARAM(-1), reinterpret_cast<LPARAM>(&band));
}

void MainWindow::BuildPreviewContainer() {
    previewContainer_ = CreateWindowExA(0, PreviewClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN,
                                        PreviewStart.left, PreviewStart.top, PreviewStart.right - PreviewStart.left,
                                        PreviewStart.bottom - PreviewStart.top, window_,
                                        reinterpret_cast<HMENU>(INT_PTR(ControlPreview)), GetModuleHandleA(nullptr),
                                        nullptr);
}

void MainWindow::Show() {
    if (!window_) return;
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    LayoutPass();
}

void MainWindow::LayoutPass() {
    // The rebar reports its height while it is being filled, before the
    // preview container exists.
    if (!previewContainer_) return;
    const int rebarHeight = HeightOf(rebar_);
    if (rebarHeight == lastRebarHeight_) return;
    lastRebarHeight_ = rebarHeight;
    const int height = ClientHeight - rebarHeight - HeightOf(statusBar_);
    RECT panel{};
    GetWindowRect(panel_->Handle(), &panel);
    panel_->Place(0, rebarHeight, panel.right - panel.left, height);
    RECT preview{};
    GetWindowRect(previewContainer_, &preview);
    POINT corner{preview.left, preview.top};
    ScreenToClient(window_, &corner);
    MoveWindow(previewContainer_, corner.x, rebarHeight, preview.right - preview.left, height, TRUE);
}

void MainWindow::StartPreview() {
    if (!window_ || preview_.Running()) return;
    RECT client{};
    GetClientRect(previewContainer_, &client);
    preview_.Start(reinterpret_cast<VelHandle>(previewContainer_), client.right, client.bottom,
                   session_.TexturePath());
}

void MainWindow::StopPreview() {
    if (!preview_.Running()) return;
    preview_.RequestStop();
    // The engine window is a child of the container: while it closes, the
    // preview thread sends this thread messages and waits for the answers.
    while (!preview_.Finished()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    preview_.Stop();
}

void MainWindow::DeliverThumbnail(const velmor::host::DecodedPicture& picture) {
    {
        std::lock_guard<std::mutex> guard(thumbnailLock_);
        thumbnail_ = picture;
    }
    PostMessageA(window_, ThumbnailMessage, 0, 0);
}

void MainWindow::ShowDeliveredThumbnail() {
    std::optional<velmor::host::DecodedPicture> picture;
    {
        std::lock_guard<std::mutex> guard(thumbnailLock_);
        picture.swap(thumbnail_);
    }
    if (picture) panel_->ShowThumbnail(*picture);
}

void MainWindow::RunCommand(int commandId) {
    if (commandId == CommandExit) {
        Close();
        return;
    }
    session_.RunCommand(commandId);
}

bool MainWindow::TranslateShortcut(MSG& message) {
    return window_ && shortcuts_ && TranslateAcceleratorA(window_, shortcuts_, &message) != 0;
}

void MainWindow::UpdateMenus() {
    if (!menu_ || !fileMenu_) return;
    EnableMenuItem(menu_, CommandUndo, MF_BYCOMMAND | (session_.CanUndo() ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu_, CommandRedo, MF_BYCOMMAND | (session_.CanRedo() ? MF_ENABLED : MF_GRAYED));
    const std::vector<std::string>& names = session_.RecentFileNames();
    // Most calls come from panel changes, which leave the list as it is.
    if (names == shownRecent_) {
        DrawMenuBar(window_);
        return;
    }
    shownRecent_ = names;
    // Everything after the fixed items goes; the recent files, their
    // separator and Exit come back.
    while (GetMenuItemCount(fileMenu_) > FixedFileItems) DeleteMenu(fileMenu_, FixedFileItems, MF_BYPOSITION);
    for (size_t i = 0; i < names.size(); ++i) {
        // "&1 fire.pmf": the digit is the item's key while the menu is open.
        const std::string text = "&" + std::to_string(i + 1) + " " + LeafOf(names[i]);
        AppendMenuA(fileMenu_, MF_STRING, UINT_PTR(CommandRecentFirst + int(i)), text.c_str());
    }
    if (!names.empty()) AppendMenuA(fileMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(fileMenu_, MF_STRING, CommandExit, "Exit");
    DrawMenuBar(window_);
}

void MainWindow::DropFiles(HDROP drop) {
    std::vector<std::string> names;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string name(size_t(length) + 1, '\0');
        const UINT copied = DragQueryFileA(drop, i, name.data(), length + 1);
        name.resize(std::min<size_t>(copied, length));
        if (!name.empty()) names.push_back(name);
    }
    DragFinish(drop);
    if (!names.empty()) session_.DropFiles(names);
}

void MainWindow::Close() {
    if (!window_ || !IsWindow(window_)) return;
    // Unsaved changes: the user may save them, or keep the editor open.
    if (!session_.Close()) return;
    // The container's window, and the engine window inside it, go with the
    // main window: the preview ends first.
    StopPreview();
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Menu items and shortcuts (no control; 0 and 1) and toolbar
        // buttons carry the command identifiers.
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) == toolBar_) {
            const int command = LOWORD(wParam) == NewShortcutId ? int(CommandNew) : int(LOWORD(wParam));
            if (HIWORD(wParam) == 0 || HIWORD(wParam) == 1) RunCommand(command);
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (panel_ && header->hwndFrom == panel_->Handle() && header->code == TCN_SELCHANGE) {
            panel_->ShowSelectedPage();
            return 0;
        }
        if (header->hwndFrom == rebar_ && header->code == RBN_HEIGHTCHANGE) {
            LayoutPass();
            return 0;
        }
        break;
    }
    case WM_SIZE:
        if (statusBar_) SendMessageA(statusBar_, WM_SIZE, 0, 0);
        if (rebar_) SendMessageA(rebar_, WM_SIZE, 0, 0);
        break;
    case ThumbnailMessage: ShowDeliveredThumbnail(); return 0;
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_DESTROY:
        if (quitWhenClosed_) PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace velpe

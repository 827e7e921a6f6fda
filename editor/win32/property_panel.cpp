/*
 * Builds the editor's property panel: a tab control with two page windows, "Material" and
 * "Properties", whose controls are all created from one layout table. Each page runs
 * PageProcedure, which finds the panel in the page's user data and turns button clicks, edit
 * changes, slider scrolls and up-down moves into calls to Notify, SliderScrolled, SpinMoved and
 * SpinTextTyped. A change reaches the owner's onControl_ only when the value differs from
 * reported_, the last value reported or shown, and never while showing_ is set, so Show and the
 * panel's own text updates do not come back as edits. A spin box is an edit with an up-down buddy,
 * each slider has a tooltip showing its value, and ShowThumbnail turns an RGBA picture into the
 * bitmap held in thumbnail_.
 */
#include "property_panel.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "identifiers.h"

namespace velpe {
namespace {

// Window class name that RegisterPageClass registers for the two page windows.
constexpr const char* PageClass = "VelpePanelPage";

// The kind picks the window class and styles in Create; a Spin row becomes two windows, an edit
// and an up-down.
enum class Kind { Group, ImageBox, Button, Label, Radio, Spin, Slider, DigitsField, TextField };

// One row of the layout table, with positions in the coordinates of its page; for field kinds,
// text is the starting contents rather than a caption.
struct ControlLayout {
    int id;
    int page;  // 0 "Material", 1 "Properties"
    Kind kind;
    const char* text;
    int x, y, width, height;
    // Range and start apply only to Spin and Slider rows; for a Radio row a nonzero initial means
    // checked at start.
    int minimum, maximum, initial;
};

// Every control in identifier order, which is the order of creation. The
// "Blue:" label comes after its slider, the caption-less frames last.
const ControlLayout Controls[] = {
    {ControlImageGroup, 0, Kind::Group, "Image", 8, 18, 195, 150, 0, 0, 0},
    {ControlImageBox, 0, Kind::ImageBox, "", 58, 38, 16, 16, 0, 0, 0},
    {ControlLoad, 0, Kind::Button, "Load", 18, 138, 175, 20, 0, 0, 0},
    {ControlMaterialGroup, 0, Kind::Group, "Properties", 8, 178, 195, 270, 0, 0, 0},
    {ControlBlendLabel, 0, Kind::Label, "Blend mode:", 18, 207, 65, 15, 0, 0, 0},
    {ControlBlendMode0, 0, Kind::Radio, "Blend mode 0", 98, 208, 95, 15, 0, 0, 0},
    {ControlBlendMode1, 0, Kind::Radio, "Blend mode 1", 98, 233, 95, 15, 0, 0, 1},
    {ControlZoomLabel, 0, Kind::Label, "Zoom:", 18, 268, 70, 15, 0, 0, 0},
    {ControlZoom, 0, Kind::Spin, "", 98, 266, 95, 20, 0, 50, 10},
    {ControlColorLabel, 0, Kind::Label, "Color:", 18, 303, 75, 15, 0, 0, 0},
    {ControlGreenLabel, 0, Kind::Label, "Green:", 28, 373, 35, 20, 0, 0, 0},
    {ControlGreen, 0, Kind::Slider, "", 68, 373, 130, 20, 0, 255, 255},
    {ControlRedLabel, 0, Kind::Label, "Red:", 28, 333, 30, 20, 0, 0, 0},
    {ControlRed, 0, Kind::Slider, "", 68, 333, 130, 20, 0, 255, 255},
    {ControlBlue, 0, Kind::Slider, "", 68, 413, 130, 20, 0, 255, 255},
    {ControlBlueLabel, 0, Kind::Label, "Blue:", 28, 413, 30, 20, 0, 0, 0},
    {ControlAngleLabel, 1, Kind::Label, "Angle:", 18, 25, 60, 15, 0, 0, 0},
    {ControlAngle, 1, Kind::Spin, "", 83, 23, 110, 20, 0, 360, 0},
    {ControlAngleRangeLabel, 1, Kind::Label, "Angle range:", 18, 55, 65, 15, 0, 0, 0},
    {ControlAngleRange, 1, Kind::Spin, "", 83, 53, 110, 20, 0, 360, 360},
    {ControlSpeedLabel, 1, Kind::Label, "Speed:", 18, 86, 40, 15, 0, 0, 0},
    {ControlSpeed, 1, Kind::Slider, "", 78, 83, 120, 20, 0, 30, 10},
    {ControlEmitTimeLabel, 1, Kind::Label, "Emit time (ms):", 18, 180, 70, 15, 0, 0, 0},
    {ControlEmitTime, 1, Kind::DigitsField, "20", 93, 178, 100, 20, 0, 0, 0},
    {ControlLifeLabel, 1, Kind::Label, "Life value:", 18, 210, 60, 15, 0, 0, 0},
    {ControlLife, 1, Kind::TextField, "1.0", 93, 208, 100, 20, 0, 0, 0},
    {ControlGravityLabel, 1, Kind::Label, "Gravity:", 18, 115, 45, 15, 0, 0, 0},
    {ControlGravity, 1, Kind::Slider, "", 78, 113, 120, 20, 0, 20, 10},
    {ControlMotionGroup, 1, Kind::Group, "", 8, 8, 195, 140, 0, 0, 0},
    {ControlTimingGroup, 1, Kind::Group, "", 8, 158, 195, 80, 0, 0, 0},
};

// Linear search of the table; null for ids that are not in it, such as ControlTabs or a spin
// edit's id.
const ControlLayout* LayoutOf(int controlId) {
    for (const ControlLayout& layout : Controls)
        if (layout.id == controlId) return &layout;
    return nullptr;
}

// True only for ids of Spin rows; PageProcedure uses it to recognise up-down scrolls and, after
// subtracting SpinTextOffset, the spin edits.
bool IsSpin(int controlId) {
    const ControlLayout* layout = LayoutOf(controlId);
    return layout && layout->kind == Kind::Spin;
}

// What a spin box shows for its value: the zoom in tenths with two decimals,
// the angles as whole degrees.
std::string SpinText(int controlId, int value) {
    return controlId == ControlZoom ? ZoomText(value) : std::to_string(value);
}

// Allocates length plus one for the terminator, then trims to the count actually copied, so an
// empty or failed read gives an empty string.
std::string TextOfWindow(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::string text(size_t(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), int(text.size()));
    text.resize(size_t(std::max(copied, 0)));
    return text;
}

// The function-local static runs the registration once per process and caches its result, failure
// included. The class uses DefWindowProcA; the constructor swaps in PageProcedure for each page
// after setting its user data.
bool RegisterPageClass() {
    static const bool registered = [] {
        WNDCLASSA page{};
        page.lpfnWndProc = DefWindowProcA;
        page.hInstance = GetModuleHandleA(nullptr);
        page.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        page.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        page.lpszClassName = PageClass;
        return RegisterClassA(&page) != 0;
    }();
    return registered;
}

}  // namespace

PropertyPanel::PropertyPanel(HWND parent, int x, int y, int width, int height, ControlEvent onControl)
    : onControl_(std::move(onControl)) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    tabs_ = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, x, y,
                            width, height, parent, reinterpret_cast<HMENU>(INT_PTR(ControlTabs)), instance, nullptr);
    // If the tab control or the class fails, the constructor returns here with no pages and no
    // controls.
    if (!tabs_ || !RegisterPageClass()) return;
    SendMessageA(tabs_, WM_SETFONT, font, FALSE);
    const char* names[] = {"Material", "Properties"};
    for (int index = 0; index < 2; ++index) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(names[index]);
        SendMessageA(tabs_, TCM_INSERTITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    }
    // The pages are windows of this class so that the controls' notifications
    // come here; the panel rides along in the page's user data.
    for (HWND* page : {&material_, &properties_}) {
        *page = CreateWindowExA(WS_EX_CONTROLPARENT, PageClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 1, 1, tabs_,
                                nullptr, instance, nullptr);
        // User data is set before the procedure is replaced, so the first message PageProcedure
        // sees already finds the panel.
        SetWindowLongPtrA(*page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(*page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PageProcedure));
    }
    // Pages are sized to the tab's display area before any control goes onto them.
    PlacePages();
    // Create dereferences LayoutOf without a check, so every id it is given must come from the
    // table.
    for (const ControlLayout& layout : Controls) Create(layout.id, layout.page == 0 ? material_ : properties_);
    // The frames come last but must not cover the controls they surround.
    for (int id : {int(ControlMotionGroup), int(ControlTimingGroup)})
        SetWindowPos(controls_[id], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The tooltip window belongs to the tab control; AddTip and ShowSliderTip do nothing if it
    // failed.
    tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, tabs_, nullptr, instance,
                            nullptr);
    AddTip(ControlBlendMode0, BlendMode0Tip);
    AddTip(ControlBlendMode1, BlendMode1Tip);
    // Slider tips start with empty text, and ShowSliderTip then fills in the text for the slider's
    // starting position.
    for (int id : {int(ControlRed), int(ControlGreen), int(ControlBlue), int(ControlSpeed), int(ControlGravity)}) {
        AddTip(id, "");
        ShowSliderTip(id);
    }
    // Selects Material and shows only its page; Properties stays hidden until ShowSelectedPage
    // runs for another selection.
    SendMessageA(tabs_, TCM_SETCURSEL, 0, 0);
    ShowSelectedPage();
}

// The callbacks bracket one thumb drag, begin on its first TB_THUMBTRACK and end on its
// TB_ENDTRACK; either may be empty.
void PropertyPanel::SetGestureEvents(std::function<void()> begin, std::function<void()> end) {
    gestureBegins_ = std::move(begin);
    gestureEnds_ = std::move(end);
}

// TTF_IDISHWND makes uId the control's handle and TTF_SUBCLASS lets the tooltip watch the
// control's mouse messages; ShowSliderTip must name the same page and handle to find this tool.
void PropertyPanel::AddTip(int controlId, const char* text) {
    HWND control = Control(controlId);
    if (!tips_ || !control) return;
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Finds the tool by the page and handle AddTip used and replaces its text with the slider's
// current position.
void PropertyPanel::ShowSliderTip(int controlId) {
    HWND control = Control(controlId);
    if (!tips_ || !control) return;
    std::string text = SliderValueText(controlId, Position(controlId));
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void PropertyPanel::SliderScrolled(int controlId, int code) {
    // A drag of the thumb reports TB_THUMBTRACK for each move, then
    // TB_THUMBPOSITION and TB_ENDTRACK; keys and clicks beside the thumb
    // report a step and TB_ENDTRACK.
    if (code == TB_THUMBTRACK && !dragging_) {
        // dragging_ makes the begin callback fire once per drag, not on every TB_THUMBTRACK.
        dragging_ = true;
        if (gestureBegins_) gestureBegins_();
    }
    // Every scroll code goes through ValueChanged, which reports only a new position: after a drag
    // to 200, the TB_THUMBPOSITION and TB_ENDTRACK at 200 report nothing more.
    ValueChanged(controlId, Position(controlId));
    ShowSliderTip(controlId);
    // A key or click step never sets dragging_, so its TB_ENDTRACK calls no end callback.
    if (code == TB_ENDTRACK && dragging_) {
        dragging_ = false;
        if (gestureEnds_) gestureEnds_();
    }
}

// Clearing the user data makes PageProcedure pass any later page message straight to
// DefWindowProcA; the last thumbnail bitmap is freed here.
PropertyPanel::~PropertyPanel() {
    for (HWND page : {material_, properties_})
        if (page && IsWindow(page)) SetWindowLongPtrA(page, GWLP_USERDATA, 0);
    if (thumbnail_) DeleteObject(thumbnail_);
}

// Precondition: controlId is in the table, since LayoutOf's result is dereferenced.
void PropertyPanel::Create(int controlId, HWND page) {
    const ControlLayout& layout = *LayoutOf(controlId);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    const auto menuId = reinterpret_cast<HMENU>(INT_PTR(layout.id));
    const char* className = "STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD extended = 0;
    switch (layout.kind) {
    // The comma expressions set both the class and the style in one statement.
    case Kind::Group: className = "BUTTON", style |= BS_GROUPBOX; break;
    case Kind::ImageBox: style |= SS_BITMAP; break;
    case Kind::Button: className = "BUTTON", style |= BS_PUSHBUTTON | WS_TABSTOP; break;
    case Kind::Label: style |= SS_LEFT; break;
    case Kind::Radio:
        className = "BUTTON", style |= BS_AUTORADIOBUTTON | WS_TABSTOP;
        // WS_GROUP on the first radio button starts the group the two auto radio buttons share, so
        // checking one unchecks the other.
        if (layout.id == ControlBlendMode0) style |= WS_GROUP;
        break;
    case Kind::Spin:
    case Kind::DigitsField:
    case Kind::TextField:
        className = "EDIT", style |= ES_AUTOHSCROLL | WS_TABSTOP, extended = WS_EX_CLIENTEDGE;
        // ES_NUMBER limits the spin edits and the emit-time field to digits; the life field
        // accepts any text.
        if (layout.kind != Kind::TextField) style |= ES_NUMBER;
        break;
    case Kind::Slider: className = TRACKBAR_CLASSA, style |= TBS_HORZ | TBS_NOTICKS | WS_TABSTOP; break;
    }
    if (layout.kind == Kind::Spin) {
        // The edit at the spin box's place; the up-down control then takes
        // the right end of that place and becomes the edit's buddy.
        HWND text = CreateWindowExA(extended, className, SpinText(layout.id, layout.initial).c_str(), style, layout.x, layout.y,
                                    layout.width, layout.height, page,
                                    reinterpret_cast<HMENU>(INT_PTR(layout.id + SpinTextOffset)), instance, nullptr);
        SendMessageA(text, WM_SETFONT, font, FALSE);
        HWND spin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0,
                                    0, 0, page, menuId, instance, nullptr);
        SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(text), 0);
        // Edit and up-down side by side fill exactly the spin box's place.
        RECT arrows{};
        GetWindowRect(spin, &arrows);
        // The arrows keep their own width but at most half the box. For Zoom, 95 wide at x 98,
        // arrows 18 wide would leave the edit 77 wide and put the arrows at x 175.
        const int arrowsWidth = std::min<int>(arrows.right - arrows.left, layout.width / 2);
        MoveWindow(text, layout.x, layout.y, layout.width - arrowsWidth, layout.height, FALSE);
        MoveWindow(spin, layout.x + layout.width - arrowsWidth, layout.y, arrowsWidth, layout.height, FALSE);
        // The range is set before the position so the start value lies inside it.
        SendMessageA(spin, UDM_SETRANGE32, WPARAM(layout.minimum), LPARAM(layout.maximum));
        SendMessageA(spin, UDM_SETPOS32, 0, LPARAM(layout.initial));
        // controls_ holds the up-down under the spin's id and spinTexts_ its edit, whose own id is
        // that id plus SpinTextOffset.
        controls_[layout.id] = spin;
        spinTexts_[layout.id] = text;
        // reported_ starts at the start value, so only a real move reports.
        reported_[layout.id] = layout.initial;
        return;
    }
    HWND control = CreateWindowExA(extended, className, layout.text, style, layout.x, layout.y, layout.width, layout.height, page,
                                   menuId, instance, nullptr);
    SendMessageA(control, WM_SETFONT, font, FALSE);
    if (layout.kind == Kind::Slider) {
        SendMessageA(control, TBM_SETRANGEMIN, FALSE, layout.minimum);
        SendMessageA(control, TBM_SETRANGEMAX, FALSE, layout.maximum);
        SendMessageA(control, TBM_SETPOS, TRUE, layout.initial);
        reported_[layout.id] = layout.initial;
    }
    // Blend mode 1 has a nonzero initial, so additive blending is checked at start.
    if (layout.kind == Kind::Radio && layout.initial) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
    controls_[layout.id] = control;
}

// The tab control is kept apart from controls_; unknown ids give null.
HWND PropertyPanel::Control(int controlId) const {
    if (controlId == ControlTabs) return tabs_;
    const auto found = controls_.find(controlId);
    return found == controls_.end() ? nullptr : found->second;
}

// For spin ids the edit that shows the value, for any other id the control itself.
HWND PropertyPanel::TextOf(int controlId) const {
    const auto found = spinTexts_.find(controlId);
    return found == spinTexts_.end() ? Control(controlId) : found->second;
}

// TCM_ADJUSTRECT with FALSE shrinks the tab control's client rectangle to the display area below
// the tabs.
void PropertyPanel::PlacePages() {
    RECT area{};
    GetClientRect(tabs_, &area);
    SendMessageA(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (HWND page : {material_, properties_})
        MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

// Controls keep their page coordinates; only the tab control and the pages move.
void PropertyPanel::Place(int x, int y, int width, int height) {
    MoveWindow(tabs_, x, y, width, height, TRUE);
    PlacePages();
}

void PropertyPanel::ShowSelectedPage() {
    const int selected = int(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
    ShowWindow(material_, selected == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(properties_, selected == 1 ? SW_SHOW : SW_HIDE);
}

// Spin ids read the up-down; any other id is read as a trackbar.
int PropertyPanel::Position(int controlId) const {
    HWND control = Control(controlId);
    if (IsSpin(controlId)) return int(SendMessageA(control, UDM_GETPOS32, 0, 0));
    return int(SendMessageA(control, TBM_GETPOS, 0, 0));
}

PanelValues PropertyPanel::Values() const {
    PanelValues values;
    values.red = Position(ControlRed);
    values.green = Position(ControlGreen);
    values.blue = Position(ControlBlue);
    values.zoom = Position(ControlZoom);
    // Additive exactly when blend mode 1 is checked.
    values.additive = SendMessageA(Control(ControlBlendMode1), BM_GETCHECK, 0, 0) == BST_CHECKED;
    values.angle = Position(ControlAngle);
    values.angleRange = Position(ControlAngleRange);
    values.speed = Position(ControlSpeed);
    values.gravity = Position(ControlGravity);
    // Emit time and life go out as raw text; the panel does not parse them.
    values.emitTimeText = TextOfWindow(Control(ControlEmitTime));
    values.lifeText = TextOfWindow(Control(ControlLife));
    return values;
}

// Called from Show, whose showing_ flag makes SpinTextTyped ignore the EN_CHANGE this text change
// sends; reported_ is set afterwards so the shown value is not reported later as a change.
void PropertyPanel::SetSpin(int controlId, int value) {
    SendMessageA(Control(controlId), UDM_SETPOS32, 0, LPARAM(value));
    SetWindowTextA(TextOf(controlId), SpinText(controlId, value).c_str());
    reported_[controlId] = value;
}

void PropertyPanel::Show(const PanelValues& values) {
    // While showing_ is set, Notify drops every event, including the EN_CHANGE of the emit-time
    // and life fields below.
    showing_ = true;
    const std::pair<int, int> sliders[] = {{ControlRed, values.red},     {ControlGreen, values.green},
                                           {ControlBlue, values.blue},   {ControlSpeed, values.speed},
                                           {ControlGravity, values.gravity}};
    for (const auto& [id, value] : sliders) {
        // TBM_SETPOS sends no scroll message, so reported_ and the tip are updated by hand.
        SendMessageA(Control(id), TBM_SETPOS, TRUE, value);
        reported_[id] = value;
        ShowSliderTip(id);
    }
    SetSpin(ControlZoom, values.zoom);
    SetSpin(ControlAngle, values.angle);
    SetSpin(ControlAngleRange, values.angleRange);
    // Exactly one of the two radio buttons ends up checked.
    SendMessageA(Control(ControlBlendMode0), BM_SETCHECK, values.additive ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageA(Control(ControlBlendMode1), BM_SETCHECK, values.additive ? BST_CHECKED : BST_UNCHECKED, 0);
    SetWindowTextA(Control(ControlEmitTime), values.emitTimeText.c_str());
    SetWindowTextA(Control(ControlLife), values.lifeText.c_str());
    showing_ = false;
}

// The only path to the owner: nothing goes out while showing_ is set or without a callback.
void PropertyPanel::Notify(int controlId) {
    if (!showing_ && onControl_) onControl_(controlId);
}

// operator[] adds a zero entry for an id never seen; equal values are swallowed, so a repeated
// position reports once.
void PropertyPanel::ValueChanged(int controlId, int value) {
    int& reported = reported_[controlId];
    if (value == reported) return;
    reported = value;
    Notify(controlId);
}

// The edit is rewritten under showing_ so its EN_CHANGE is not parsed back, then the new position
// is compared and reported.
void PropertyPanel::SpinMoved(int controlId) {
    const int value = Position(controlId);
    showing_ = true;
    SetWindowTextA(TextOf(controlId), SpinText(controlId, value).c_str());
    showing_ = false;
    ValueChanged(controlId, value);
}

void PropertyPanel::SpinTextTyped(int controlId) {
    if (showing_) return;
    const ControlLayout& layout = *LayoutOf(controlId);
    const std::string text = TextOfWindow(TextOf(controlId));
    // Zoom is typed as a decimal number and held in tenths; the angles are
    // whole degrees. Text that is no number leaves the value as it was.
    const bool zoom = controlId == ControlZoom;
    // Zoom is held in tenths, so a parsed 1.5 gives 15; the angles use the parsed whole number as
    // is.
    const double number = zoom ? double(LifeFromText(text)) * 10.0 : double(EmitTimeFromText(text));
    if (text.empty() || (zoom && text.find_first_of("0123456789") == std::string::npos)) return;
    // The first clamp keeps lround and the int conversion in range; the second keeps the layout's
    // range, so a typed angle of 400 becomes 360.
    const int value = std::clamp(int(std::lround(std::clamp(number, -1e6, 1e6))), layout.minimum, layout.maximum);
    // Only the up-down is set; the edit keeps the text as typed, even when the value was clamped.
    SendMessageA(Control(controlId), UDM_SETPOS32, 0, LPARAM(value));
    ValueChanged(controlId, value);
}

void PropertyPanel::ShowThumbnail(const velmor::host::DecodedPicture& picture) {
    const int width = picture.width, height = picture.height;
    // Rejects a nonpositive size or a pixel buffer shorter than width times height times four.
    if (width <= 0 || height <= 0 || picture.rgba.size() < size_t(width) * size_t(height) * 4) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, as the picture
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return;
    }
    // The image box draws no alpha: transparent parts are laid over the
    // page's own colour here.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Background in blue, green, red order to match the DIB's bytes.
    const int background[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    auto* target = static_cast<uint8_t*>(bits);
    const uint8_t* source = picture.rgba.data();
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i, source += 4, target += 4) {
        const int alpha = source[3];
        const int rgb[3] = {source[2], source[1], source[0]};  // as blue, green, red
        // Blend with rounding: red 200 at alpha 128 over a face of 240 gives (25600 + 30480 + 127)
        // / 255 = 220.
        for (int c = 0; c < 3; ++c) target[c] = uint8_t((rgb[c] * alpha + background[c] * (255 - alpha) + 127) / 255);
        // Every pixel is written opaque, since the blend has already used the alpha.
        target[3] = 255;
    }
    HWND box = Control(ControlImageBox);
    // STM_SETIMAGE returns the bitmap it held; it is deleted here only when it is not thumbnail_,
    // which the next line deletes, so no handle is deleted twice.
    const auto previous = reinterpret_cast<HBITMAP>(
        SendMessageA(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (previous && previous != thumbnail_) DeleteObject(previous);
    if (thumbnail_) DeleteObject(thumbnail_);
    thumbnail_ = bitmap;
    // Centres the box on the page point (105, 83): a 64 by 64 picture lands at (73, 51).
    MoveWindow(box, 105 - width / 2, 83 - height / 2, width, height, TRUE);
}

LRESULT CALLBACK PropertyPanel::PageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before the constructor sets the user data and after the destructor clears it; such
    // messages go to DefWindowProcA.
    auto* panel = reinterpret_cast<PropertyPanel*>(GetWindowLongPtrA(page, GWLP_USERDATA));
    if (panel) {
        switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            // Only the Load button and the two radio buttons forward clicks.
            if (code == BN_CLICKED && (id == ControlLoad || id == ControlBlendMode0 || id == ControlBlendMode1)) {
                panel->Notify(id);
                return 0;
            }
            if (code == EN_CHANGE) {
                if (id == ControlEmitTime || id == ControlLife) panel->Notify(id);
                // A spin's edit has the spin's id plus SpinTextOffset; subtracting it gives the id
                // SpinTextTyped expects.
                if (id > SpinTextOffset && IsSpin(id - SpinTextOffset)) panel->SpinTextTyped(id - SpinTextOffset);
                return 0;
            }
            break;
        }
        case WM_HSCROLL:
            if (lParam) {
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
                // lParam is the trackbar's handle, and its control id names the slider.
                panel->SliderScrolled(id, LOWORD(wParam));
                return 0;
            }
            break;
        case WM_VSCROLL:
            if (lParam) {
                const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
                // The up-downs report moves by WM_VSCROLL; the message is handled for any control,
                // but only spin ids update.
                if (IsSpin(id)) panel->SpinMoved(id);
                return 0;
            }
            break;
        default: break;
        }
    }
    return DefWindowProcA(page, message, wParam, lParam);
}

}  // namespace velpe

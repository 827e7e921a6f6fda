// The property panel of the Win32 front-end: the tab control (control 0)
// with its pages "Material" and "Properties" and every control on them, at
// their fixed positions, with the common controls (trackbars, up-down spin
// boxes with an edit beside them, edits, radio buttons, group boxes, a static
// image box). It turns the controls' notifications into control events (the
// callback, with the identifier) and shows values without raising any.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "editor_session.h"
#include "velmor_host.h"

namespace velpe {

// The edit that shows a spin box's value carries the spin box's identifier
// plus this; the up-down control carries the identifier itself.
inline constexpr int SpinTextOffset = 100;

class PropertyPanel : public PanelView {
public:
    using ControlEvent = std::function<void(int controlId)>;

    // Creates the tab control in `parent` at (x, y, width, height), with its
    // pages and controls; events go to `onControl`.
    PropertyPanel(HWND parent, int x, int y, int width, int height, ControlEvent onControl);
    ~PropertyPanel() override;
    PropertyPanel(const PropertyPanel&) = delete;
    PropertyPanel& operator=(const PropertyPanel&) = delete;

    // A slider drag with the mouse: `begin` before its first change, `end`
    // once the slider is let go.
    void SetGestureEvents(std::function<void()> begin, std::function<void()> end);

    PanelValues Values() const override;
    void Show(const PanelValues& values) override;

    // The control with this identifier (0 is the tab control; a spin box is
    // its up-down control), or null.
    HWND Control(int controlId) const;
    // The edit of spin box 9, 18 or 20; the edit or text of another control.
    HWND TextOf(int controlId) const;
    HWND Page(int index) const { return index == 0 ? material_ : index == 1 ? properties_ : nullptr; }
    HWND Handle() const { return tabs_; }
    // The tooltip control of the sliders and the blend-mode buttons.
    HWND ToolTips() const { return tips_; }

    // Moves the tab control; the pages follow its display area.
    void Place(int x, int y, int width, int height);
    // The tab control's selection changed: shows its page.
    void ShowSelectedPage();
    // Puts the picture into the image box at its natural size, centred on
    // (105, 83) of the "Material" page.
    void ShowThumbnail(const velmor::host::DecodedPicture& picture);

private:
    static LRESULT CALLBACK PageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    void Create(int controlId, HWND page);
    void PlacePages();
    void Notify(int controlId);
    // A slider or spin box reports a value it did not report before.
    void ValueChanged(int controlId, int value);
    void SliderScrolled(int controlId, int code);
    // The slider's tooltip shows its value in the units of its setting.
    void ShowSliderTip(int controlId);
    void AddTip(int controlId, const char* text);
    void SpinMoved(int controlId);
    void SpinTextTyped(int controlId);
    void SetSpin(int controlId, int value);
    int Position(int controlId) const;

    HWND tabs_ = nullptr;
    HWND material_ = nullptr;
    HWND properties_ = nullptr;
    std::map<int, HWND> controls_;
    std::map<int, HWND> spinTexts_;
    std::map<int, int> reported_;
    ControlEvent onControl_;
    std::function<void()> gestureBegins_;
    std::function<void()> gestureEnds_;
    HWND tips_ = nullptr;
    bool dragging_ = false;
    HBITMAP thumbnail_ = nullptr;
    bool showing_ = false;
};

}  // namespace velpe

#pragma once
// What every control object of a page shares: its record, its window and a way to be made
// and destroyed. Each kind (button, link, text, picture, edit, language list, animation,
// result list) is one class in its own file.
#include "wizard/dialog_object.h"

#include <windows.h>

#include <memory>
#include <string>

struct PageContext;

namespace setup::wizard {

class ObjectControl {
public:
    explicit ObjectControl(OBJECT_DATA data) : data_(std::move(data)) {}
    virtual ~ObjectControl() = default;
    ObjectControl(const ObjectControl&) = delete;
    ObjectControl& operator=(const ObjectControl&) = delete;

    // Creates the control as a child of `page` with the control id `id`. False: no window
    // (the reason is logged); the object then shows nothing.
    virtual bool Create(HWND page, int id) = 0;
    // Destroys the window (and what it owns); Create may run again.
    virtual void Destroy();
    // The page's WM_COMMAND from this control; true when handled.
    virtual bool OnCommand(UINT notifyCode) { (void)notifyCode; return false; }
    // Message 2056 reached the page: result lists refill themselves.
    virtual void Refill() {}
    // Accepts the keyboard focus (tab stop)?
    virtual bool TakesFocus() const { return false; }

    HWND Window() const { return window_; }
    const OBJECT_DATA& Data() const { return data_; }
    // The page window is gone (and the control with it): forget the handle.
    void ForgetWindow() { window_ = nullptr; }
    // Shows or hides the control and records the new state.
    void SetShown(bool shown);

protected:
    // Moves the new window to the object's position and size, applies ENABLE and SHOW.
    void ApplyPlacement();

    OBJECT_DATA data_;
    HWND window_ = nullptr;
};

// The program's cursor resource 131 for objects under the pointer; `fallback` (a system
// cursor id) when the program has none (test programs, a stripped resource script).
HCURSOR ObjectCursor(LPCSTR fallback = IDC_ARROW);

// Repaints the page under a transparent control and then the control: its look changed and
// the old pixels must go.
void RedrawUnder(HWND control);

// DT_RTLREADING for a control laid out right to left (a RIGHT_ALIGN page mirrors its children),
// else 0: texts of right-to-left languages then keep their reading order.
UINT ReadingOrderFlags(HWND control);

// Logs when `text`, drawn in `font` with `format` (DrawText flags; word-wrapped texts are
// measured at the control's width), needs more room than the control's client area: the
// configuration gave a SIZE too small for the text (or the language's text is longer).
void LogTextOverflow(HWND control, HFONT font, const std::string& text, UINT format, const std::string& section);

// The page's client width and height (0,0 when there is no page).
SIZE PageClientSize(HWND page);

// One control object of the kind the record's section name says (null for drawn shapes,
// DEST_DIR. and names without a kind).
std::unique_ptr<ObjectControl> MakeObjectControl(OBJECT_DATA data, PageContext& context);

}  // namespace setup::wizard

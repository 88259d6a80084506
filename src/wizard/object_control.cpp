/*
 * Holds the shared base behaviour of page control objects and the helpers their kinds use. The
 * record data_ and the handle window_ are state that each kind reads and changes. ApplyPlacement
 * runs after a kind has made its window and re-applies position, size, ENABLE and SHOW from the
 * record. The free helpers give a cursor with a system fallback, repaint the page under a control,
 * measure text against a client area, pick the reading order flag and report the page's client
 * size.
 */
#include "wizard/object_control.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"

#include <windows.h>

namespace setup::wizard {
namespace {

constexpr int kCursorResource = 131;

}  // namespace

HCURSOR ObjectCursor(LPCSTR fallback) {
    HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kCursorResource));
    return own ? own : LoadCursorA(nullptr, fallback);
}

void RedrawUnder(HWND control) {
    HWND page = GetParent(control);
    if (!page) {
        InvalidateRect(control, nullptr, TRUE);
        return;
    }
    RECT rect{};
    GetWindowRect(control, &rect);
    // The window rectangle is in screen coordinates; its two corners are mapped into the page's
    // client coordinates.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
    // RDW_ALLCHILDREN repaints the control after the page region behind it, and RDW_UPDATENOW does
    // it before returning.
    RedrawWindow(page, &rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void LogTextOverflow(HWND control, HFONT font, const std::string& text, UINT format, const std::string& section) {
    if (!control || text.empty()) return;
    RECT client{};
    GetClientRect(control, &client);
    // The width is fixed at the client width and the height starts at 0, so DT_CALCRECT with word
    // breaking grows only the height; example: a single line needing 120 pixels in an 80 by 20
    // client logs "120x.. ... 80x20".
    RECT needed{0, 0, client.right, 0};
    {
        WindowDc dc(control);
        if (!dc) return;
        ScopedSelection fontIn(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(dc.get(), text.c_str(), -1, &needed, format | DT_CALCRECT);
    }
    if (needed.right > client.right || needed.bottom > client.bottom) {
        LogWrite("Object %s: its text needs %ldx%ld pixels, the control has %ldx%ld; the text is cut", section.c_str(),
                 needed.right, needed.bottom, client.right, client.bottom);
    }
}

UINT ReadingOrderFlags(HWND control) {
    return control && (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? DT_RTLREADING : 0;
}

SIZE PageClientSize(HWND page) {
    RECT client{};
    if (!page || !GetClientRect(page, &client)) return {};
    return {client.right - client.left, client.bottom - client.top};
}

void ObjectControl::Destroy() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

void ObjectControl::SetShown(bool shown) {
    data_.shown = shown;
    // SW_SHOWNA shows the control without activating it.
    if (window_) ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

void ObjectControl::ApplyPlacement() {
    if (!window_) return;
    if (data_.sizeGiven) {
        SetWindowPos(window_, nullptr, data_.position.x, data_.position.y, data_.size.cx, data_.size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Without a given size the window keeps whatever size the kind already gave it.
        SetWindowPos(window_, nullptr, data_.position.x, data_.position.y, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    EnableWindow(window_, data_.enabled ? TRUE : FALSE);
    ShowWindow(window_, data_.shown ? SW_SHOWNA : SW_HIDE);
}

}  // namespace setup::wizard

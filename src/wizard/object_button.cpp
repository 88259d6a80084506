/*
 * Implements the push button object. Create makes a BUTTON child window, gives it the object's
 * font and subclasses it. It then either sizes the button to its text or checks that the given
 * size holds the text. OnMessage, the subclass procedure, keeps the hover state in tracking_ and
 * highlighted_ through TrackMouseEvent, sets the object cursor and turns Enter into the same
 * command post as a click. Destroy undoes Create: tooltip, subclass, window and font, then the
 * hover flags.
 */
#include "wizard/object_button.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "wizard/object_font.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace setup::wizard {
namespace {

constexpr UINT_PTR kButtonSubclassId = 0x42544E53;  // "BTNS"
constexpr int kContentPlaceholder = 10;               // created this size, then sized to content
constexpr int kTextMargin = 10;
// A hover time of 1 ms makes WM_MOUSEHOVER arrive almost as soon as the pointer enters, so the
// highlight follows the pointer.
constexpr DWORD kHoverMilliseconds = 1;

}  // namespace

CObjectButton::CObjectButton(OBJECT_DATA data, PageContext& context)
    : ObjectControl(std::move(data)), context_(context) {}

CObjectButton::~CObjectButton() { Destroy(); }

bool CObjectButton::Create(HWND page, int id) {
    Destroy();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    if (data_.name.find('\n') != std::string::npos) style |= BS_MULTILINE;
    // Without a SIZE the button starts at 10 by 10 and SizeToContent resizes it once its font is
    // set, since measuring needs that font.
    const int cx = data_.sizeGiven ? data_.size.cx : kContentPlaceholder;
    const int cy = data_.sizeGiven ? data_.size.cy : kContentPlaceholder;
    window_ = CreateWindowExA(0, "BUTTON", data_.name.c_str(), style, data_.position.x, data_.position.y, cx, cy,
                              page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                              nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the button could not be created", data_.section.c_str());
        return false;
    }
    font_ = MakeFontFor(data_, FW_NORMAL);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    // The object's address rides along as the subclass data, so the subclass must be removed
    // (Destroy or WM_NCDESTROY) before the object goes away.
    SetWindowSubclass(window_, &CObjectButton::Subclass, kButtonSubclassId, reinterpret_cast<DWORD_PTR>(this));
    if (!data_.sizeGiven) SizeToContent();
    // When no SIZE was given, ApplyPlacement uses SWP_NOSIZE and so keeps the size SizeToContent
    // just set.
    ApplyPlacement();
    // Only a configured size is checked; a content-sized button fits its text by construction.
    if (data_.sizeGiven) {
        // A button's frame takes a few pixels of each side.
        const UINT lines = data_.name.find('\n') == std::string::npos ? DT_SINGLELINE : 0;
        LogTextOverflow(window_, static_cast<HFONT>(font_.get()), data_.name, lines, data_.section);
    }
    // This comes after ApplyPlacement, whose EnableWindow from ENABLE would otherwise turn the
    // button back on.
    if (!data_.valid) EnableWindow(window_, FALSE);  // its program is missing: nothing to run
    tooltip_.Attach(page, window_, data_.tooltip);
    return true;
}

void CObjectButton::Destroy() {
    tooltip_.Destroy();
    if (window_ && IsWindow(window_)) RemoveWindowSubclass(window_, &CObjectButton::Subclass, kButtonSubclassId);
    ObjectControl::Destroy();
    font_.reset();
    highlighted_ = false;
    tracking_ = false;
}

// Example: "OK\r\nCancel" gives two lines, "OK" and "Cancel" (the CR is stripped); the width is
// the wider extent plus 10 and the height the two line heights added. Because the loop runs while
// start <= size, a trailing newline adds one more empty line. An empty line is measured as one
// space so it still counts a line height; an empty text yields one such line.
SIZE CObjectButton::ContentSize(HDC dc, const std::string& text) {
    SIZE total{0, 0};
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        SIZE extent{};
        const char* measured = line.empty() ? " " : line.c_str();
        GetTextExtentPoint32A(dc, measured, line.empty() ? 1 : static_cast<int>(line.size()), &extent);
        total.cx = std::max(total.cx, extent.cx + kTextMargin);
        total.cy += extent.cy;
        // After the last line end equals text.size(), so start passes the size and the loop ends.
        start = end + 1;
    }
    return total;
}

void CObjectButton::SizeToContent() {
    {
        WindowDc dc(window_);
        if (!dc) return;
        // font_ can be empty when font creation failed; the stock GUI font is measured then.
        ScopedSelection font(dc.get(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
        data_.size = ContentSize(dc.get(), data_.name);
    }
    SetWindowPos(window_, nullptr, 0, 0, data_.size.cx, data_.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CObjectButton::OnCommand(UINT notifyCode) {
    if (notifyCode != BN_CLICKED) return false;
    PostObjectCommand();
    return true;
}

void CObjectButton::PostObjectCommand() {
    if (data_.command.Empty()) {
        LogWrite("Object %s: the button has no command", data_.section.c_str());
        return;
    }
    context_.wizard.PostCommand(data_.command);
}

LRESULT CALLBACK CObjectButton::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    return reinterpret_cast<CObjectButton*>(self)->OnMessage(window, message, wParam, lParam);
}

LRESULT CObjectButton::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            // tracking_ keeps the request from being re-armed on every move; it is cleared on
            // WM_MOUSELEAVE so the next entry arms it again.
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, window, kHoverMilliseconds};
                tracking_ = TrackMouseEvent(&track) != FALSE;
            }
            break;
        case WM_MOUSEHOVER:
            if (!highlighted_) {
                highlighted_ = true;
                // Invalidating without erasing makes the button repaint in its new highlight
                // state.
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            tracking_ = false;
            if (highlighted_) {
                highlighted_ = false;
                InvalidateRect(window, nullptr, FALSE);
            }
            break;
        case WM_SETCURSOR:
            // Only over the client area; elsewhere the default handling picks the cursor.
            if (LOWORD(lParam) == HTCLIENT) {
                SetCursor(ObjectCursor());
                return TRUE;
            }
            break;
        case WM_GETDLGCODE:
            // Enter on the focused button is the button's own, with or without a dialog loop.
            if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
                reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
                // DLGC_WANTMESSAGE makes a dialog manager hand this Enter keydown to the button
                // instead of using it for the default button.
                return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                PostObjectCommand();
                return 0;
            }
            break;
        case WM_CHAR:
            // The character message that follows the handled Enter keydown is dropped, so Enter
            // acts only through WM_KEYDOWN.
            if (wParam == '\r') return 0;
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, &CObjectButton::Subclass, kButtonSubclassId);
            // Clearing window_ here keeps a later Destroy from touching a handle whose window is
            // gone.
            window_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace setup::wizard

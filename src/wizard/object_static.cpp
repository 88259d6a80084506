/*
 * Builds a STATIC child window for a text object and subclasses it so that the object paints the
 * text itself. Create makes the window, sets the font and installs the subclass with this object
 * as its reference data. It then sizes the window, places it and checks the text for overflow.
 * Destroy removes the subclass before the base class destroys the window, and the font is released
 * last so that the window never holds a freed font. The subclass procedure sends painting to Paint
 * and clears window_ once the window is being destroyed.
 */
#include "wizard/object_static.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/log.h"
#include "wizard/object_font.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace setup::wizard {
namespace {

// Subclass id used in all three set and remove calls; they must agree or RemoveWindowSubclass does
// not find the subclass.
constexpr UINT_PTR kStaticSubclassId = 0x54585453;  // "STXT"
// Initial width and height when SIZE is absent; SizeToText replaces them with the measured size
// before the object is placed.
constexpr int kContentPlaceholder = 10;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS;

}  // namespace

CObjectStatic::CObjectStatic(OBJECT_DATA data) : ObjectControl(std::move(data)) {}

CObjectStatic::~CObjectStatic() { Destroy(); }

bool CObjectStatic::Create(HWND page, int id) {
    // Create may be called again: the previous subclass, window and font go first.
    Destroy();
    const int cx = data_.sizeGiven ? data_.size.cx : kContentPlaceholder;
    const int cy = data_.sizeGiven ? data_.size.cy : kContentPlaceholder;
    window_ = CreateWindowExA(WS_EX_TRANSPARENT, "STATIC", data_.name.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                              data_.position.x, data_.position.y, cx, cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the text could not be created", data_.section.c_str());
        return false;
    }
    font_ = MakeFontFor(data_, FW_NORMAL);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    SetWindowSubclass(window_, &CObjectStatic::Subclass, kStaticSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Measuring needs both the window's device context and the font, so it comes only after both
    // exist.
    if (!data_.sizeGiven) SizeToText(page);
    ApplyPlacement();
    LogTextOverflow(window_, static_cast<HFONT>(font_.get()), data_.name, kTextFormat, data_.section);
    return true;
}

void CObjectStatic::Destroy() {
    if (window_ && IsWindow(window_)) RemoveWindowSubclass(window_, &CObjectStatic::Subclass, kStaticSubclassId);
    ObjectControl::Destroy();
    font_.reset();
}

void CObjectStatic::SizeToText(HWND page) {
    RECT measure{};
    {
        WindowDc dc(window_);
        // Without a device context the window keeps its placeholder size.
        if (!dc) return;
        ScopedSelection font(dc.get(), font_.get());
        // A text without SIZE wraps at the page's right edge rather than running off the page.
        const SIZE pageSize = PageClientSize(page);
        // Example: a page 400 wide with the text at x 100 leaves 300 pixels to wrap in; at x 400
        // or beyond room is 0, and the 32767 width then lets each paragraph run as one line.
        const LONG room = pageSize.cx > data_.position.x ? pageSize.cx - data_.position.x : 0;
        measure = {0, 0, room > 0 ? room : 32767, 0};
        DrawTextA(dc.get(), data_.name.c_str(), -1, &measure, kTextFormat | DT_CALCRECT);
    }
    // An empty name measures 0 by 0; the floor of 1 pixel keeps the window a real size.
    data_.size = {std::max(1L, measure.right), std::max(1L, measure.bottom)};
    SetWindowPos(window_, nullptr, 0, 0, data_.size.cx, data_.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CObjectStatic::Paint(HWND window) {
    PaintDc paint(window);
    HDC dc = paint.get();
    if (!dc) return;
    RECT client{};
    GetClientRect(window, &client);
    // Without BACK_COLOR nothing is filled, and because WM_ERASEBKGND is swallowed what the page
    // painted stays visible under the text.
    if (data_.backGiven) {
        UniqueGdi brush(CreateSolidBrush(data_.backColor));
        FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    }
    ScopedSelection font(dc, font_.get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, TextColor());
    const UINT format = kTextFormat | ReadingOrderFlags(window);
    RECT text = client;
    if (data_.textAlignCenter) {
        RECT measure = client;
        DrawTextA(dc, data_.name.c_str(), -1, &measure, format | DT_CALCRECT);
        const int height = measure.bottom - measure.top;
        // Example: a client 100 high and a text block 40 high give a top of 30; a block as tall as
        // the client or taller stays at the top, so its first line is never cut.
        if (height < client.bottom) text.top = (client.bottom - height) / 2;
    }
    DrawTextA(dc, data_.name.c_str(), -1, &text, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

LRESULT CALLBACK CObjectStatic::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* text = reinterpret_cast<CObjectStatic*>(self);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // transparent: the page painted what lies under the text
        case WM_PAINT:
            text->Paint(window);
            return 0;
        case WM_NCDESTROY:
            // The subclass is removed while the window still exists, and window_ is cleared so
            // Destroy and the base class no longer see a window.
            RemoveWindowSubclass(window, &CObjectStatic::Subclass, kStaticSubclassId);
            text->window_ = nullptr;
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace setup::wizard

/*
 * Subclasses an existing progress control and paints it itself: the filled part in one colour, the
 * rest in another, and the percentage centred over the whole bar. The text is drawn twice, each
 * pass clipped to one part, so it changes colour where it crosses the boundary. Attach installs
 * the subclass with this object as its reference data, and SubclassProc sends WM_PAINT and
 * WM_PRINTCLIENT to Paint. Paint reads range and position from the control on every call. On
 * WM_NCDESTROY the subclass removes itself and clears window_. The object must stay alive until
 * Detach or window destruction.
 */
#include "controls/percent_progress.h"

#include "common/device_context.h"
#include "common/gdi_selection.h"
#include "common/unique_handle.h"
#include "controls/percent_layout.h"

#include <commctrl.h>

#include <string>

namespace setup::controls {

namespace {

constexpr UINT_PTR kSubclassId = 0x5043;  // one subclass of this kind per window

void FillWith(HDC dc, const RECT& r, COLORREF color) {
    // The brush lives only for this one fill.
    UniqueGdi brush(CreateSolidBrush(color));
    if (brush) FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

void DrawClipped(HDC dc, const std::string& text, RECT whole, const RECT& clip, COLORREF color) {
    // An empty clip skips the pass, as at a boundary on either edge, so the text appears once, in
    // one colour.
    if (clip.left >= clip.right) return;
    // SaveDC/RestoreDC undo the clip and the text colour, so the second pass starts from the
    // original clip and not from the first pass's clip.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetTextColor(dc, color);
    // Both passes lay the text out on the whole client rectangle, so the two clipped halves of
    // each glyph line up exactly.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &whole,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

}  // namespace

// The default colours are an inverse pair, so the text reads on both the filled and the empty
// part.
CPercentProgress::CPercentProgress()
    : bar_(GetSysColor(COLOR_HIGHLIGHT)),
      background_(GetSysColor(COLOR_WINDOW)),
      textOverBar_(GetSysColor(COLOR_WINDOW)),
      textOverBackground_(GetSysColor(COLOR_HIGHLIGHT)) {}

CPercentProgress::~CPercentProgress() { Detach(); }

bool CPercentProgress::Attach(HWND progress) {
    // Detaching first moves the subclass to the new window instead of leaving it on the old one.
    Detach();
    if (!IsWindow(progress)) return false;
    if (!SetWindowSubclass(progress, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    window_ = progress;
    // Repaint at once so the custom drawing replaces what the control already shows.
    InvalidateRect(window_, nullptr, TRUE);
    return true;
}

void CPercentProgress::Detach() {
    if (window_ && IsWindow(window_)) RemoveWindowSubclass(window_, SubclassProc, kSubclassId);
    window_ = nullptr;
}

void CPercentProgress::SetColors(COLORREF bar, COLORREF background, COLORREF textOverBar,
                                 COLORREF textOverBackground) {
    bar_ = bar;
    background_ = background;
    textOverBar_ = textOverBar;
    textOverBackground_ = textOverBackground;
    // Colours set before Attach show up at Attach's own invalidate.
    if (window_) InvalidateRect(window_, nullptr, TRUE);
}

void CPercentProgress::Paint(HDC dc) const {
    if (!window_) return;
    RECT whole;
    GetClientRect(window_, &whole);
    PBRANGE range{};
    // The lParam PBRANGE receives both bounds of the range.
    SendMessageA(window_, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    int position = static_cast<int>(SendMessageA(window_, PBM_GETPOS, 0, 0));
    PERCENT_LAYOUT layout = PercentLayout(whole.left, whole.right - whole.left, range.iLow, range.iHigh, position);

    RECT filled = whole;
    // layout.boundary is the x where the filled part ends and the empty part begins.
    filled.right = layout.boundary;
    RECT empty = whole;
    empty.left = layout.boundary;
    FillWith(dc, filled, bar_);
    FillWith(dc, empty, background_);

    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window_, WM_GETFONT, 0, 0));
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    ScopedSelection fontIn(dc, font);
    // Transparent mode keeps the text from painting a background box over the two fills.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    std::string text = PercentText(layout.percent);
    DrawClipped(dc, text, whole, filled, textOverBar_);
    DrawClipped(dc, text, whole, empty, textOverBackground_);
    SetBkMode(dc, oldMode);
}

LRESULT CALLBACK CPercentProgress::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CPercentProgress*>(data);
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;  // painting covers every pixel
    case WM_PAINT: {
        PaintDc paint(hwnd);
        if (paint) self->Paint(paint.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT carries the target DC in wParam; there is no BeginPaint here.
        self->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_NCDESTROY:
        // Clearing window_ keeps a later Detach or the destructor from touching a destroyed
        // handle; break lets DefSubclassProc still pass the message on.
        RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        self->window_ = nullptr;
        break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace setup::controls

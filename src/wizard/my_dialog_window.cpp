// The page window: its messages, fixed controls, painting and the modal run.
#include "wizard/my_dialog.h"

#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "controls/picture_drawing.h"
#include "environment/global.h"
#include "modules/external_fnt.h"
#include "wizard/dialog_objects.h"
#include "wizard/wizard_ids.h"

#include <windows.h>

#include <commctrl.h>

#include <iterator>

using setup::wizard::FIXED_CONTROL;

namespace {

// Larger than this is a garbage value, not a control.
constexpr int kMaxControlExtent = 16384;

// One modal button: its control id, the fixed control key whose section configures it, and the
// text it carries when that section gives no name.
struct MODAL_BUTTON {
    int id;
    const char* key;
    const char* defaultText;
};

// In tab order; laid out by default from right to left along the bottom of the page.
constexpr MODAL_BUTTON kModalButtons[] = {
    {IDC_MODAL_BACK, setup::wizard::kFixedModalBack, "< &Back"},
    {IDC_MODAL_NEXT, setup::wizard::kFixedModalNext, "&Next >"},
    {IDC_MODAL_OK, setup::wizard::kFixedModalOk, "OK"},
    {IDC_MODAL_CANCEL, setup::wizard::kFixedModalCancel, "Cancel"},
};
// Pixel sizes of the default modal button layout. A button's own section may still move or size it
// through ApplyFixedControl.
constexpr int kModalButtonWidth = 75;
constexpr int kModalButtonHeight = 23;
constexpr int kModalMargin = 8;
// Horizontal inset of the description text inside a coloured box; half of it is used vertically.
constexpr int kDescriptionPadding = 4;

// DLG_BACK_COLOR: one colour and one brush for every page of the run.
struct DIALOG_COLORS {
    bool given = false;
    COLORREF color = 0;
    // Holds a solid brush of `color` while `given` is set and none otherwise, so PageBackBrush
    // falls back to the system brush.
    setup::UniqueGdi brush;
};

// A function-local static, built on first use and shared by every page.
DIALOG_COLORS& DialogColors() {
    static DIALOG_COLORS colors;
    return colors;
}

// The colour that static text is drawn on when DLG_BACK_COLOR is given; the button-face colour
// otherwise.
COLORREF PageBackColor() {
    const DIALOG_COLORS& colors = DialogColors();
    return colors.given ? colors.color : GetSysColor(COLOR_BTNFACE);
}

// Returned for WM_CTLCOLORDLG and WM_CTLCOLORSTATIC, and used to fill what the background picture
// leaves uncovered. The system colour brush needs no release.
HBRUSH PageBackBrush() {
    DIALOG_COLORS& colors = DialogColors();
    return colors.given ? static_cast<HBRUSH>(colors.brush.get()) : GetSysColorBrush(COLOR_BTNFACE);
}

// A linear search over the four buttons; it returns null for any other id, which is how
// HandleCommand tells modal buttons from the rest.
const MODAL_BUTTON* ModalButton(int id) {
    for (const MODAL_BUTTON& button : kModalButtons)
        if (button.id == id) return &button;
    return nullptr;
}

// The control's rectangle in its parent's client coordinates (left <= right also in a
// right-to-left parent).
RECT RectInParent(HWND control, HWND parent) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Both corners, with the RECT read as two POINTs, are mapped from the screen to the parent's
    // client coordinates. In a mirrored parent this leaves left greater than right, hence the
    // swap.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    return rect;
}

// Shown by its own style, whether or not the page is visible yet.
bool HasVisibleStyle(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

void SetExStyleBits(HWND window, LONG_PTR bits, bool on) {
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    const LONG_PTR wanted = on ? (exStyle | bits) : (exStyle & ~bits);
    // Writes only when the bits change, so repeated calls on a control that already has them do
    // nothing.
    if (wanted != exStyle) SetWindowLongPtrA(window, GWL_EXSTYLE, wanted);
}

// The picture at its natural size at the top left, or stretched with halftone quality onto
// `target`; never mirrored by a right-to-left page. Returns the part of the page it covers.
SIZE DrawPicture(HDC dc, HBITMAP picture, bool stretch, const RECT& target) {
    BITMAP info{};
    // A null picture, or one whose object cannot be read, covers 0,0, and the caller then fills
    // the whole client area.
    if (picture == nullptr || GetObjectA(picture, sizeof info, &info) == 0) return SIZE{};
    // A negative bmHeight marks a top-down bitmap; its absolute value is the row count.
    const int height = info.bmHeight > 0 ? info.bmHeight : -info.bmHeight;
    setup::UniqueMemoryDc memoryDc(CreateCompatibleDC(dc));
    if (!memoryDc) return SIZE{};
    HDC memory = memoryDc.get();
    setup::ScopedSelection pictureIn(memory, picture);  // after memoryDc: the picture leaves it before it goes
    const DWORD layout = GetLayout(dc);
    // On a right-to-left DC, preserving the bitmap orientation keeps the blit from flipping the
    // picture. The original layout is put back at the end.
    if (layout & LAYOUT_RTL) SetLayout(dc, layout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    SIZE covered{};
    if (stretch) {
        // HALFTONE stretching wants the brush origin set after the mode; both the mode and the
        // origin are restored afterwards.
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        POINT oldOrigin{};
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
        StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, memory, 0, 0,
                   info.bmWidth, height, SRCCOPY);
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        SetStretchBltMode(dc, oldMode);
        // The stretched picture fills the target, which is the client rectangle starting at 0,0,
        // so its right and bottom are the covered width and height.
        covered = SIZE{target.right, target.bottom};
    } else {
        BitBlt(dc, 0, 0, info.bmWidth, height, memory, 0, 0, SRCCOPY);
        // For example, a 300x200 picture on a 500x400 page covers 300x200, and PaintBackground
        // fills the rest.
        covered = SIZE{info.bmWidth, height};
    }
    if (layout & LAYOUT_RTL) SetLayout(dc, layout);
    return covered;
}

}  // namespace

void CMyDialog::SetDialogBackColor(bool given, COLORREF color) {
    DIALOG_COLORS& colors = DialogColors();
    colors.given = given;
    colors.color = color;
    // Replaces the shared brush with one of the new colour, or with none when no colour is given.
    colors.brush.reset(given ? CreateSolidBrush(color) : nullptr);
}

// The base hook leaves every message to HandleMessage.
INT_PTR CMyDialog::PageMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return FALSE;
}

INT_PTR CALLBACK CMyDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The WM_INITDIALOG parameter is taken as the page object and stored in DWLP_USER, so later
    // messages find it. Returning FALSE keeps the dialog manager from setting the focus itself.
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CMyDialog*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        self->Initialise(window);
        return FALSE;
    }
    auto* self = reinterpret_cast<CMyDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG, or after WM_NCDESTROY, find no page and get
    // default handling.
    if (self == nullptr) return FALSE;
    // This is the window's last message. Clearing window_ here lets the modal loop, EndModal and
    // the other null checks see that the window is gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, DWLP_USER, 0);
        self->window_ = nullptr;
        return FALSE;
    }
    return self->HandleMessage(message, wParam, lParam);
}

INT_PTR CMyDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    // The page kind sees every message first. When it marks one handled, its result stands and
    // none of the base handling below runs.
    const INT_PTR result = PageMessage(message, wParam, lParam, handled);
    if (handled) return result;
    switch (message) {
    case WM_ERASEBKGND:
        // The picture, the fill and the shapes are all drawn here; returning TRUE tells the system
        // the background is erased.
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return TRUE;
    case WM_PRINTCLIENT:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(PageBackBrush());
    case WM_CTLCOLORSTATIC:
        // Without DLG_BACK_COLOR, static controls are drawn as usual. With it, they get black text
        // on the page colour, matching DrawDescription.
        if (!DialogColors().given) return FALSE;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wParam), PageBackColor());
        return reinterpret_cast<INT_PTR>(PageBackBrush());
    case WM_DRAWITEM:
        // The base owner-draws only the description control; other owner-drawn items are left to
        // the kind's PageMessage.
        if (wParam != IDC_NORMAL_DESC) return FALSE;
        DrawDescription(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        return HandleCommand(wParam, lParam);
    case WM_CLOSE:
        // Pages and windows shown for themselves are closed by the wizard, never by Alt+F4.
        if (windowMode_ == 1) SendMessageA(window_, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_SHOWWINDOW:
        // After the page is shown again, PaintBackground loads the picture anew at the next paint.
        if (wParam == FALSE) background_.reset();  // a hidden page keeps no picture
        return FALSE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        break;
    }
    if (message == setup::messages::kShowDescription) {
        // lParam carries the text as a char pointer; zero clears the description.
        SetDescriptionText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    }
    return FALSE;
}

INT_PTR CMyDialog::HandleCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Only button clicks are handled. The dialog manager's IDCANCEL for Escape arrives with code
    // 0, which equals BN_CLICKED, so it passes too.
    if (code != BN_CLICKED) return FALSE;
    if (id == IDC_FIXED_NEXT) {
        FinishNormal();
        return TRUE;
    }
    // Modal buttons count only on a modal page. For example, a click on IDC_MODAL_OK posts its
    // fixed control's command, if it has one, then ends the run with IDC_MODAL_OK.
    if (const MODAL_BUTTON* button = ModalButton(id); button != nullptr && modal_) {
        CMD_INFO command = FixedControlCommand(button->key);
        if (!command.Empty()) Wizard().PostCommand(command);
        EndModal(id);
        return TRUE;
    }
    if (id == IDCANCEL) {
        // Escape (or the close box of a modal page): the configured cancel.
        if (modal_) {
            HWND cancel = GetDlgItem(window_, IDC_MODAL_CANCEL);
            // Escape goes through a visible, enabled cancel button, so that button's configured
            // command is posted too. When the button is hidden or disabled, the run ends with
            // IDC_MODAL_CANCEL and nothing is posted.
            if (cancel != nullptr && HasVisibleStyle(cancel) && IsWindowEnabled(cancel)) {
                SendMessageA(window_, WM_COMMAND, MAKEWPARAM(IDC_MODAL_CANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(cancel));
            } else {
                EndModal(IDC_MODAL_CANCEL);
            }
        } else if (windowMode_ == 0) {
            // A child page asks the wizard to cancel; a window shown for itself (mode 2) ignores
            // Escape.
            Wizard().PostWizardMessage(setup::messages::kCancelRequest);
        }
        return TRUE;
    }
    return FALSE;
}

// --- fixed controls ---

// An address control lays out its four fields when it is made, not when it is resized: one
// of another size is made anew in the same place of the tab order.
HWND CMyDialog::RecreateControl(HWND control, int x, int y, int width, int height) {
    char className[32] = {};
    // The class, both styles and the id are copied so the new control behaves as the old one; its
    // text starts empty.
    GetClassNameA(control, className, sizeof className);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_EXSTYLE));
    const int id = GetDlgCtrlID(control);
    HWND fresh = CreateWindowExA(exStyle, className, "", style, x, y, width, height, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (fresh == nullptr) {
        LogWriteError(GetLastError(), "Control %d of [%s] could not be made in its configured size", id,
                      description_.section.c_str());
        // On failure the old control is kept, and the caller then just moves and sizes it.
        return control;
    }
    SendMessageA(fresh, WM_SETFONT, SendMessageA(control, WM_GETFONT, 0, 0), FALSE);
    // Placing the new control right after the old one in the z-order keeps its tab position once
    // the old one is destroyed.
    SetWindowPos(fresh, control, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DestroyWindow(control);
    return fresh;
}

void CMyDialog::ApplyFixedControl(int controlId, const char* key) {
    // With no window yet, or no such control in the template, there is nothing to apply.
    HWND control = window_ != nullptr ? GetDlgItem(window_, controlId) : nullptr;
    if (control == nullptr) return;
    const FIXED_CONTROL fixed = ReadFixedControl(Global().ConfigureSet(), description_, key);
    if (!fixed.present) {
        // A missing key hides the control, for example a modal button whose section is absent.
        ShowWindow(control, SW_HIDE);
        return;
    }
    for (const std::string& line : fixed.unreadable)
        LogWrite("%s of [%s] is not numbers; the page's value kept", line.c_str(), fixed.section.c_str());
    if (fixed.hasName) SetWindowTextA(control, fixed.name.c_str());
    // The starting values are the control's current place and size in the page, as the template or
    // an earlier placement left them.
    RECT rect = RectInParent(control, window_);
    int x = rect.left;
    int y = rect.top;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (fixed.hasPosition) {
        // Each coordinate must be under 16384 in absolute value. For example, POSITION 20000,10 is
        // rejected as a whole and the control stays where it was, while a small negative
        // coordinate is accepted.
        if (std::abs(fixed.position.x) < kMaxControlExtent && std::abs(fixed.position.y) < kMaxControlExtent) {
            x = fixed.position.x;
            y = fixed.position.y;
        } else {
            LogWrite("POSITION of [%s] is off the page; kept where the page has it", fixed.section.c_str());
        }
    }
    if (fixed.hasSize) {
        // Both sides must lie in 1..16384; a zero or negative side keeps the current size.
        if (fixed.size.cx > 0 && fixed.size.cy > 0 && fixed.size.cx <= kMaxControlExtent &&
            fixed.size.cy <= kMaxControlExtent) {
            width = fixed.size.cx;
            height = fixed.size.cy;
        } else {
            LogWrite("SIZE of [%s] is not a size; the page's size kept", fixed.section.c_str());
        }
    }
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    // An address control is made anew only when its size changes; a move alone is done by
    // SetWindowPos.
    if (lstrcmpiA(className, WC_IPADDRESSA) == 0 && (width != rect.right - rect.left || height != rect.bottom - rect.top))
        control = RecreateControl(control, x, y, width, height);
    // SWP_NOZORDER leaves the tab order as it is.
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // An address reads left to right in every language: its four fields are never mirrored.
    SetExStyleBits(control, WS_EX_LAYOUTRTL, RightAlign() && lstrcmpiA(className, WC_IPADDRESSA) != 0);
    // A list's column header is a window of its own.
    if (lstrcmpiA(className, WC_LISTVIEWA) == 0) {
        if (HWND header = reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0)))
            SetExStyleBits(header, WS_EX_LAYOUTRTL, RightAlign());
    }
    // The enabled state and visibility are applied last, so the control ends up as its section
    // says even if it was hidden before.
    EnableWindow(control, fixed.enabled ? TRUE : FALSE);
    ShowWindow(control, SW_SHOW);
}

void CMyDialog::KeepLeftToRight(int controlId) {
    // Clears both the mirrored layout and right-to-left reading, so a control the page made right
    // to left reads left to right again.
    if (HWND control = window_ != nullptr ? GetDlgItem(window_, controlId) : nullptr)
        SetExStyleBits(control, WS_EX_LAYOUTRTL | WS_EX_RTLREADING, false);
}

void CMyDialog::ApplyDescriptionControl() {
    HWND control = GetDlgItem(window_, IDC_NORMAL_DESC);
    if (control == nullptr) return;
    // Drawn by the page, over the page's own background or its BACK_COLOR.
    LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    // Owner draw makes the control send WM_DRAWITEM, where DrawDescription paints it. The style is
    // rewritten only when it is not owner-drawn already.
    if ((style & SS_TYPEMASK) != SS_OWNERDRAW) SetWindowLongPtrA(control, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_OWNERDRAW);
    const FIXED_CONTROL fixed = ReadFixedControl(Global().ConfigureSet(), description_, setup::wizard::kNormalDesc);
    // The brush is made before ApplyFixedControl shows the control, so the first paint already
    // uses BACK_COLOR. Without BACK_COLOR there is no brush, and the page background shows
    // through.
    descriptionBrush_.reset(fixed.hasBackColor ? CreateSolidBrush(static_cast<COLORREF>(fixed.backColor)) : nullptr);
    ApplyFixedControl(IDC_NORMAL_DESC, setup::wizard::kNormalDesc);
    // Puts the current descriptionText_ back into the control, so a rebuilt page keeps the text it
    // showed.
    UpdateDescriptionControl();
}

void CMyDialog::SetDescriptionText(const std::string& text) {
    descriptionText_ = text;
    UpdateDescriptionControl();
}

void CMyDialog::UpdateDescriptionControl() {
    HWND control = window_ != nullptr ? GetDlgItem(window_, IDC_NORMAL_DESC) : nullptr;
    if (control == nullptr) return;
    SetWindowTextA(control, descriptionText_.c_str());
    // There is no erase because DrawDescription paints its own background.
    InvalidateRect(control, nullptr, FALSE);
}

void CMyDialog::DrawDescription(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    if (descriptionBrush_) {
        // With BACK_COLOR given, the item rectangle gets a flat fill.
        FillRect(dc, &rect, static_cast<HBRUSH>(descriptionBrush_.get()));
    } else {
        // The page's background as it lies under the control.
        const RECT inPage = RectInParent(item.hwndItem, window_);
        POINT oldOrigin{};
        // Shifting the viewport by the control's place in the page draws the background lined up
        // with the page. For a control at 20,300, page point 20,300 lands at the control's 0,0.
        SetViewportOrgEx(dc, -inPage.left, -inPage.top, &oldOrigin);
        PaintBackground(dc);
        SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
    setup::ScopedSelection fontIn(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(item.hwndItem) != FALSE;
    // Disabled text is grey. With DLG_BACK_COLOR it is black, as WM_CTLCOLORSTATIC makes static
    // text; otherwise it takes the system button-text colour.
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                              : (DialogColors().given ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNTEXT)));
    // A little air inside a coloured box; a text on the page's own background needs none.
    if (descriptionBrush_) InflateRect(&rect, -kDescriptionPadding, -kDescriptionPadding / 2);
    // Words wrap as in an edit control, and DT_NOPREFIX makes an ampersand show as itself rather
    // than as an underline.
    UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
    if (RightAlign()) format |= DT_RTLREADING;
    DrawTextA(dc, descriptionText_.c_str(), static_cast<int>(descriptionText_.size()), &rect, format);
}

// --- painting ---

void CMyDialog::PaintBackground(HDC dc) {
    RECT client{};
    GetClientRect(window_, &client);
    // Loaded at the first paint and kept while the page is shown: a hovered link repaints the
    // description over the picture many times.
    if (!background_ && !description_.backBitmap.empty())
        setup::controls::LoadNamedBitmap(background_, description_.backBitmap.c_str(), ResourceModule());
    const SIZE covered =
        DrawPicture(dc, static_cast<HBITMAP>(background_.get()), description_.stretchBackBitmap, client);
    // What the picture leaves: right of it and below it.
    HBRUSH back = PageBackBrush();
    // For example, on a 500x400 page with a 300x200 picture, `right` spans 300..500 over the full
    // height and `below` spans 0..300 from 200 down. With no picture, covered is 0,0, so `right`
    // fills everything and `below` is empty.
    RECT right{covered.cx, 0, client.right, client.bottom};
    RECT below{0, covered.cy, covered.cx, client.bottom};
    if (right.left < right.right) FillRect(dc, &right, back);
    if (below.top < below.bottom && below.left < below.right) FillRect(dc, &below, back);
    // The objects' shapes are drawn last, over the picture and the fill.
    objects_->PaintShapes(dc);
}

// --- modal pages ---

void CMyDialog::CreateModalButtons() {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window_, WM_GETFONT, 0, 0));
    for (const MODAL_BUTTON& button : kModalButtons) {
        // The buttons are created without WS_VISIBLE; ApplyFixedControl in PlaceModalButtons shows
        // those whose key is present.
        HWND control = CreateWindowExA(0, "BUTTON", button.defaultText, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                       kModalButtonWidth, kModalButtonHeight, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)),
                                       GetModuleHandleA(nullptr), nullptr);
        // The buttons take the page's font so they match the template's controls.
        if (control != nullptr && font != nullptr) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void CMyDialog::PlaceModalButtons() {
    RECT client{};
    GetClientRect(window_, &client);
    int right = client.right - kModalMargin;
    const int top = client.bottom - kModalMargin - kModalButtonHeight;
    // Reverse order puts Cancel rightmost, then OK, Next and Back to its left. For example, with a
    // client width of 400, Cancel spans 317..392 and OK spans 234..309.
    for (auto it = std::rbegin(kModalButtons); it != std::rend(kModalButtons); ++it) {
        const MODAL_BUTTON& button = *it;
        HWND control = GetDlgItem(window_, button.id);
        if (control == nullptr) continue;
        // The default place first; the button's section may move it.
        SetWindowPos(control, nullptr, right - kModalButtonWidth, top, kModalButtonWidth, kModalButtonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyFixedControl(button.id, button.key);
        // Only a shown button takes room, so a hidden one leaves no gap. A shown button moved by
        // its own POSITION still uses up its default slot.
        if (HasVisibleStyle(control)) right -= kModalButtonWidth + kModalMargin;
    }
}

void CMyDialog::EndModal(int result) {
    // Outside a run this does nothing, so a second call keeps the first result.
    if (!modalRunning_) return;
    modalResult_ = result;
    modalRunning_ = false;
    // Wakes the modal loop when nothing else is queued.
    if (window_ != nullptr) PostMessageA(window_, WM_NULL, 0, 0);
}

int CMyDialog::DoModal(HWND owner, HWND alsoDisable) {
    // A page whose window already exists is not made modal.
    if (window_ != nullptr) {
        LogWrite("Page [%s] is already open; not shown modally", description_.section.c_str());
        return 0;
    }
    modal_ = true;
    if (owner == nullptr) owner = Wizard().WizardWindow();
    // Mode 1 makes the page a captioned popup owned by `owner`.
    if (!CreatePageWindow(1, owner)) {
        modal_ = false;
        return 0;
    }
    // The owner is disabled only after creation succeeds, so a failure leaves it enabled.
    if (owner != nullptr) EnableWindow(owner, FALSE);
    if (alsoDisable != nullptr) EnableWindow(alsoDisable, FALSE);
    modalRunning_ = true;
    modalResult_ = 0;
    // Refresh runs before showing, as for a wizard page, but its result does not stop the modal
    // run.
    Refresh();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // Enters with an empty parameter; from here on the Finish calls may post.
    Enter({});
    MSG msg{};
    // The loop ends when EndModal clears modalRunning_, or when the window is destroyed and
    // WM_NCDESTROY clears window_.
    while (modalRunning_ && window_ != nullptr) {
        // GetMessage returns 0 for WM_QUIT and -1 on error; either ends the loop.
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The run is ending: leave the page and let the outer loop see the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        // IsDialogMessage gives Tab navigation, the default button, and Escape as IDCANCEL.
        if (window_ != nullptr && IsDialogMessageA(window_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    modalRunning_ = false;
    // The owner is re-enabled before the window is destroyed, so activation can return to it
    // rather than to another application.
    if (owner != nullptr) EnableWindow(owner, TRUE);
    if (alsoDisable != nullptr) EnableWindow(alsoDisable, TRUE);
    if (window_ != nullptr) DestroyWindow(window_);
    if (owner != nullptr) SetActiveWindow(owner);
    modal_ = false;
    // Clears the entered mark, so no Finish call posts once the page is gone.
    entered_ = false;
    // A run ended without a result, for example by a quit or by the window being destroyed,
    // reports IDC_MODAL_CANCEL.
    return modalResult_ != 0 ? modalResult_ : IDC_MODAL_CANCEL;
}

/*
 * Builds and runs the install page that has one row per item. Configure creates an owner-drawn
 * text static and a 32-pixel icon static for each valid CONTENT_RECT_n, and Enter maps the
 * selected items onto the rows in order, adds one more row for the system update and starts the
 * pass. OnItemReport then moves currentRow_ down the rows as the worker reports each item, while a
 * 300 ms timer animates the current row's icon and WM_DRAWITEM paints each row's text on the
 * configured colour. After the pass the page disables itself and posts kRunClosingCommands;
 * OnFinished re-enables it, stops the timer, marks the current row succeeded and moves on.
 */
#include "pages/items/install_rows_page.h"

#include "common/gdi_selection.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/profile_set.h"
#include "items/item.h"
#include "pages/items/install_page_text.h"
#include "pages/items/install_pages_ids.h"

#include <windows.h>

using namespace setup::messages;
using namespace setup::install_page;

namespace {

// Beyond this a row is garbage, not a layout (and its width would overflow).
constexpr long kCoordinateLimit = 32767;

// Rejects any coordinate beyond ±32767 as well as empty or inverted rectangles, e.g. {10, 10, 10,
// 40} has zero width and is refused.
bool RowRectangleFits(const RECT& rect) {
    for (long value : {rect.left, rect.top, rect.right, rect.bottom})
        if (value < -kCoordinateLimit || value > kCoordinateLimit) return false;
    return rect.right > rect.left && rect.bottom > rect.top;
}

constexpr UINT_PTR kAnimationTimer = 102;
constexpr UINT kAnimationMs = 300;
constexpr int kIconSize = 32;
constexpr int kFrames = 5;
// More rows than any page can show is a broken description, not a layout.
constexpr unsigned long kMaxRows = 64;

// LR_SHARED icons are owned by the system, so replacing a row's icon with STM_SETICON never
// requires freeing the old one.
HICON LoadPageIcon(int id) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize,
                                         kIconSize, LR_SHARED));
}

}  // namespace

CInstallDlg::CInstallDlg(PageContext& context)
    : CInstallProgressPage(IDD_INSTALL_ROWS_PAGE, context, InstallPassKind::kRows) {}

CInstallDlg::~CInstallDlg() {
    // The pass is waited for first, because its reports are applied to rows_, which is torn down
    // next.
    WaitForPass();
    DestroyRows();
}

// Indices out of range, including -1 before any item has started and the index past the last row,
// give null, so callers quietly do nothing.
HWND CInstallDlg::RowText(int row) const { return row >= 0 && row < RowCount() ? rows_[row].text : nullptr; }
HWND CInstallDlg::RowIcon(int row) const { return row >= 0 && row < RowCount() ? rows_[row].icon : nullptr; }

void CInstallDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_INSTALL_CANCEL, "FIXED_CANCEL");
    EnableWindow(GetDlgItem(Window(), IDC_INSTALL_CANCEL), FALSE);
    // Old rows and brush go first, so calling Configure again does not leave earlier windows or
    // the earlier brush behind.
    DestroyRows();
    CreateRows();
}

// Reads a raw key of the page section, else of its base section.
template <typename T>
static bool PageControl(const CProfileSet& configure, const setup::wizard::DIALOG_DESCRIPTION& d, const char* key,
                        T* value) {
    if (configure.GetControl(d.section.c_str(), key, value)) return true;
    return !d.baseOn.empty() && configure.GetControl(d.baseOn.c_str(), key, value);
}

void CInstallDlg::CreateRows() {
    const CProfileSet& configure = Global().ConfigureSet();
    unsigned long count = 0;
    const auto& d = Description();
    // The count is taken from the page section, else from the base section; with neither, the page
    // runs without rows.
    if (!configure.GetDword(d.section.c_str(), "NUM_OF_CONTENT", &count) &&
        (d.baseOn.empty() || !configure.GetDword(d.baseOn.c_str(), "NUM_OF_CONTENT", &count))) {
        LogWrite("Install page [%s]: NUM_OF_CONTENT is missing; the items are installed without rows",
                 SectionName().c_str());
        return;
    }
    if (count > kMaxRows) {
        LogWrite("Install page [%s]: NUM_OF_CONTENT = %lu, only %lu rows are made", SectionName().c_str(), count,
                 kMaxRows);
        count = kMaxRows;
    }
    unsigned long color = 0;
    rowColorGiven_ = PageControl(configure, Description(), "CONTENT_BK_COLOR", &color);
    // CONTENT_BK_COLOR is taken as a raw number cast to COLORREF; without it the rows use the
    // button-face colour.
    rowColor_ = rowColorGiven_ ? static_cast<COLORREF>(color) : GetSysColor(COLOR_BTNFACE);
    rowBrush_ = CreateSolidBrush(rowColor_);
    for (unsigned long n = 0; n < count; ++n) {
        std::string key = "CONTENT_RECT_" + std::to_string(n);
        RECT rect{};
        // A missing key is skipped and rows_ stays dense, so row numbers need not match n: if
        // CONTENT_RECT_1 is missing, CONTENT_RECT_2 becomes row 1.
        if (!PageControl(configure, Description(), key.c_str(), &rect)) continue;
        if (!RowRectangleFits(rect)) {
            LogWrite("Install page [%s]: %s is no rectangle; that row is left out", SectionName().c_str(), key.c_str());
            continue;
        }
        Row row;
        row.rect = rect;
        // Each row takes two consecutive control ids: text at base + 2k and icon at base + 2k + 1,
        // where k is the row's position in rows_.
        const int id = IDC_INSTALL_ROW_BASE + 2 * static_cast<int>(rows_.size());
        row.text = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
                                   rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, Window(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
        // The icon sits just left of the text rectangle, at the same top, so a rectangle's left
        // edge needs 32 pixels of room beside it.
        row.icon = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZEIMAGE,
                                   rect.left - kIconSize, rect.top, kIconSize, kIconSize, Window(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id + 1)), GetModuleHandleA(nullptr),
                                   nullptr);
        // The text control is given the page's font, which DrawRow reads back with WM_GETFONT.
        if (row.text) SendMessageA(row.text, WM_SETFONT, SendMessageA(Window(), WM_GETFONT, 0, 0), FALSE);
        rows_.push_back(row);
        SetRowIcon(static_cast<int>(rows_.size()) - 1, IDI_INSTALL_PENDING);
    }
    if (rows_.empty())
        LogWrite("Install page [%s]: no row has a CONTENT_RECT; the items are installed without rows",
                 SectionName().c_str());
}

void CInstallDlg::DestroyRows() {
    for (Row& row : rows_)
        for (HWND window : {row.text, row.icon})
            if (window && IsWindow(window)) DestroyWindow(window);
    rows_.clear();
    if (rowBrush_) DeleteObject(rowBrush_);
    rowBrush_ = nullptr;
}

void CInstallDlg::SetRowIcon(int row, int iconId) {
    if (HWND icon = RowIcon(row)) SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadPageIcon(iconId)), 0);
}

std::string CInstallDlg::PageText(const char* key, const char* fallback) const {
    return setup::install_page::PageText(const_cast<CInstallDlg*>(this)->Global(), *this, key, fallback);
}

void CInstallDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    // Entering the page again while the pass runs keeps the rows and state as they are.
    if (PassRunning()) return;  // shown again while the pass runs
    CItem& items = Context().Items();
    rowItems_.clear();
    for (int i = 0; i < items.GetCount(); ++i)
        if (items.GetItem(i).selected) rowItems_.push_back(i);
    const std::string installing = PageText("STR_INSTALLING", "%s");
    // With 3 selected items on 6 rows, for example, rows 0-2 show "installing", row 3 shows the
    // system update, and rows 4-5 get empty text and are hidden.
    for (int row = 0; row < RowCount(); ++row) {
        std::string text;
        if (row < static_cast<int>(rowItems_.size()))
            text = FillFormat(installing, items.GetItem(rowItems_[row]).displayName);
        else if (row == static_cast<int>(rowItems_.size()))
            text = PageText("STR_SYSTEMUPDATE", "STR_SYSTEMUPDATE");
        SetWindowTextA(rows_[row].text, text.c_str());
        ShowWindow(rows_[row].text, row <= static_cast<int>(rowItems_.size()) ? SW_SHOW : SW_HIDE);
        ShowWindow(rows_[row].icon, row <= static_cast<int>(rowItems_.size()) ? SW_SHOW : SW_HIDE);
        SetRowIcon(row, IDI_INSTALL_PENDING);
    }
    // When there are fewer rows than items + 1, the items beyond the last row are installed
    // without a row of their own.
    if (RowCount() < static_cast<int>(rowItems_.size()) + 1)
        LogWrite("Install page [%s]: %d rows for %d items and the system update; the rest is not shown",
                 SectionName().c_str(), RowCount(), static_cast<int>(rowItems_.size()));
    // No row is current until the first kItemStarted report arrives.
    currentRow_ = -1;
    StartPass();
}

INT_PTR CInstallDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kAnimationTimer) break;
        handled = true;
        // The running icons must have consecutive ids from IDI_INSTALL_RUNNING_0, since frame_ % 5
        // is added to it.
        SetRowIcon(currentRow_, IDI_INSTALL_RUNNING_0 + frame_ % kFrames);
        ++frame_;
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (const Row& row : rows_) {
            // Only the page's own row texts are drawn here; other owner-drawn controls go on to
            // the base class.
            if (item->hwndItem != row.text) continue;
            handled = true;
            DrawRow(*item);
            return TRUE;
        }
        break;
    }
    default: break;
    }
    return CInstallProgressPage::PageMessage(message, wParam, lParam, handled);
}

// The row's background in its colour and the text a little away from the icon, cut with an
// ellipsis when longer than the row.
void CInstallDlg::DrawRow(const DRAWITEMSTRUCT& item) {
    constexpr int kTextMargin = 6;
    // The system button-face brush is used when no row brush exists.
    FillRect(item.hDC, &item.rcItem, rowBrush_ ? rowBrush_ : GetSysColorBrush(COLOR_BTNFACE));
    char text[1024] = {};
    GetWindowTextA(item.hwndItem, text, sizeof text);
    RECT area = item.rcItem;
    area.left += kTextMargin;
    area.right -= kTextMargin;
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
    setup::ScopedSelection fontIn(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    // Right-to-left pages align the text right and draw it in right-to-left reading order.
    DrawTextA(item.hDC, text, -1, &area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (RightAlign() ? DT_RIGHT | DT_RTLREADING : DT_LEFT));
}

void CInstallDlg::OnItemReport(WPARAM what, int index) {
    CItem& items = Context().Items();
    switch (what) {
    case kItemStarted:
        // Each kItemStarted report makes row 0 current and restarts the timer; rows move on in the
        // finished case below. frame_ starts at 1 because frame 0 is being shown now.
        currentRow_ = 0;
        frame_ = 1;
        SetRowIcon(currentRow_, IDI_INSTALL_RUNNING_0);
        SetTimer(Window(), kAnimationTimer, kAnimationMs, nullptr);
        return;
    case kItemSucceeded:
    case kItemFailed: {
        const bool success = what == kItemSucceeded;
        // An invalid index puts an empty name into the format.
        std::string name = items.IsValidIndex(index) ? items.GetItem(index).displayName : std::string();
        std::string text = FillFormat(PageText(success ? "STR_COMPLETED" : "STR_FAIL", "%s"), name);
        if (HWND row = RowText(currentRow_)) SetWindowTextA(row, text.c_str());
        SetRowIcon(currentRow_, success ? IDI_INSTALL_SUCCESS : IDI_INSTALL_FAILURE);
        ApplyResult(index, success, FailurePolicy::kClearInstalled);
        // The next row starts running at once; after the last item, currentRow_ equals
        // rowItems_.size(), which is the system-update row.
        ++currentRow_;
        frame_ = 1;
        SetRowIcon(currentRow_, IDI_INSTALL_RUNNING_0);
        return;
    }
    case kPassFinished:
        // The system update row animates while the closing commands run; the page takes no
        // input meanwhile.
        currentRow_ = static_cast<int>(rowItems_.size());
        EnableWindow(Window(), FALSE);
        // Posted, so the closing commands start from the page's message loop once this handler has
        // returned.
        PostMessageA(Window(), kRunClosingCommands, 0, 0);
        return;
    default: return;
    }
}

void CInstallDlg::OnFinished() {
    EnableWindow(Window(), TRUE);
    KillTimer(Window(), kAnimationTimer);
    // The timer is stopped first, so no later tick can overwrite the success icon.
    SetRowIcon(currentRow_, IDI_INSTALL_SUCCESS);
    EndPass();
    if (HWND wizard = Wizard().WizardWindow()) SetForegroundWindow(wizard);
    MoveOn();
}

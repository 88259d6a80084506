/*
 * Wraps a report-style list view by subclassing it. The subclass procedure takes clicks, the space
 * bar, header clicks and colour changes, while the owner's WM_NOTIFY reaches OnNotify for custom
 * drawing and tool tips. The list view holds only the text; states, tips and descriptions stay in
 * rows_, looked up by list index, so both must keep the same order, which is why sorting refills
 * the list. InitList does its list-view work only once a window is attached.
 */
#include "controls/my_list_ctrl.h"

#include <windowsx.h>

#include <string>

namespace setup::controls {

namespace {

constexpr UINT_PTR kSubclassId = 0x4C43;
constexpr int kImageSize = 16;
constexpr int kImageCount = 4;
// A disabled list draws every row with the image at index kRowFixed.
constexpr int kDisabledImage = kRowFixed;

COLORREF ColorOrDefault(int index) { return GetSysColor(index); }

void FillWith(HDC dc, const RECT& r, COLORREF color) {
    // The brush is deleted when this returns; FillRect needs it only during the call.
    UniqueGdi brush(CreateSolidBrush(color));
    if (brush) FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

}  // namespace

CMyListCtrl::~CMyListCtrl() { Detach(); }

bool CMyListCtrl::Attach(HWND list) {
    Detach();
    if (!IsWindow(list)) return false;
    // this is stored as the subclass data, so the object must be detached before it goes away, as
    // the destructor does.
    if (!SetWindowSubclass(list, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
    list_ = list;
    // The image list is ours; the list view must not destroy it.
    SetWindowLongPtrA(list_, GWL_STYLE, GetWindowLongPtrA(list_, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    RefreshColors();
    return true;
}

void CMyListCtrl::Detach() {
    // After WM_NCDESTROY list_ is already null, so a destroyed window is not touched here.
    if (list_ && IsWindow(list_)) {
        // The images go with this object; a list that lives on must not draw from them.
        SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
        RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
    }
    list_ = nullptr;
}

bool CMyListCtrl::InitList(HWND owner, int capacity, bool checkBoxes, bool showImages,
                           bool highlightSelection, HMODULE resources, bool rightAlign) {
    owner_ = owner;
    showImages_ = showImages;
    highlightSelection_ = highlightSelection;
    // A capacity of zero or less leaves rows_ no room, so every later AddRow fails.
    rows_.Init(capacity > 0 ? static_cast<std::size_t>(capacity) : 0, checkBoxes);
    if (list_) {
        SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
        // Only info tips (answered by FillTooltip) and full-row selection are switched on; the
        // mask leaves other extended styles as they were.
        SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT,
                     LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
    }
    LoadImages(resources, rightAlign);
    RefreshColors();
    return true;
}

void CMyListCtrl::LoadImages(HMODULE resources, bool rightAlign) {
    // A missing module or bitmap leaves images_ empty, and the list is then given no image list,
    // so DrawCell draws no images.
    images_.reset();
    if (resources) {
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(resources, CheckImageName(rows_.CheckBoxes(), rightAlign), IMAGE_BITMAP, 0, 0, 0));
        // The bitmap is deleted when this block ends; ImageList_AddMasked has copied it into the
        // image list by then.
        UniqueGdi owned(bitmap);
        if (owned) {
            // One 16-pixel image per row state, so a row's state is also its image index.
            images_.reset(ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, kImageCount, 0));
            // Pixels in the highlight colour become the transparent part of each image.
            if (images_) ImageList_AddMasked(images_.get(), bitmap, GetSysColor(COLOR_HIGHLIGHT));
        }
    }
    if (list_) SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_.get()));
}

void CMyListCtrl::RefreshColors() {
    grayText_ = ColorOrDefault(COLOR_GRAYTEXT);
    highlight_ = ColorOrDefault(COLOR_HIGHLIGHT);
    highlightText_ = ColorOrDefault(COLOR_HIGHLIGHTTEXT);
    window_ = ColorOrDefault(COLOR_WINDOW);
    windowText_ = ColorOrDefault(COLOR_WINDOWTEXT);
}

bool CMyListCtrl::InsertListRow(int index, const ROW_RECORD& row) {
    if (!list_) return false;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    // Only the text goes into the list view; everything else stays in rows_ under the same index.
    item.pszText = const_cast<char*>(row.text[0].c_str());
    int at = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (at < 0) return false;
    // Sub-item texts are set on the index the list view actually used, which the insert returned.
    for (int column = 1; column < kSortableColumns; ++column) {
        LVITEMA sub{};
        sub.iSubItem = column;
        sub.pszText = const_cast<char*>(row.text[column].c_str());
        SendMessageA(list_, LVM_SETITEMTEXTA, at, reinterpret_cast<LPARAM>(&sub));
    }
    return true;
}

bool CMyListCtrl::OnPageNotify(HWND page, LPARAM lParam,
                               const std::function<void(const NMLISTVIEW&)>& selectionChanged) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    LRESULT result = 0;
    if (OnNotify(header, result)) {
        // A dialog procedure answers WM_NOTIFY through DWLP_MSGRESULT; the page must then return
        // TRUE from its procedure.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
        return true;
    }
    if (header == nullptr || list_ == nullptr || header->hwndFrom != list_) return false;
    if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only a change of the selected bit calls back; focus or other state changes do not.
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
            selectionChanged(*change);
        return true;
    }
    return false;
}

CMyListCtrl::Batch::Batch(const CMyListCtrl& list) : list_(list.Window()) {
    // Drawing stays off until the Batch ends.
    if (list_) SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
}

CMyListCtrl::Batch::~Batch() {
    if (!list_) return;
    SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
    // The whole list is invalidated, since rows inserted while drawing was off were never painted.
    InvalidateRect(list_, nullptr, TRUE);
}

bool CMyListCtrl::AddRow(const char* text0, const char* text1, const char* text2, std::uint16_t state,
                         std::uint32_t value) {
    ROW_RECORD row;
    row.text[0] = text0 ? text0 : "";
    row.text[1] = text1 ? text1 : "";
    row.text[2] = text2 ? text2 : "";
    // A state above kRowFixed is stored as unchecked, so every stored state is a valid image index
    // from 0 to 3.
    row.state = state <= kRowFixed ? state : static_cast<std::uint16_t>(kRowUnchecked);
    row.value = value;
    // Checked first so a row without a record never reaches the list.
    if (rows_.Full() || !InsertListRow(rows_.Count(), row)) return false;
    return rows_.Add(std::move(row));
}

bool CMyListCtrl::SetRowTooltip(int row, const char* text) {
    ROW_RECORD* r = rows_.Get(row);
    if (!r) return false;
    r->tooltip = text ? text : "";
    return true;
}

bool CMyListCtrl::SetRowDescription(int row, const char* text) {
    ROW_RECORD* r = rows_.Get(row);
    if (!r) return false;
    r->description = text ? text : "";
    return true;
}

void CMyListCtrl::CheckAll(bool checked) {
    rows_.CheckAll(checked);
    if (list_) InvalidateRect(list_, nullptr, FALSE);
}

void CMyListCtrl::Clear() {
    rows_.Clear();
    if (list_) SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
}

void CMyListCtrl::Refill() {
    if (!list_) return;
    SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
    // Reinserting in the records' current order makes list index i name record i again after a
    // sort.
    for (int i = 0; i < rows_.Count(); ++i) InsertListRow(i, *rows_.Get(i));
}

void CMyListCtrl::Select(int row) {
    if (!list_) return;
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    SendMessageA(list_, LVM_ENSUREVISIBLE, row, FALSE);
}

int CMyListCtrl::SelectedRow() const {
    return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CMyListCtrl::Report(int row) const {
    const ROW_RECORD* r = rows_.Get(row);
    if (r && !r->description.empty() && owner_)
        SendMessageA(owner_, kRowDescriptionMessage, 0, reinterpret_cast<LPARAM>(r->description.c_str()));
}

void CMyListCtrl::ClickRow(int row) {
    if (!rows_.Click(row)) return;
    Select(row);
    Report(row);
    // The whole list is invalidated because in single choice a click can change other rows' checks
    // too.
    InvalidateRect(list_, nullptr, FALSE);
}

void CMyListCtrl::Sort(int column) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    rows_.SortBy(column);
    Refill();
    SetCursor(previous);
}

LRESULT CMyListCtrl::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Handled here rather than by the list view, whose drag detection would wait for
        // the button to come up.
        SetFocus(list_);
        LVHITTESTINFO hit{};
        hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int row = static_cast<int>(SendMessageA(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // Clicks that miss an item do nothing. The default handler is not called either way, so
        // the list view never sees the press.
        if (row >= 0 && (hit.flags & LVHT_ONITEM)) ClickRow(row);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // The space bar toggles the focused row, not necessarily the selected one.
            int row = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
            if (row >= 0) ClickRow(row);
            return 0;
        } else {
            // The list view moves the selection first; in single choice the check then follows it.
            LRESULT result = DefSubclassProc(list_, msg, wParam, lParam);
            if (!rows_.CheckBoxes()) {
                // With no selection SelectedRow gives -1, which FollowSelection ignores.
                rows_.FollowSelection(SelectedRow());
                InvalidateRect(list_, nullptr, FALSE);
            }
            return result;
        }
    case WM_CHAR:
        if (wParam == ' ') return 0;  // no incremental search on the space that toggled
        break;
    case WM_NOTIFY: {
        // The header's notifications come to the list view as its parent, so column clicks are
        // caught here. The ANSI and wide forms share their layout up to iItem, so one cast serves
        // both.
        auto* header = reinterpret_cast<NMHEADERA*>(lParam);
        if (header && (header->hdr.code == HDN_ITEMCLICKA || header->hdr.code == HDN_ITEMCLICKW) &&
            header->iItem >= 0 && header->iItem < kSortableColumns)
            Sort(header->iItem);
        break;
    }
    case WM_SYSCOLORCHANGE:
        RefreshColors();
        break;
    }
    return DefSubclassProc(list_, msg, wParam, lParam);
}

LRESULT CALLBACK CMyListCtrl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
    auto* self = reinterpret_cast<CMyListCtrl*>(data);
    // WM_NCDESTROY is the window's last message. The subclass is removed and list_ cleared, so
    // Detach and the destructor leave the dead window alone; its records are dropped with it.
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        self->list_ = nullptr;
        self->rows_.Clear();
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    return self->Handle(msg, wParam, lParam);
}

bool CMyListCtrl::OnNotify(const NMHDR* header, LRESULT& result) {
    if (!header || !list_ || header->hwndFrom != list_) return false;
    switch (header->code) {
    case NM_CUSTOMDRAW:
        result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(header)));
        return true;
    case LVN_GETINFOTIPA:
    case LVN_GETINFOTIPW:
        // The list view may ask in either character set, so both forms are answered.
        FillTooltip(const_cast<NMHDR*>(header));
        result = 0;
        return true;
    }
    return false;
}

void CMyListCtrl::FillTooltip(NMHDR* header) {
    if (header->code == LVN_GETINFOTIPA) {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(header);
        const ROW_RECORD* r = rows_.Get(tip->iItem);
        // lstrcpynA cuts the text to the buffer and always ends it with a zero.
        if (tip->pszText && tip->cchTextMax > 0) {
            std::string text = r ? TooltipText(r->tooltip) : std::string();
            lstrcpynA(tip->pszText, text.c_str(), tip->cchTextMax);
        }
        // Showing a row's tip also sends its description to the owner.
        Report(tip->iItem);
    } else {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(header);
        const ROW_RECORD* r = rows_.Get(tip->iItem);
        if (tip->pszText && tip->cchTextMax > 0) {
            std::string text = r ? TooltipText(r->tooltip) : std::string();
            tip->pszText[0] = 0;
            // At most cchTextMax - 1 wide characters are written, leaving room for the terminator.
            // A conversion that fails or does not fit returns 0, and the tip is then empty.
            int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), tip->pszText,
                                        tip->cchTextMax - 1);
            tip->pszText[n > 0 ? n : 0] = 0;
        }
        Report(tip->iItem);
    }
}

LRESULT CMyListCtrl::CustomDraw(NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asking for item and then sub-item notifications brings every cell, column 0 included, to
        // DrawCell.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        DrawCell(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
        // The list view's own drawing of the cell is skipped, so DrawCell paints everything the
        // cell shows.
        return CDRF_SKIPDEFAULT;
    }
    return CDRF_DODEFAULT;
}

void CMyListCtrl::DrawCell(HDC dc, int row, int column) {
    const ROW_RECORD* r = rows_.Get(row);
    if (!r || column < 0) return;
    bool enabled = IsWindowEnabled(list_) != FALSE;
    // Selection is shown only when highlightSelection_ is set.
    bool selected = highlightSelection_ && row == SelectedRow();

    COLORREF back = enabled ? window_ : GetSysColor(COLOR_BTNFACE);
    // Grey text for a kRowFixedGray row or a disabled list. Selection colours replace these only
    // while the list is enabled.
    COLORREF text = r->state == kRowFixedGray || !enabled ? grayText_ : windowText_;
    if (enabled && selected) {
        back = highlight_;
        text = highlightText_;
    }

    RECT cell{};
    RECT label{};
    if (column == 0) {
        // LVM_GETITEMRECT reads the rectangle kind from left. LVIR_BOUNDS spans every column, so
        // column 0's cell is cut back to where its label ends.
        cell.left = LVIR_BOUNDS;
        SendMessageA(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        label.left = LVIR_LABEL;
        SendMessageA(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
        cell.right = label.right;
    } else {
        // For a sub-item, top carries the column index and left the rectangle kind.
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageA(list_, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
        label = cell;
    }
    FillWith(dc, cell, back);

    if (column == 0 && showImages_ && images_) {
        RECT icon{};
        icon.left = LVIR_ICON;
        SendMessageA(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&icon));
        int image = enabled ? r->state : kDisabledImage;
        ImageList_Draw(images_.get(), image, dc, icon.left, icon.top, ILD_TRANSPARENT);
    }
    // Columns past the three with text get only their background.
    if (column >= kSortableColumns) return;
    const std::string& s = r->text[column];
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, text);
    label.left += 2;
    // A mirrored list (right-to-left page) lays the row out from the right; the reading order
    // must follow, or the marks of a Hebrew name land on the wrong side.
    const DWORD layout = GetLayout(dc);
    // GDI_ERROR from GetLayout is taken as left-to-right.
    const UINT reading = layout != GDI_ERROR && (layout & LAYOUT_RTL) ? DT_RTLREADING : 0;
    DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &label,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | reading);
    // The device context belongs to the list view's painting, so its text colour and background
    // mode are put back.
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

}  // namespace setup::controls

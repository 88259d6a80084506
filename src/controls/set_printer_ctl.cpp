/*
 * Turns a report-style list view into an editable grid of printers. Each row has five child
 * controls created on the list: a name edit, a port drop-down list, a default check box, a share
 * check box and a share name edit, kept in rows_ at the same index as the list item. Because the
 * cells are children of the list, the subclass receives their notifications in Handle. Layout
 * places the cells again after every scroll, resize, column drag or font change. A one-pixel image
 * list sized to the font sets the row height. ReadRow checks a row and adjusts its share name
 * before the owner uses the values.
 */
#include "controls/set_printer_ctl.h"

#include "common/ansi_text.h"

#include <winspool.h>

#include <algorithm>

namespace setup::controls {

namespace {

constexpr UINT_PTR kSubclassId = 0x5350;
// The width given to a check box; eight of them, 128 pixels, is also the least width SizeColumns
// works with.
constexpr int kBoxWidth = 16;
// A combo box's height includes its dropped list, so Layout gives it nine cell heights.
constexpr int kDropDownRows = 8;

void SetChecked(HWND box, bool checked) { SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
// A null box counts as unchecked.
bool Checked(HWND box) { return box && SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string Upper(std::string text) {
    text::UpperInPlace(text);
    return text;
}

}  // namespace

CMySetPrinterCtl::~CMySetPrinterCtl() { Detach(); }

bool CMySetPrinterCtl::Attach(HWND list) {
    Detach();
    if (!IsWindow(list)) return false;
    if (!SetWindowSubclass(list, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
    list_ = list;
    // The cells are drawn by themselves; Tab walks into them as into a dialog's controls.
    SetWindowLongPtrA(list_, GWL_STYLE,
                      GetWindowLongPtrA(list_, GWL_STYLE) | WS_CLIPCHILDREN | LVS_SHAREIMAGELISTS | LVS_REPORT);
    SetWindowLongPtrA(list_, GWL_EXSTYLE, GetWindowLongPtrA(list_, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // Full-row selection is switched on; the mask of 0 passed as wParam leaves the other extended
    // styles unchanged.
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, 0);
    // The font is read once here; WM_SETFONT in Handle keeps it current after that.
    font_ = reinterpret_cast<HFONT>(SendMessageA(list_, WM_GETFONT, 0, 0));
    // Sizing the rows here sets cellHeight_ before any cell is made.
    SizeRows();
    return true;
}

void CMySetPrinterCtl::Detach() {
    if (list_ && IsWindow(list_)) {
        DestroyCells();
        // With LVS_SHAREIMAGELISTS the list does not destroy the image list, so this class owns
        // it; it is detached from the list before it is destroyed.
        SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
        RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
    }
    list_ = nullptr;
    rows_.clear();
    // The image list is freed even when the window was already gone.
    if (rowHeight_) ImageList_Destroy(rowHeight_);
    rowHeight_ = nullptr;
}

// A one-pixel-wide image list of the cell height is the list view's way to taller rows.
void CMySetPrinterCtl::SizeRows() {
    HDC dc = GetDC(list_);
    // Measuring with the list's font; with no font the DC's default is measured.
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    if (old) SelectObject(dc, old);
    ReleaseDC(list_, dc);
    // For example, tmHeight 13 gives 21, and tmHeight 8 gives 16, raised to the floor of 18.
    cellHeight_ = std::max<int>(metrics.tmHeight + 8, 18);
    if (rowHeight_) ImageList_Destroy(rowHeight_);
    // The image is two pixels taller than a cell, leaving the pixel that Layout skips with top +
    // 1.
    rowHeight_ = ImageList_Create(1, cellHeight_ + 2, ILC_COLOR, 1, 0);
    SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(rowHeight_));
}

void CMySetPrinterCtl::SetRightToLeft(bool rightToLeft) {
    if (!list_) return;
    LONG_PTR style = GetWindowLongPtrA(list_, GWL_EXSTYLE);
    style = rightToLeft ? (style | WS_EX_LAYOUTRTL) : (style & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
    SetWindowLongPtrA(list_, GWL_EXSTYLE, style);
    InvalidateRect(list_, nullptr, TRUE);
}

void CMySetPrinterCtl::DestroyCells() {
    for (const ROW_CELLS& cells : rows_)
        for (HWND cell : {cells.name, cells.port, cells.isDefault, cells.share, cells.shareName})
            if (cell && IsWindow(cell)) DestroyWindow(cell);
    rows_.clear();
}

void CMySetPrinterCtl::Reset() {
    DestroyCells();
    // The cells go before the items, so no cell outlives its row.
    if (list_) SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
}

void CMySetPrinterCtl::SetColumnCaptions(const std::array<std::string, kSetPrinterColumns>& captions) {
    if (!list_) return;
    HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
    // Existing columns only get new captions and keep their widths; missing ones are inserted at
    // 50, and SizeColumns then sets every width.
    const int existing = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < kSetPrinterColumns; ++column) {
        LVCOLUMNA lv{};
        lv.mask = LVCF_TEXT | LVCF_WIDTH;
        lv.cx = 50;
        lv.pszText = const_cast<char*>(captions[static_cast<std::size_t>(column)].c_str());
        if (column < existing) {
            lv.mask = LVCF_TEXT;
            SendMessageA(list_, LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&lv));
        } else {
            SendMessageA(list_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&lv));
        }
    }
    SizeColumns();
}

void CMySetPrinterCtl::SetPorts(std::vector<std::string> ports) { ports_ = std::move(ports); }

// The default column is an eighth of the list; the name takes most of the rest.
void CMySetPrinterCtl::SizeColumns() {
    RECT client{};
    GetClientRect(list_, &client);
    const int width = std::max<int>(client.right - client.left, 8 * kBoxWidth);
    // For example, width 400 gives default 50 and rest 350: name 150, port 100, share 100. The
    // last column takes any rounding remainder.
    const int defaultColumn = width / 8;
    const int rest = width - defaultColumn;
    const int name = rest * 3 / 7;
    const int port = rest * 2 / 7;
    const int widths[kSetPrinterColumns] = {name, port, defaultColumn, rest - name - port};
    // laying_ makes Layout and WM_SIZE ignore what the width changes raise; a single Layout
    // follows.
    laying_ = true;
    for (int column = 0; column < kSetPrinterColumns; ++column)
        SendMessageA(list_, LVM_SETCOLUMNWIDTH, column, widths[column]);
    laying_ = false;
    Layout();
}

HWND CMySetPrinterCtl::MakeCell(const char* className, DWORD style, DWORD exStyle) {
    // The cells are children of the list, so they scroll with nothing on their own; their size and
    // place come from Layout.
    HWND cell = CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | style,
                                0, 0, 10, cellHeight_, list_, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (cell && font_) SendMessageA(cell, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return cell;
}

bool CMySetPrinterCtl::AddRow(const SET_PRINTER_ROW& row) {
    if (!list_) return false;
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // The new item goes at the end, so its index equals the rows_ index the cells get below.
    item.iItem = RowCount();
    item.pszText = const_cast<char*>("");
    if (SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) return false;

    ROW_CELLS cells;
    cells.name = MakeCell("EDIT", ES_AUTOHSCROLL | WS_BORDER);
    SendMessageA(cells.name, EM_LIMITTEXT, nameLimit_, 0);
    // EM_LIMITTEXT limits typing only, so the initial text is cut to the same limit.
    SetWindowTextA(cells.name, CutToLimit(row.printerName, nameLimit_).c_str());

    cells.port = MakeCell("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL);
    for (const std::string& port : ports_) SendMessageA(cells.port, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(port.c_str()));
    // An empty port, or one not in the list, selects the first entry.
    LRESULT listed = row.portName.empty() ? CB_ERR
                                          : SendMessageA(cells.port, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>(row.portName.c_str()));
    SendMessageA(cells.port, CB_SETCURSEL, listed == CB_ERR ? 0 : listed, 0);

    cells.isDefault = MakeCell("BUTTON", BS_AUTOCHECKBOX | BS_NOTIFY);
    SetChecked(cells.isDefault, row.isDefault);

    cells.share = MakeCell("BUTTON", BS_AUTOCHECKBOX | BS_NOTIFY);
    cells.shareName = MakeCell("EDIT", ES_AUTOHSCROLL | ES_UPPERCASE);
    SendMessageA(cells.shareName, EM_LIMITTEXT, kShareNameLimit, 0);
    // ES_UPPERCASE converts typing only, so the initial share name is made upper case here.
    SetWindowTextA(cells.shareName, CutToLimit(Upper(row.shareName), kShareNameLimit).c_str());
    // The cells are pushed before ShowShareBorder, which finds the row's edit through rows_.
    rows_.push_back(cells);

    const int at = RowCount() - 1;
    SetChecked(cells.share, row.isShared);
    EnableWindow(cells.shareName, row.isShared);
    ShowShareBorder(at, row.isShared);
    Layout();
    return true;
}

// The pointer to member picks the cell; a row out of range gives null.
HWND CMySetPrinterCtl::Cell(int row, HWND ROW_CELLS::*cell) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    return rows_[static_cast<std::size_t>(row)].*cell;
}

int CMySetPrinterCtl::RowOfAnyCell(HWND cell) const {
    // A null handle matches no row, even a row whose cell failed to be created.
    if (!cell) return -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ROW_CELLS& c = rows_[i];
        if (cell == c.name || cell == c.port || cell == c.isDefault || cell == c.share || cell == c.shareName)
            return static_cast<int>(i);
    }
    return -1;
}

int CMySetPrinterCtl::RowOfCell(HWND cell, HWND ROW_CELLS::*which) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].*which == cell) return static_cast<int>(i);
    return -1;
}

std::string CMySetPrinterCtl::Text(HWND window) {
    const int length = window ? GetWindowTextLengthA(window) : 0;
    if (length <= 0) return {};
    // The buffer has room for the terminator and is cut to the count actually copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

SET_PRINTER_ROW CMySetPrinterCtl::Cells(int row) const {
    SET_PRINTER_ROW out;
    if (row < 0 || row >= RowCount()) return out;
    const ROW_CELLS& cells = rows_[static_cast<std::size_t>(row)];
    out.printerName = Text(cells.name);
    const LRESULT selected = SendMessageA(cells.port, CB_GETCURSEL, 0, 0);
    // With no port selected, portName stays empty.
    if (selected != CB_ERR) {
        const LRESULT length = SendMessageA(cells.port, CB_GETLBTEXTLEN, selected, 0);
        if (length > 0) {
            std::string port(static_cast<std::size_t>(length) + 1, '\0');
            SendMessageA(cells.port, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(port.data()));
            port.resize(static_cast<std::size_t>(length));
            out.portName = port;
        }
    }
    out.isDefault = Checked(cells.isDefault);
    out.isShared = Checked(cells.share);
    out.shareName = Text(cells.shareName);
    return out;
}

void CMySetPrinterCtl::SetShareName(int row, const std::string& name) {
    if (HWND edit = ShareEdit(row)) SetWindowTextA(edit, name.c_str());
}

bool CMySetPrinterCtl::PrinterExists(const std::string& name) {
    if (name.empty()) return false;
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSA defaults{const_cast<char*>("RAW"), nullptr, PRINTER_ALL_ACCESS};
    // Any failure to open, not only a missing printer, counts as no such printer.
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &defaults)) return false;
    ClosePrinter(printer);
    return true;
}

bool CMySetPrinterCtl::ReadRow(int row, const std::string& currentName, SET_PRINTER_ROW& out) {
    if (row < 0 || row >= RowCount()) return false;
    // An empty name keeps the printer's own, so it takes no part in the comparison.
    std::vector<std::string> names;
    for (const ROW_CELLS& cells : rows_) {
        std::string name = TrimBlanksAndTabs(Text(cells.name));
        if (!name.empty()) names.push_back(std::move(name));
    }
    // A repeated name anywhere in the list refuses the read of every row, not just the rows that
    // repeat.
    if (HasSameNames(names)) return false;

    out = Cells(row);
    out.printerName = TrimBlanksAndTabs(out.printerName);
    // A printer of the system by that name is refused unless it is this printer already.
    if (!out.printerName.empty() && PrinterExists(out.printerName) &&
        !text::EqualsNoCase(out.printerName, currentName))
        return false;

    // An unshared row always reports an empty share name.
    std::string share = out.isShared ? Upper(TrimBlanksAndTabs(out.shareName)) : std::string();
    if (!share.empty()) {
        // Only earlier rows that are shared and have a name count; later rows are checked when
        // they are read.
        std::vector<std::string> earlier;
        for (int r = 0; r < row; ++r) {
            const ROW_CELLS& cells = rows_[static_cast<std::size_t>(r)];
            std::string name = Upper(TrimBlanksAndTabs(Text(cells.shareName)));
            if (Checked(cells.share) && !name.empty()) earlier.push_back(std::move(name));
        }
        share = UniqueShareName(share, earlier);
        // The name UniqueShareName returns is written back, so the edit shows what will be used.
        SetShareName(row, share);
    }
    out.shareName = share;
    return true;
}

void CMySetPrinterCtl::ShowShareBorder(int row, bool shown) {
    HWND edit = ShareEdit(row);
    if (!edit) return;
    LONG_PTR style = GetWindowLongPtrA(edit, GWL_STYLE);
    style = shown ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrA(edit, GWL_STYLE, style);
    // SWP_FRAMECHANGED is needed for the border change to be drawn.
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(edit, nullptr, TRUE);
}

void CMySetPrinterCtl::SetShared(int row, bool shared) {
    HWND box = ShareBox(row);
    HWND edit = ShareEdit(row);
    if (!box || !edit) return;
    SetChecked(box, shared);
    EnableWindow(edit, shared);
    ShowShareBorder(row, shared);
    if (shared) {
        // The text is selected when sharing is turned on, so typing replaces it.
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, 0, -1);
    }
}

void CMySetPrinterCtl::ShareAll(bool on) {
    for (int row = 0; row < RowCount(); ++row) {
        SetShared(row, on);
        // With sharing on for all rows the boxes are disabled, so no row can be unshared; off
        // clears every row and enables the boxes again.
        EnableWindow(ShareBox(row), !on);
    }
}

void CMySetPrinterCtl::OnShareClicked(HWND box) {
    const int row = RowOfCell(box, &ROW_CELLS::share);
    if (row >= 0) SetShared(row, Checked(box));
}

// Typed or pasted, a refused character is taken out at once; the owner warns, and the caret
// stays where the typing was.
void CMySetPrinterCtl::OnEditChange(HWND edit) {
    // Guards against the EN_CHANGE that its own SetWindowTextA raises below.
    if (fixing_) return;
    const bool isName = RowOfCell(edit, &ROW_CELLS::name) >= 0;
    if (!isName && RowOfCell(edit, &ROW_CELLS::shareName) < 0) return;
    const NameField field = isName ? NameField::Printer : NameField::Share;
    std::string text = Text(edit);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::size_t caret = end;
    // When RemoveForbidden returns false the edit keeps its text; otherwise the text and the
    // adjusted caret replace the edit's.
    if (!RemoveForbidden(text, field, &caret)) return;
    fixing_ = true;
    SetWindowTextA(edit, text.c_str());
    fixing_ = false;
    SendMessageA(edit, EM_SETSEL, caret, caret);
    // Focused before the box, so that the page gives the focus back to this cell.
    SetFocus(edit);
    if (warn_) warn_(field);
    // The warning may move the focus or close the page, so the edit is checked, and focus and
    // caret are set again.
    if (IsWindow(edit)) {
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, caret, caret);
    }
}

RECT CMySetPrinterCtl::CellRect(int row, int column) const {
    RECT bounds{};
    // LVM_GETITEMRECT reads the kind of rectangle from left; the bounds then follow horizontal
    // scrolling.
    bounds.left = LVIR_BOUNDS;
    SendMessageA(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    int left = bounds.left;
    for (int c = 0; c < column; ++c) left += static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, c, 0));
    const int width = static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, column, 0));
    return RECT{left, bounds.top, left + width, bounds.bottom};
}

// The cells follow their rows; the header (above them in the Z order) covers the ones
// scrolled under it.
void CMySetPrinterCtl::Layout() {
    // laying_ stops the messages raised by SetWindowPos from re-entering.
    if (!list_ || laying_) return;
    laying_ = true;
    auto place = [](HWND cell, int x, int y, int width, int height) {
        SetWindowPos(cell, nullptr, x, y, std::max(width, 1), height, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    for (int row = 0; row < RowCount(); ++row) {
        const ROW_CELLS& cells = rows_[static_cast<std::size_t>(row)];
        const RECT name = CellRect(row, 0);
        const int top = name.top + 1;
        place(cells.name, name.left + 2, top, name.right - name.left - 4, cellHeight_);
        const RECT port = CellRect(row, 1);
        place(cells.port, port.left + 2, top, port.right - port.left - 4, cellHeight_ * (kDropDownRows + 1));
        const RECT isDefault = CellRect(row, 2);
        // The box is centred; a 50-pixel column at x 300 puts it at x 317.
        place(cells.isDefault, (isDefault.left + isDefault.right - kBoxWidth) / 2, top, kBoxWidth, cellHeight_);
        const RECT share = CellRect(row, 3);
        place(cells.share, share.left + 2, top, kBoxWidth, cellHeight_);
        // The share name edit follows the box with a 6-pixel gap and stops 2 pixels short of the
        // column's right edge.
        place(cells.shareName, share.left + kBoxWidth + 6, top, share.right - share.left - kBoxWidth - 8, cellHeight_);
    }
    laying_ = false;
}

LRESULT CMySetPrinterCtl::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        const int code = HIWORD(wParam);
        if (code == EN_CHANGE) {
            // Every EN_CHANGE goes to OnEditChange, which ignores edits that are not name or share
            // name cells.
            OnEditChange(from);
            return 0;
        }
        if (code == BN_CLICKED && RowOfCell(from, &ROW_CELLS::share) >= 0) {
            OnShareClicked(from);
            return 0;
        }
        const int row = RowOfAnyCell(from);
        if (row < 0) break;  // the list view's own label edit
        if (code == EN_SETFOCUS || code == CBN_SETFOCUS || code == BN_SETFOCUS) {
            // A cell reached by Tab is brought into view.
            SendMessageA(list_, LVM_ENSUREVISIBLE, row, FALSE);
            Layout();
        }
        return 0;
    }
    case WM_SIZE: {
        // The default handling runs first, so the client area has its new size before the columns
        // are computed.
        const LRESULT result = DefSubclassProc(list_, msg, wParam, lParam);
        if (!laying_) SizeColumns();
        return result;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case LVM_SCROLL:
    case LVM_ENSUREVISIBLE: {
        const LRESULT result = DefSubclassProc(list_, msg, wParam, lParam);
        // These messages can scroll the list, so after the default handling the cells are moved to
        // follow their rows.
        Layout();
        return result;
    }
    case WM_NOTIFY: {
        // A column dragged wider or narrower.
        const LRESULT result = DefSubclassProc(list_, msg, wParam, lParam);
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == HDN_ITEMCHANGEDA || code == HDN_ITEMCHANGEDW || code == HDN_ENDTRACKA || code == HDN_ENDTRACKW)
            Layout();
        return result;
    }
    case WM_SETFONT: {
        const LRESULT result = DefSubclassProc(list_, msg, wParam, lParam);
        // The cells get the new font, and the row height is rebuilt from it.
        font_ = reinterpret_cast<HFONT>(wParam);
        for (const ROW_CELLS& cells : rows_)
            for (HWND cell : {cells.name, cells.port, cells.isDefault, cells.share, cells.shareName})
                SendMessageA(cell, WM_SETFONT, wParam, FALSE);
        SizeRows();
        Layout();
        return result;
    }
    }
    return DefSubclassProc(list_, msg, wParam, lParam);
}

LRESULT CALLBACK CMySetPrinterCtl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data) {
    auto* self = reinterpret_cast<CMySetPrinterCtl*>(data);
    if (msg == WM_NCDESTROY) {
        // The cells went with the window.
        RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        self->list_ = nullptr;
        // The cells are dropped without DestroyWindow; the image list is freed here because the
        // list does not own it.
        self->rows_.clear();
        if (self->rowHeight_) ImageList_Destroy(self->rowHeight_);
        self->rowHeight_ = nullptr;
        return DefSubclassProc(hwnd, msg, wParam, lParam);
    }
    // Every other message goes to Handle, which ends in DefSubclassProc.
    return self->Handle(msg, wParam, lParam);
}

}  // namespace setup::controls

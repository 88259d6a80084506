/*
 * Runs the network printer list page. Enter starts a search through CPrinterSearch, and its end
 * comes back as the search-finished message. The page then fills a single-choice list with the
 * matched entries of the network object's found list, recording in rowTable_ which entry each row
 * stands for. Selecting a row posts kReadChoice, and TakeChoice turns the checked row into
 * selected_ and enables Next. Next asks the network object for a port for selected_ and, on
 * success, makes it the global current port; the page finishes either way.
 */
#include "pages/network/net_printer_list.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "network/net_printer.h"
#include "pages/network/net_printer_list_ids.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr const char* kListKey = "FIXED_CTL_LIST";
constexpr const char* kUpdateKey = "FIXED_UPDATE";
constexpr const char* kColumnKeys[2] = {"COLUMN_NAME_0", "COLUMN_NAME_1"};
// Posted to the page when the list's selection changed: by then the list has moved its radio
// mark too (the keyboard moves the selection first and the mark after it).
constexpr UINT kReadChoice = WM_APP + 0x661;

}  // namespace

CNetPrinterListDlg::CNetPrinterListDlg(PageContext& context)
    : CMyDialog(IDD_NET_PRINTER_LIST, context), rowTable_(kMaxRows, -1), search_(context) {}

CNetPrinterListDlg::~CNetPrinterListDlg() = default;

void CNetPrinterListDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_NETLIST_LIST, kListKey);
    ApplyFixedControl(IDC_NETLIST_UPDATE, kUpdateKey);
    ApplyFixedControl(IDC_NETLIST_NEXT, setup::wizard::kFixedNext);
    const CProfileSet& configure = Global().ConfigureSet();
    std::string section;
    setup::wizard::GetPageOrBaseString(configure, Description(), kListKey, section);
    for (int n = 0; n < 2; ++n) {
        columnNames_[n].clear();
        // Column names come from the section named by the list's FIXED_CTL_LIST key. Without that
        // key both names stay empty.
        if (!section.empty()) configure.GetString(section.c_str(), kColumnKeys[n], columnNames_[n]);
    }
    SetUpList();
    SetUpColumns();
    // Next waits for a choice (a re-read of the description keeps one made before).
    EnableWindow(GetDlgItem(Window(), IDC_NETLIST_NEXT), list_.GetCheckedRow() >= 0 ? TRUE : FALSE);
}

void CNetPrinterListDlg::SetUpList() {
    HWND list = GetDlgItem(Window(), IDC_NETLIST_LIST);
    if (list == nullptr) {
        LogWrite("[%s] The printer list control is missing", SectionName().c_str());
        return;
    }
    // A second Configure finds the list already attached and leaves its rows and set-up alone.
    if (list_.Window() == list) return;
    if (!list_.Attach(list)) {
        LogWrite("[%s] The printer list cannot be set up", SectionName().c_str());
        return;
    }
    list_.InitList(Window(), kMaxRows, false, true, true, Global().Modules().ResourceModule(), Global().RightAlign());
}

// Two centred columns, half the list each: made the first time, renamed and resized after.
void CNetPrinterListDlg::SetUpColumns() {
    HWND list = list_.Window();
    if (list == nullptr) return;
    RECT client{};
    GetClientRect(list, &client);
    // Each column gets half the client width: a list 400 pixels wide gives two columns of 200.
    const int width = std::max<int>((client.right - client.left) / 2, 0);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int existing = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int n = 0; n < 2; ++n) {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.fmt = LVCFMT_CENTER;
        column.cx = width;
        column.pszText = const_cast<char*>(columnNames_[n].c_str());
        // Columns the header already has are updated in place, and missing ones are inserted at
        // their index.
        const UINT message = n < existing ? LVM_SETCOLUMNA : LVM_INSERTCOLUMNA;
        if (SendMessageA(list, message, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&column)) == -1)
            LogWrite("[%s] Column %d of the printer list not made", SectionName().c_str(), n);
    }
}

void CNetPrinterListDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    // Once a network printer of the model was found the rows stay as they are.
    if (Context().network != nullptr && Context().Network().FoundMatch()) return;
    // The page is the search's owner, and the end of the search comes back as a message to it.
    search_.Start(*this);
}

void CNetPrinterListDlg::OnSearchFinished(bool found) {
    search_.Finish(*this);
    ++searchesFinished_;
    // The old mapping and choice are cleared before anything else, so rows left from an earlier
    // search no longer map to any entry.
    std::fill(rowTable_.begin(), rowTable_.end(), -1);
    selected_ = -1;
    // A search without a find, or no network object, leaves the old rows in the list. They now map
    // to -1, so checking one of them selects nothing.
    if (!found || Context().network == nullptr) return;
    ListFoundPrinters(Context().Network().FoundList());
}

void CNetPrinterListDlg::ListFoundPrinters(const std::vector<FOUND_PRINTER>& found) {
    std::fill(rowTable_.begin(), rowTable_.end(), -1);
    selected_ = -1;
    if (list_.Window() == nullptr) return;
    list_.InitList(Window(), kMaxRows, false, true, true, Global().Modules().ResourceModule(), Global().RightAlign());
    int rows = 0;
    // Held for the whole loop, so the rows are added as one batch.
    const setup::controls::CMyListCtrl::Batch drawnOnce(list_);
    for (std::size_t index = 0; index < found.size(); ++index) {
        const FOUND_PRINTER& entry = found[index];
        if (!entry.isMatched) continue;
        // Only matched entries count toward the limit. The log counts every remaining entry from
        // this one on: with 1200 entries and the limit reached at index 1100, it reports 100.
        if (rows >= kMaxRows) {
            LogWrite("[%s] Printer list full: %u found printers not listed", SectionName().c_str(),
                     static_cast<unsigned>(found.size() - index));
            break;
        }
        // The row keeps its number as added: sorting by a column moves it, its entry stays.
        if (!list_.AddRow(entry.name, entry.address, nullptr, setup::controls::kRowUnchecked,
                          static_cast<std::uint32_t>(rows))) {
            LogWrite("[%s] Printer row not added : %s", SectionName().c_str(), entry.name);
            continue;
        }
        // The row number differs from the entry index: with entries 0 and 2 matched, row 0 maps to
        // 0 and row 1 to 2. A row that failed to be added uses up no number.
        rowTable_[static_cast<std::size_t>(rows)] = static_cast<int>(index);
        ++rows;
    }
    LogWrite("[%s] %d printers listed", SectionName().c_str(), rows);
}

void CNetPrinterListDlg::TakeChoice() {
    const setup::controls::ROW_RECORD* row = list_.GetRow(list_.GetCheckedRow());
    if (row == nullptr) return;
    // The row's value is its number as added, and a value past the table gives -1. Next is enabled
    // whenever a row is checked, even one that maps to no entry.
    selected_ = row->value < rowTable_.size() ? rowTable_[row->value] : -1;
    EnableWindow(GetDlgItem(Window(), IDC_NETLIST_NEXT), TRUE);
}

bool CNetPrinterListDlg::PressNext() {
    if (!IsEntered()) return false;
    WaitCursor cursor;
    std::string port;
    // A false result, or no network object, leaves the global port as it was.
    if (Context().network != nullptr && Context().Network().CreatePortForFoundPrinter(selected_, port)) {
        Global().SetPort(port);
        LogWrite("[%s] Current port: %s", SectionName().c_str(), port.c_str());
    } else {
        LogWrite("[%s] No port made for printer %d; the current port stays", SectionName().c_str(), selected_);
    }
    FinishNormal();
    return true;
}

INT_PTR CNetPrinterListDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_NOTIFY:
        if (list_.OnPageNotify(Window(), lParam, [this](const NMLISTVIEW& change) {
                // Only a row gaining the selection posts the read; other state changes are
                // ignored.
                if (change.uNewState & LVIS_SELECTED) PostMessageA(Window(), kReadChoice, 0, 0);
            })) {
            handled = true;
            return TRUE;
        }
        break;
    case WM_COMMAND:
        // Only button clicks are handled here, and other notifications go to the base page.
        if (HIWORD(wParam) != BN_CLICKED) break;
        if (LOWORD(wParam) == IDC_NETLIST_NEXT) {
            handled = true;
            PressNext();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_NETLIST_UPDATE) {
            handled = true;
            // Update searches again even after a find, which Enter skips.
            search_.Start(*this);
            return TRUE;
        }
        break;
    case kReadChoice:
        handled = true;
        TakeChoice();
        return TRUE;
    default:
        // The search's end message carries in wParam whether anything was found.
        if (message == setup::messages::kSearchFinished) {
            handled = true;
            OnSearchFinished(wParam != 0);
            return TRUE;
        }
        break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

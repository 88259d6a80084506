#include "pages/network/set_ip_page.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "network/net_printer.h"
#include "network/net_text.h"
#include "pages/network/address_field.h"
#include "pages/network/port_choice.h"
#include "pages/network/set_ip_page_ids.h"
#include "printers/my_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

using setup::network_pages::ReadAddress;
using setup::network_pages::ShowAddress;

constexpr const char* kListKey = "FIXED_CTL_LIST";
constexpr const char* kMessageSection = "COMMON_MESSAGES";
constexpr int kColumnCount = 3;

}  // namespace

CSetIpDlg::CSetIpDlg(PageContext& context) : CMyDialog(IDD_SET_IP_PAGE, context), search_(context) {
    // The template holds address controls; their class must be there before the page is made.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_INTERNET_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
}

CSetIpDlg::~CSetIpDlg() = default;

void CSetIpDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_SETIP_PAGE_LIST, kListKey);
    ApplyFixedControl(IDC_SETIP_PAGE_UPDATE, "FIXED_UPDATE");
    ApplyFixedControl(IDC_SETIP_PAGE_MAC, "FIXED_EDIT_MACADDR");
    KeepLeftToRight(IDC_SETIP_PAGE_MAC);
    ApplyFixedControl(IDC_SETIP_PAGE_ADDRESS, "FIXED_IPADDRESS");
    ApplyFixedControl(IDC_SETIP_PAGE_SUBNET, "FIXED_SUBNET");
    ApplyFixedControl(IDC_SETIP_PAGE_GATEWAY, "FIXED_GATEWAY");
    ApplyFixedControl(IDC_SETIP_PAGE_SET, "FIXED_BTN_SETIP");
    confirmFormat_ = Message("FIXED_SETIP_CONFIRM_MSG");
    successText_ = Message("FIXED_SETIP_SUCCESS_MSG");
    failText_ = Message("FIXED_SETIP_FAIL_MSG");
    SetUpList();
}

// Page section, else its base, else the common messages; a gap shows in the box itself.
std::string CSetIpDlg::Message(const char* key) const {
    const CProfileSet& configure = const_cast<CSetIpDlg*>(this)->Global().ConfigureSet();
    std::string text;
    if (setup::wizard::GetPageOrBaseString(configure, Description(), key, text)) return text;
    if (configure.GetString(kMessageSection, key, text)) return text;
    return std::string("[") + kMessageSection + "]\r\n" + key;
}

// Three centred columns (name, address, MAC), each a third of the list; made the first time,
// captioned and sized again on every later reading of the description.
void CSetIpDlg::SetUpList() {
    HWND list = GetDlgItem(Window(), IDC_SETIP_PAGE_LIST);
    if (list == nullptr) return;
    if (list_.Window() != list && !list_.Attach(list)) {
        LogWrite("[%s] The printer list cannot be set up", SectionName().c_str());
        return;
    }
    const setup::wizard::FIXED_CONTROL fixed =
        setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), kListKey);
    RECT client{};
    GetClientRect(list, &client);
    const int width = (client.right - client.left) / kColumnCount;
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int existing = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < kColumnCount; ++column) {
        std::string caption;
        if (!fixed.section.empty()) {
            const std::string key = "COLUMN_NAME_" + std::to_string(column);
            Global().ConfigureSet().GetString(fixed.section.c_str(), key.c_str(), caption);
        }
        LVCOLUMNA item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        item.fmt = LVCFMT_CENTER;
        item.cx = std::max(width, 0);
        item.pszText = caption.data();
        item.iSubItem = column;
        SendMessageA(list, column < existing ? LVM_SETCOLUMNA : LVM_INSERTCOLUMNA, column,
                     reinterpret_cast<LPARAM>(&item));
    }
}

void CSetIpDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    if (Window() == nullptr) return;
    // Coming here undoes an earlier port choice until Next is pressed again.
    setup::network_pages::UndoPortChoice(Context(), false);
    // A search still running reports by itself; the list is its to fill.
    if (!search_.Running()) {
        if (Context().network != nullptr && Context().Network().NetworkCount() != 0)
            SendMessageA(Window(), setup::messages::kSearchFinished, 1, 0);
        else
            StartSearch();
    }
    ipText_.clear();
    portName_.clear();
    previousIp_.clear();
    previousGateway_.clear();
    previousSubnet_.clear();
    selectedRow_ = -1;
    ClearFields();
    // The base gave the focus to Next, which is disabled now.
    HWND next = GetDlgItem(Window(), IDC_SETIP_PAGE_NEXT);
    if (list_.Window() != nullptr && GetFocus() == next) SetFocus(list_.Window());
}

// The MAC text and the three addresses cleared, Next disabled.
void CSetIpDlg::ClearFields() {
    mac_.clear();
    SetDlgItemTextA(Window(), IDC_SETIP_PAGE_MAC, "");
    for (int id : {IDC_SETIP_PAGE_ADDRESS, IDC_SETIP_PAGE_SUBNET, IDC_SETIP_PAGE_GATEWAY})
        SendDlgItemMessageA(Window(), id, IPM_CLEARADDRESS, 0, 0);
    EnableWindow(GetDlgItem(Window(), IDC_SETIP_PAGE_NEXT), FALSE);
}

// The Next button stays as it is while the search runs: the addresses shown still count.
void CSetIpDlg::StartSearch() { search_.Start(*this, setup::network_pages::CPrinterSearch::NextButton::kKeep); }

void CSetIpDlg::OnSearchFinished(bool found) {
    search_.Finish(*this);
    ++searchesFinished_;
    list_.Clear();
    selectedRow_ = -1;
    if (list_.Window() == nullptr || Context().network == nullptr) return;
    const CMyNetPrinter& network = Context().Network();
    const int count = std::min(network.NetworkCount(), static_cast<int>(network.FoundList().size()));
    if (!found || count <= 0) return;
    list_.InitList(Window(), count, false, true, true, Global().Modules().ResourceModule(), Global().RightAlign());
    // Printers of other models are listed too: the set-IP module decides which it may change.
    const setup::controls::CMyListCtrl::Batch drawnOnce(list_);
    for (int i = 0; i < count; ++i) {
        const FOUND_PRINTER& entry = network.FoundList()[static_cast<std::size_t>(i)];
        if (entry.mac[0] == '\0') continue;
        if (!list_.AddRow(entry.name, entry.address, entry.mac, setup::controls::kRowUnchecked,
                          static_cast<std::uint32_t>(i)))
            LogWrite("[%s] Printer row not added : %s", SectionName().c_str(), entry.name);
    }
}

void CSetIpDlg::OnRowSelected(int row) {
    const setup::controls::ROW_RECORD* record = list_.GetRow(row);
    if (record == nullptr || Context().network == nullptr) return;
    const CMyNetPrinter& network = Context().Network();
    if (record->value >= network.FoundList().size() || static_cast<int>(record->value) >= network.NetworkCount())
        return;
    const FOUND_PRINTER& entry = network.FoundList()[record->value];
    selectedRow_ = row;
    mac_ = entry.mac;
    SetDlgItemTextA(Window(), IDC_SETIP_PAGE_MAC, mac_.c_str());
    previousIp_ = entry.address;
    previousGateway_ = entry.gateway;
    previousSubnet_ = entry.subnet;
    ShowAddresses(previousIp_, previousSubnet_, previousGateway_);
    EnableWindow(GetDlgItem(Window(), IDC_SETIP_PAGE_NEXT), AddressesComplete() ? TRUE : FALSE);
}

void CSetIpDlg::ShowAddresses(const std::string& ip, const std::string& subnet, const std::string& gateway) {
    ShowAddress(Window(), IDC_SETIP_PAGE_ADDRESS, ip);
    ShowAddress(Window(), IDC_SETIP_PAGE_GATEWAY, gateway);
    ShowAddress(Window(), IDC_SETIP_PAGE_SUBNET, subnet);
}

bool CSetIpDlg::AddressesComplete() const {
    HWND page = const_cast<CSetIpDlg*>(this)->Window();
    std::string text;
    return ReadAddress(page, IDC_SETIP_PAGE_ADDRESS, text) && ReadAddress(page, IDC_SETIP_PAGE_SUBNET, text) &&
           ReadAddress(page, IDC_SETIP_PAGE_GATEWAY, text);
}

int CSetIpDlg::ShowBox(const std::string& text, UINT style) const {
    HWND page = const_cast<CSetIpDlg*>(this)->Window();
    return SimpleMessageBox(page, text, const_cast<CSetIpDlg*>(this)->Global().ProgramName(), style);
}

void CSetIpDlg::PressUpdate() {
    if (Window() == nullptr) return;
    StartSearch();
    ClearFields();
}

bool CSetIpDlg::PressSetConfigure() {
    if (Window() == nullptr) return false;
    std::string ip, subnet, gateway;
    if (mac_.empty() || !ReadAddress(Window(), IDC_SETIP_PAGE_ADDRESS, ip) ||
        !ReadAddress(Window(), IDC_SETIP_PAGE_SUBNET, subnet) ||
        !ReadAddress(Window(), IDC_SETIP_PAGE_GATEWAY, gateway)) {
        ShowBox(failText_, MB_ICONQUESTION | MB_OK);
        return false;
    }
    if (ShowBox(setup::net::FillMessage(confirmFormat_, {ip, subnet, gateway}), MB_ICONQUESTION | MB_OKCANCEL) != IDOK)
        return false;
    bool set = false;
    if (Context().network == nullptr) {
        LogWrite("[%s] Set IP: no network object", SectionName().c_str());
    } else {
        WaitCursor wait;
        set = Context().Network().SetPrinterIp(mac_, ip, subnet, gateway);
    }
    if (!set) {
        LogWrite("[%s] Set IP of %s to %s fail; the previous addresses are shown again", SectionName().c_str(),
                 mac_.c_str(), ip.c_str());
        ShowBox(failText_, MB_ICONWARNING | MB_OK);
        ShowAddresses(previousIp_, previousSubnet_, previousGateway_);
        return false;
    }
    LogWrite("[%s] Set IP of %s to %s success", SectionName().c_str(), mac_.c_str(), ip.c_str());
    ShowBox(successText_, MB_ICONINFORMATION | MB_OK);
    ipText_ = ip;
    portName_ = "IP_" + ip;
    // The printer answers at its new address now. The new search also clears the matched flag
    // first, so the port selection page does not show the list from before the change.
    StartSearch();
    return true;
}

bool CSetIpDlg::PressNext() {
    // Once per entering: a second click must not make the port again.
    if (Window() == nullptr || !IsEntered()) return false;
    WaitCursor wait;
    // A partly typed address is none: the network object reports an empty one.
    if (!ReadAddress(Window(), IDC_SETIP_PAGE_ADDRESS, ipText_)) ipText_.clear();
    portName_ = "IP_" + ipText_;
    if (Context().network == nullptr) {
        LogWrite("[%s] Next: no network object", SectionName().c_str());
        return false;
    }
    // Quiet: a printer whose model cannot be checked is asked about like another model.
    if (!Context().Network().SetTcpIp(ipText_, portName_, true)) return false;
    setup::network_pages::ChoosePort(Context(), portName_);
    Global().SetIp(ipText_);
    return FinishNormal();
}

INT_PTR CSetIpDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_NOTIFY:
        // Only a row that becomes selected fills the fields; losing the selection keeps them.
        if (list_.OnPageNotify(Window(), lParam, [this](const NMLISTVIEW& change) {
                if ((change.uNewState & LVIS_SELECTED) && change.iItem >= 0) OnRowSelected(change.iItem);
            })) {
            handled = true;
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) break;
        switch (LOWORD(wParam)) {
        case IDC_SETIP_PAGE_NEXT:
            handled = true;
            PressNext();
            return TRUE;
        case IDC_SETIP_PAGE_UPDATE:
            handled = true;
            PressUpdate();
            return TRUE;
        case IDC_SETIP_PAGE_SET:
            handled = true;
            PressSetConfigure();
            return TRUE;
        default: break;
        }
        break;
    case setup::messages::kSearchFinished:
        handled = true;
        OnSearchFinished(wParam != 0);
        return TRUE;
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

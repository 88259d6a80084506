/*
 * Runs the port selection page. Configure reads the description: which way controls it shows, the
 * list's column captions and the port for the "not found" row. Enter undoes an earlier port choice
 * and resets the controls. It then either refills the list from the last search's match or starts
 * a new search through search_. OnSearchFinished fills the list; the radio buttons set way_, which
 * decides the controls shown and the input that enables Next. PressNext makes a port the current
 * way, gives it to ChoosePort and finishes by the alternative or the normal path.
 */
#include "pages/network/port_selection.h"

#include "common/ansi_text.h"
#include "common/com_scope.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "network/found_printer.h"
#include "network/net_printer.h"
#include "network/net_text.h"
#include "pages/network/address_field.h"
#include "pages/network/port_choice.h"
#include "pages/network/port_selection_ids.h"
#include "printers/my_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"
#include "wizard/page_context.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

using PortWay = CSelectNetPrinter1Dlg::PortWay;

// The list's fixed control key is also used to find the section that holds the column captions.
constexpr const char* kListKey = "FIXED_CTL_LIST";
constexpr const char* kSetIpKey = "FIXED_BTN_SETIP";
constexpr const char* kNotFoundPortKey = "FIXED_NOT_FOUND_PORT_MSG";
// The port shown on the "not found" row when the description gives none for kNotFoundPortKey.
constexpr const char* kDefaultNotFoundPort = "FILE:";
// Looked for in the upper-cased page parameter, so any letter case matches.
constexpr const char* kNoLocalMark = "NO_LOCAL";
// One column for the printer's name and one for its address or port; columnCaption_ holds one
// caption per column.
constexpr int kColumns = 2;
// A row's value: the found printer's index + 1; the "not found" row carries none.
constexpr std::uint32_t kNoPrinter = 0;

// Pairs a control identifier with the key its text and settings are read under in the description.
struct FIXED_KEY {
    int id;
    const char* key;
};

// Shown whatever way is chosen.
constexpr FIXED_KEY kCommonControls[] = {
    {IDC_PORTSEL_RADIO_TCPIP, "FIXED_RADIO_TCPIP"},
    {IDC_PORTSEL_RADIO_UNC, "FIXED_RADIO_UNC"},
    {IDC_PORTSEL_RADIO_ADDPORT, "FIXED_RADIO_ADDPORT"},
    {IDC_PORTSEL_NEXT, setup::wizard::kFixedNext},
    {IDC_PORTSEL_SET_IP, kSetIpKey},
};

// Like FIXED_KEY, plus the way a control belongs to. The table's order is the order of
// configured_, which the static_assert in Configure ties to the table's length.
struct WAY_CONTROL {
    int id;
    const char* key;
    PortWay way;
};

constexpr WAY_CONTROL kWayControls[] = {
    {IDC_PORTSEL_SELECT_LABEL, "FIXED_STATIC_SELECTPORT", PortWay::kFoundPrinter},
    {IDC_PORTSEL_SELECT_DESC, "FIXED_STATIC_SELECTPORT_DESC", PortWay::kFoundPrinter},
    {IDC_PORTSEL_LIST, kListKey, PortWay::kFoundPrinter},
    {IDC_PORTSEL_UPDATE, "FIXED_UPDATE", PortWay::kFoundPrinter},
    {IDC_PORTSEL_UNC_LABEL, "FIXED_STATIC_UNC", PortWay::kSharedPrinter},
    {IDC_PORTSEL_UNC_DESC, "FIXED_STATIC_UNC_DESC", PortWay::kSharedPrinter},
    {IDC_PORTSEL_UNC_NAME, "FIXED_EDIT_UNCNAME", PortWay::kSharedPrinter},
    {IDC_PORTSEL_UNC_BROWSE, "FIXED_BTN_UNCBROWSE", PortWay::kSharedPrinter},
    {IDC_PORTSEL_IP_LABEL, "FIXED_STATIC_INSERT_IP", PortWay::kNewTcpIpPort},
    {IDC_PORTSEL_IP_DESC, "FIXED_STATIC_INSERT_IP_DESC", PortWay::kNewTcpIpPort},
    {IDC_PORTSEL_IP_ADDRESS, "FIXED_EDIT_IP", PortWay::kNewTcpIpPort},
    {IDC_PORTSEL_IP_STATIC, "FIXED_STATIC_IP", PortWay::kNewTcpIpPort},
    {IDC_PORTSEL_PORT_NAME, "FIXED_EDIT_PORTNAME", PortWay::kNewTcpIpPort},
    {IDC_PORTSEL_PORT_NAME_STATIC, "FIXED_STATIC_PORTNAME", PortWay::kNewTcpIpPort},
};

// Indexed by the PortWay value in SetWay, so the enum's numbering (0, 1, 2) must follow this
// order.
constexpr int kRadioIds[] = {IDC_PORTSEL_RADIO_TCPIP, IDC_PORTSEL_RADIO_UNC, IDC_PORTSEL_RADIO_ADDPORT};

// What the shell says a chosen printer is: a file system path, else its parsing name when that
// is a UNC name (a printer on a server has no file system path).
std::string ChosenPrinterPath(LPCITEMIDLIST chosen) {
    char path[MAX_PATH] = {};
    // A file system path is preferred when the shell has one for the item.
    if (SHGetPathFromIDListA(chosen, path) && path[0] != '\0') return path;
    PWSTR wide = nullptr;
    std::string name;
    if (SUCCEEDED(SHGetNameFromIDList(chosen, SIGDN_DESKTOPABSOLUTEPARSING, &wide)) && wide != nullptr) {
        // The first call only measures. The size counts the terminator, so a size of 1 means an
        // empty name and is skipped.
        const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (size > 1) {
            name.resize(static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, wide, -1, name.data(), size, nullptr, nullptr);
            // Drops the terminator the conversion wrote. For example, \\srv\p is 7 characters:
            // size is 8, and the string is cut back to 7.
            name.resize(static_cast<std::size_t>(size - 1));
        }
        CoTaskMemFree(wide);
    }
    // Only a name that starts with two backslashes is returned; anything else gives an empty
    // string, which makes BrowseForPrinter leave the field unchanged.
    return name.rfind("\\\\", 0) == 0 ? name : std::string();
}

}  // namespace

// notFoundPort_ holds the default until Configure reads the description's own value.
CSelectNetPrinter1Dlg::CSelectNetPrinter1Dlg(PageContext& context)
    : CMyDialog(IDD_PORT_SELECTION, context), search_(context), notFoundPort_(kDefaultNotFoundPort) {}

CSelectNetPrinter1Dlg::~CSelectNetPrinter1Dlg() = default;

bool CSelectNetPrinter1Dlg::Create(HWND parent) {
    // The list view and IP address control classes must be registered before CMyDialog::Create
    // builds the template's controls.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&classes);
    return CMyDialog::Create(parent);
}

void CSelectNetPrinter1Dlg::Configure() {
    // Fails the build if configured_ and kWayControls ever differ in length.
    static_assert(sizeof configured_ / sizeof configured_[0] == std::size(kWayControls));
    CMyDialog::Configure();
    for (const FIXED_KEY& control : kCommonControls) ApplyFixedControl(control.id, control.key);
    const CProfileSet& configure = Global().ConfigureSet();
    for (std::size_t i = 0; i < std::size(kWayControls); ++i) {
        ApplyFixedControl(kWayControls[i].id, kWayControls[i].key);
        // configured_[i] records whether the description defines this way control. ShowWayControls
        // shows only those, so an undefined control stays hidden in every way.
        configured_[i] = setup::wizard::ReadFixedControl(configure, Description(), kWayControls[i].key).present;
    }
    KeepLeftToRight(IDC_PORTSEL_UNC_NAME);
    KeepLeftToRight(IDC_PORTSEL_PORT_NAME);

    std::string listSection;
    // listSection stays empty when neither the page nor its base names a list section; every
    // caption is then empty.
    setup::wizard::GetPageOrBaseString(configure, Description(), kListKey, listSection);
    for (int column = 0; column < kColumns; ++column) {
        columnCaption_[column].clear();
        const std::string key = "COLUMN_NAME_" + std::to_string(column);
        if (!listSection.empty()) configure.GetString(listSection.c_str(), key.c_str(), columnCaption_[column]);
    }
    // A description without the key falls back to "FILE:", even if an earlier Configure read
    // another value.
    if (!setup::wizard::GetPageOrBaseString(configure, Description(), kNotFoundPortKey, notFoundPort_))
        notFoundPort_ = kDefaultNotFoundPort;
    SetUpList();
    // A language change re-reads the description: the shown way's controls stay the only ones.
    ShowWayControls();
}

void CSelectNetPrinter1Dlg::SetUpList() {
    HWND list = GetDlgItem(Window(), IDC_PORTSEL_LIST);
    if (list == nullptr) return;
    // Configure runs again on a language change, so the list is attached only when it is not
    // already attached to this window.
    if (list_.Window() != list && !list_.Attach(list)) {
        LogWrite("[%s] The printer list cannot be set up", SectionName().c_str());
        return;
    }
    RECT client{};
    GetClientRect(list, &client);
    // Each column takes an equal share of the client width. For example, 400 pixels gives two
    // columns of 200.
    const int width = (client.right - client.left) / kColumns;
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    // Columns that already exist are updated rather than inserted again, so repeated Configure
    // calls keep two columns with new captions.
    const int existing = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int column = 0; column < kColumns; ++column) {
        LVCOLUMNA info{};
        info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        info.fmt = LVCFMT_CENTER;
        info.cx = width;
        info.pszText = const_cast<char*>(columnCaption_[column].c_str());
        info.iSubItem = column;
        if (column < existing)
            SendMessageA(list, LVM_SETCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
        else
            SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&info));
    }
}

void CSelectNetPrinter1Dlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    std::string upper = parameter;
    setup::text::UpperInPlace(upper);
    // noLocal_ is only ever set here. A later entering without the mark does not bring local
    // printers back.
    if (setup::text::Find(upper, kNoLocalMark) != std::string::npos) noLocal_ = true;

    // Coming back here undoes an earlier choice until Next is pressed again.
    setup::network_pages::UndoPortChoice(Context(), true);

    // Without a window, the port choice is still undone, but no controls are reset and no search
    // starts.
    if (Window() == nullptr) return;
    ResetChoice();
    // Enter presses Next (the base makes only the framework's Next the default).
    SendMessageA(Window(), DM_SETDEFID, IDC_PORTSEL_NEXT, 0);
    // A previous search that found a printer of the model is reused: the finish message is sent
    // with found set to 1, so the list is rebuilt without searching again.
    CMyNetPrinter* network = Context().network;
    if (network != nullptr && network->FoundMatch())
        SendMessageA(Window(), setup::messages::kSearchFinished, 1, 0);
    else
        StartSearch();
}

void CSelectNetPrinter1Dlg::ResetChoice() {
    // Clearing the fields raises change notices. resetting_ makes OnUncChanged and
    // OnAddressChanged ignore them.
    resetting_ = true;
    SendDlgItemMessageA(Window(), IDC_PORTSEL_IP_ADDRESS, IPM_CLEARADDRESS, 0, 0);
    SetDlgItemTextA(Window(), IDC_PORTSEL_UNC_NAME, "");
    SetDlgItemTextA(Window(), IDC_PORTSEL_PORT_NAME, "");
    resetting_ = false;
    // ipText_ is cleared here because OnAddressChanged skipped the change notice that would have
    // updated it.
    ipText_.clear();
    selectedRow_ = -1;
    selectedRowEmpty_ = false;
    // Each entering starts on the found-printer way, with Next disabled until a row is selected.
    SetWay(PortWay::kFoundPrinter);
    EnableNext(false);
}

void CSelectNetPrinter1Dlg::SetWay(PortWay way) {
    way_ = way;
    const int chosen = kRadioIds[static_cast<int>(way)];
    for (int id : kRadioIds) CheckDlgButton(Window(), id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
    ShowWayControls();
}

void CSelectNetPrinter1Dlg::ShowWayControls() {
    if (Window() == nullptr) return;
    for (const WAY_CONTROL& control : kWayControls)
        if (HWND window = GetDlgItem(Window(), control.id)) ShowWindow(window, SW_HIDE);
    for (std::size_t i = 0; i < std::size(kWayControls); ++i) {
        if (kWayControls[i].way != way_ || !configured_[i]) continue;
        if (HWND window = GetDlgItem(Window(), kWayControls[i].id)) ShowWindow(window, SW_SHOW);
    }
}

void CSelectNetPrinter1Dlg::EnableNext(bool enabled) {
    if (HWND next = GetDlgItem(Window(), IDC_PORTSEL_NEXT)) EnableWindow(next, enabled ? TRUE : FALSE);
}

// Returns an empty string when the control is missing or empty. The buffer gets one extra byte for
// the terminator and is cut to the count actually copied.
std::string CSelectNetPrinter1Dlg::ControlText(int id) const {
    HWND control = GetDlgItem(Window(), id);
    if (control == nullptr) return {};
    const int length = GetWindowTextLengthA(control);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// --- the search ---

void CSelectNetPrinter1Dlg::StartSearch() {
    // The search disables only the framework's Next; the rows go with the search.
    EnableNext(false);
    // The rows are about to be rebuilt, so no earlier selection may survive into PressNext.
    selectedRow_ = -1;
    selectedRowEmpty_ = false;
    if (Context().network == nullptr) {
        LogWrite("[%s] No network object: nothing to search", SectionName().c_str());
        // Without a network object, the finish path still runs with found false. The list then
        // holds only the "not found" row, unless local printers are excluded.
        SendMessageA(Window(), setup::messages::kSearchFinished, 0, 0);
        return;
    }
    search_.Start(*this);
}

void CSelectNetPrinter1Dlg::OnSearchFinished(bool found) {
    search_.Finish(*this);
    selectedRow_ = -1;
    selectedRowEmpty_ = false;
    // Next is disabled only in the found-printer way; the other ways' input does not depend on the
    // list.
    if (way_ == PortWay::kFoundPrinter) EnableNext(false);
    if (list_.Window() == nullptr) return;

    CGlobal& global = Global();
    const CMyNetPrinter* network = Context().network;
    const std::size_t entries = network != nullptr ? network->FoundList().size() : 0;
    bool localAdded = false;
    const setup::controls::CMyListCtrl::Batch drawnOnce(list_);
    if (found && entries > 0) {
        // The row count given is the found entries plus one, the same one the else branch gives
        // for a lone "not found" row.
        list_.InitList(Window(), static_cast<int>(entries) + 1, false, true, true, global.Modules().ResourceModule(),
                       global.RightAlign());
        const auto& foundList = network->FoundList();
        for (std::size_t i = 0; i < entries; ++i) {
            const FOUND_PRINTER& printer = foundList[i];
            // Rows are skipped for printers that do not match the model, and for local printers
            // while noLocal_ is set.
            if (!printer.isMatched || (noLocal_ && !printer.isNetwork)) continue;
            // A network printer is reached by its address: one that has none cannot be used.
            if (printer.isNetwork && !setup::net::IsIpAddressText(printer.address)) continue;
            if (!list_.AddRow(printer.name, printer.address, nullptr, setup::controls::kRowUnchecked,
                              static_cast<std::uint32_t>(i + 1))) {
                LogWrite("[%s] Printer row not added : %s", SectionName().c_str(), printer.name);
                continue;
            }
            // localAdded records that at least one local printer row made it into the list.
            if (!printer.isNetwork) localAdded = true;
        }
    } else {
        list_.InitList(Window(), 1, false, true, true, global.Modules().ResourceModule(), global.RightAlign());
    }
    // The "not found" row is added only when no local printer row was added and local printers are
    // allowed. For example, a list of network printers only still gets it, but not under NO_LOCAL.
    if (!localAdded && !noLocal_) AddNotFoundRow();

    // The Set IP button is usable only when the network object counts network printers.
    const bool networkFound = network != nullptr && network->NetworkCount() != 0;
    if (HWND setIp = GetDlgItem(Window(), IDC_PORTSEL_SET_IP)) EnableWindow(setIp, networkFound ? TRUE : FALSE);
}

void CSelectNetPrinter1Dlg::AddNotFoundRow() {
    if (!list_.AddRow(Global().ProgramName().c_str(), notFoundPort_.c_str(), nullptr, setup::controls::kRowUnchecked,
                      kNoPrinter))
        LogWrite("[%s] The row for no printer not added", SectionName().c_str());
}

// --- the user's choices ---

void CSelectNetPrinter1Dlg::OnListSelection() {
    // Searching from -1 returns the first selected row, or -1 when no row is selected.
    const int row = static_cast<int>(
        SendMessageA(list_.Window(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    const setup::controls::ROW_RECORD* record = row >= 0 ? list_.GetRow(row) : nullptr;
    if (record == nullptr) {
        selectedRow_ = -1;
        selectedRowEmpty_ = false;
        if (way_ == PortWay::kFoundPrinter) EnableNext(false);
        return;
    }
    selectedRow_ = row;
    // Selecting the "not found" row also enables Next; PressNext then takes the alternative
    // finish.
    selectedRowEmpty_ = record->value == kNoPrinter;
    if (way_ == PortWay::kFoundPrinter) EnableNext(true);
}

void CSelectNetPrinter1Dlg::OnUncChanged() {
    // Typing in the UNC field matters only while the shared-printer way is shown.
    if (resetting_ || way_ != PortWay::kSharedPrinter) return;
    EnableNext(!ControlText(IDC_PORTSEL_UNC_NAME).empty());
}

void CSelectNetPrinter1Dlg::OnAddressChanged() {
    if (resetting_) return;
    DWORD address = 0;
    // IPM_GETADDRESS returns how many of the four fields are filled in.
    const int filled = static_cast<int>(
        SendDlgItemMessageA(Window(), IDC_PORTSEL_IP_ADDRESS, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    ipText_ = setup::network_pages::AddressText(address);
    // The port name follows the address until the user gives one of their own.
    const std::string portName = ControlText(IDC_PORTSEL_PORT_NAME);
    if (portName.empty() || portName.rfind("IP_", 0) == 0)
        SetDlgItemTextA(Window(), IDC_PORTSEL_PORT_NAME, ("IP_" + ipText_).c_str());
    if (way_ == PortWay::kNewTcpIpPort) EnableNext(filled == 4 && FIRST_IPADDRESS(address) != 0);
}

void CSelectNetPrinter1Dlg::BrowseForPrinter() {
    HWND owner = Wizard().WizardWindow() != nullptr ? Wizard().WizardWindow() : Window();
    ComScope com;
    LPITEMIDLIST root = nullptr;
    // If the network folder cannot be found, the root stays null and the browser starts from the
    // shell's default root.
    if (FAILED(SHGetSpecialFolderLocation(owner, CSIDL_NETWORK, &root))) root = nullptr;
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pidlRoot = root;
    info.pszDisplayName = displayName;
    info.ulFlags = BIF_BROWSEFORPRINTER;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    std::string path;
    if (chosen != nullptr) {
        path = ChosenPrinterPath(chosen);
        // Both the chosen item list and the root are shell allocations, freed with CoTaskMemFree.
        CoTaskMemFree(chosen);
    }
    if (root != nullptr) CoTaskMemFree(root);
    // A cancelled dialog or a choice that is not a UNC name leaves the field and the state of Next
    // unchanged.
    if (path.empty()) return;
    SetDlgItemTextA(Window(), IDC_PORTSEL_UNC_NAME, path.c_str());
    EnableNext(true);
}

void CSelectNetPrinter1Dlg::RunSetIpCommand() {
    const CMD_INFO command = FixedControlCommand(kSetIpKey);
    // When no command is configured for the Set IP key, the click is only logged.
    if (command.Empty()) {
        LogWrite("[%s] %s has no command", SectionName().c_str(), kSetIpKey);
        return;
    }
    Wizard().PostCommand(command);
}

bool CSelectNetPrinter1Dlg::SelectedPrinter(FOUND_PRINTER& printer) {
    const setup::controls::ROW_RECORD* record = selectedRow_ >= 0 ? list_.GetRow(selectedRow_) : nullptr;
    const CMyNetPrinter* network = Context().network;
    if (record == nullptr || record->value == kNoPrinter || network == nullptr) return false;
    // Undoes the plus one stored in the row. The index is checked against the current found list
    // before it is used.
    const std::size_t index = record->value - 1;
    if (index >= network->FoundList().size()) return false;
    printer = network->FoundList()[index];
    return true;
}

// --- Next ---

bool CSelectNetPrinter1Dlg::PressNext() {
    // Next does nothing unless the page has a window and is entered.
    if (Window() == nullptr || !IsEntered()) return false;
    CMyNetPrinter* network = Context().network;
    if (network == nullptr) {
        LogWrite("[%s] No network object: no port can be made", SectionName().c_str());
        return false;
    }
    WaitCursor wait;
    CGlobal& global = Global();
    std::string port;
    bool localPort = false;
    switch (way_) {
    case PortWay::kSharedPrinter: {
        const std::string unc = ControlText(IDC_PORTSEL_UNC_NAME);
        if (unc.empty()) return false;
        // The shared printer is used only when both connecting and checking succeed. Network ports
        // are deleted only after that.
        if (network->ConnectSharedPrinter(unc) && network->CheckSharedPrinter(unc)) {
            port = unc;
            network->DeleteNetworkPorts();
        }
        break;
    }
    case PortWay::kNewTcpIpPort: {
        const std::string portName = ControlText(IDC_PORTSEL_PORT_NAME);
        // The port name comes from the port name field, and the address from ipText_ as last
        // formatted by OnAddressChanged.
        if (network->SetTcpIp(ipText_, portName, false)) {
            port = portName;
            global.SetIp(ipText_);
        }
        break;
    }
    case PortWay::kFoundPrinter: {
        if (selectedRow_ < 0) return false;
        FOUND_PRINTER printer;
        // No printer of the model: the configuration's way on without a network port.
        if (selectedRowEmpty_ || !SelectedPrinter(printer)) return FinishAlternative();
        if (printer.isNetwork) {
            const std::string portName = std::string("IP_") + printer.address;
            if (network->CreateTcpIpPort(portName, printer.address, printer.mac)) {
                port = portName;
                global.SetIp(printer.address);
            }
        } else {
            // A local printer's address column holds its port, which is used as it stands.
            port = printer.address;
            network->DeleteNetworkPorts();
            localPort = true;
        }
        break;
    }
    }
    // A failure was reported where it happened; the user may choose again.
    if (port.empty()) return false;
    // Only a port that was actually made reaches the run and the printer records.
    setup::network_pages::ChoosePort(Context(), port);
    // A local port finishes by the alternative path, the same as the "not found" row; every other
    // port finishes normally.
    return localPort ? FinishAlternative() : FinishNormal();
}

// --- messages ---

INT_PTR CSelectNetPrinter1Dlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The search's finish message carries whether a printer was found in wParam.
    if (message == setup::messages::kSearchFinished) {
        handled = true;
        OnSearchFinished(wParam != 0);
        return TRUE;
    }
    switch (message) {
    case WM_NOTIFY:
        // List notifications go to the list control, which calls OnListSelection when the
        // selection changes.
        if (list_.OnPageNotify(Window(), lParam, [this](const NMLISTVIEW&) { OnListSelection(); })) {
            handled = true;
            return TRUE;
        }
        break;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // Edit changes leave handled false, so the base class also sees them.
        if (code == EN_CHANGE) {
            if (id == IDC_PORTSEL_UNC_NAME) OnUncChanged();
            if (id == IDC_PORTSEL_IP_ADDRESS) OnAddressChanged();
            break;
        }
        if (code != BN_CLICKED) break;
        handled = true;
        switch (id) {
        case IDC_PORTSEL_RADIO_TCPIP:
            SetWay(PortWay::kFoundPrinter);
            // On a switch of way, Next follows that way's own input: a selected row, a UNC name,
            // or a port name.
            EnableNext(selectedRow_ >= 0);
            return TRUE;
        case IDC_PORTSEL_RADIO_UNC:
            SetWay(PortWay::kSharedPrinter);
            EnableNext(!ControlText(IDC_PORTSEL_UNC_NAME).empty());
            return TRUE;
        case IDC_PORTSEL_RADIO_ADDPORT:
            SetWay(PortWay::kNewTcpIpPort);
            EnableNext(!ControlText(IDC_PORTSEL_PORT_NAME).empty());
            return TRUE;
        case IDC_PORTSEL_NEXT: PressNext(); return TRUE;
        case IDC_PORTSEL_UNC_BROWSE: BrowseForPrinter(); return TRUE;
        case IDC_PORTSEL_UPDATE: StartSearch(); return TRUE;
        case IDC_PORTSEL_SET_IP: RunSetIpCommand(); return TRUE;
        // Any other button click is passed on to the base class.
        default: handled = false; break;
        }
        break;
    }
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

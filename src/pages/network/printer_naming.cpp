/*
 * Runs the printer naming page, which lets the user edit the printer records before they are
 * written back. Configure reads the tooltip and warning texts and attaches the list control. Each
 * Enter refills the list from the printer records and sets up the server check box. Next reads
 * every row back into records_ and writes each record to the printer records. It also marks shared
 * items in their installation records. Row i of the list and records_[i] always describe the same
 * printer, since FillList adds them together and PressNext reads them by the same index.
 */
#include "pages/network/printer_naming.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "environment/wait_cursor.h"
#include "items/item.h"
#include "pages/items/page_message_box.h"
#include "pages/network/printer_naming_ids.h"
#include "printers/my_printer.h"
#include "profile/registry.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <algorithm>

namespace {

using setup::controls::NameField;
using setup::controls::SET_PRINTER_ROW;

constexpr const char* kListKey = "FIXED_CTL_LIST";
constexpr const char* kServerKey = "FIXED_INSTALL_SERVER";

}  // namespace

CPrinterNamingDlg::CPrinterNamingDlg(PageContext& context) : CMyDialog(IDD_PRINTER_NAMING, context) {}

CPrinterNamingDlg::~CPrinterNamingDlg() = default;

// Only the family part of the OS code is used; the name limit and the server box depend on it.
unsigned long CPrinterNamingDlg::OsFamily() const {
    unsigned long code = 0, family = 0;
    setup::GetOsCode(&code, &family);
    return family;
}

void CPrinterNamingDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_PRINTER_NAMING_LIST, kListKey);
    ApplyFixedControl(IDC_PRINTER_NAMING_SERVER, kServerKey);
    const CProfileSet& configure = Global().ConfigureSet();
    // Each value is cleared before it is read, so a key missing after a language change does not
    // keep the old text.
    auto read = [&](const char* key, std::string& value) {
        value.clear();
        setup::wizard::GetPageOrBaseString(configure, Description(), key, value);
    };
    read("STR_TOOLTIP_INSTALL_SERVER", serverTooltip_);
    read("STR_WARNING_SAME_PRINTER", warnSamePrinter_);
    read("STR_WARNING_PRINTER_NAME", warnPrinterName_);
    read("STR_WARNING_SHARE_NAME", warnShareName_);
    // The list's section is kept for ReadColumnCaptions, which runs on every Enter.
    listSection_ = setup::wizard::ReadFixedControl(configure, Description(), kListKey).section;

    HWND list = GetDlgItem(Window(), IDC_PRINTER_NAMING_LIST);
    if (!list) {
        LogWrite("[%s] The printer list control is missing", SectionName().c_str());
        return;
    }
    if (list_.Window() != list && !list_.Attach(list)) {
        LogWrite("[%s] The printer list cannot be set up", SectionName().c_str());
        return;
    }
    // A refused character in a name cell shows the warning for that field: one text for printer
    // names, another for share names.
    list_.OnRefusedCharacter([this](NameField field) {
        Warn(field == NameField::Printer ? warnPrinterName_ : warnShareName_);
    });
}

// The list's own section first, then the section it is based on.
void CPrinterNamingDlg::ReadColumnCaptions(std::array<std::string, setup::controls::kSetPrinterColumns>& captions) {
    const CProfileSet& configure = Global().ConfigureSet();
    std::string base;
    // BASE_ON names the section to fall back on; blanks and tabs around it are trimmed.
    if (!listSection_.empty()) configure.GetString(listSection_.c_str(), "BASE_ON", base);
    base = setup::controls::TrimBlanksAndTabs(base);
    for (std::size_t column = 0; column < captions.size(); ++column) {
        const std::string key = "COLUMN_NAME_" + std::to_string(column);
        captions[column].clear();
        if (listSection_.empty()) continue;
        // The base section is read only for captions the list's own section lacks.
        if (!configure.GetString(listSection_.c_str(), key.c_str(), captions[column]) && !base.empty())
            configure.GetString(base.c_str(), key.c_str(), captions[column]);
    }
}

std::vector<std::string> CPrinterNamingDlg::Ports() {
    std::vector<std::string> ports;
    if (!Context().printers) return ports;
    std::string names;
    int count = 0;
    if (!Context().Printers().MyGetPortList(&names, &count)) {
        LogWrite("[%s] No port list", SectionName().c_str());
        return ports;
    }
    // The port list is a run of names, each ended by a NUL. Empty pieces are skipped, so
    // "LPT1:\0COM1:\0\0" gives LPT1: and COM1:.
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find('\0', at);
        const std::size_t stop = end == std::string::npos ? names.size() : end;
        if (stop > at) ports.push_back(names.substr(at, stop - at));
        // Steps past the NUL. When no NUL is left, stop equals the size and the loop ends.
        at = stop + 1;
    }
    return ports;
}

void CPrinterNamingDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    FillList();
    SetUpServerBox();
}

void CPrinterNamingDlg::FillList() {
    // records_ is emptied first so that its indexes match the rows added below.
    records_.clear();
    if (!list_.Window()) return;
    list_.Reset();
    std::array<std::string, setup::controls::kSetPrinterColumns> captions;
    ReadColumnCaptions(captions);
    list_.SetColumnCaptions(captions);
    list_.SetNameLimit(setup::controls::PrinterNameLimit(OsFamily()));
    list_.SetPorts(Ports());
    list_.SetRightToLeft(Global().RightAlign());
    // The tooltip is destroyed and made again on each fill, and only when there is a tooltip text.
    serverTip_.Destroy();
    if (!serverTooltip_.empty())
        serverTip_.Attach(Window(), GetDlgItem(Window(), IDC_PRINTER_NAMING_SERVER), serverTooltip_);

    if (!Context().printers) return;
    // Reading stops at the first record that cannot be read or has no printer name, and after at
    // most kMaxPrinters records.
    for (int index = 0; index < kMaxPrinters; ++index) {
        PRINTER_DATA record;
        if (!Context().Printers().GetPrinterData(index, &record) || record.printerName.empty()) break;
        SET_PRINTER_ROW row;
        row.printerName = record.printerName;
        row.portName = record.portName;
        row.isDefault = record.isDefault != 0;
        row.isShared = record.isShared != 0;
        row.shareName = record.shareName;
        if (!list_.AddRow(row)) LogWrite("[%s] Printer row not added : %s", SectionName().c_str(), record.printerName.c_str());
        // The record is kept even when its row could not be added.
        records_.push_back(std::move(record));
    }
}

// Serving printers to others needs an NT system and a share name to offer.
void CPrinterNamingDlg::SetUpServerBox() {
    HWND server = GetDlgItem(Window(), IDC_PRINTER_NAMING_SERVER);
    if (!server) return;
    // The server box starts unchecked on every entering.
    CheckDlgButton(Window(), IDC_PRINTER_NAMING_SERVER, BST_UNCHECKED);
    const bool shareNamed = std::any_of(records_.begin(), records_.end(),
                                        [](const PRINTER_DATA& record) { return !record.shareName.empty(); });
    // The server box is enabled only outside the 9x family and only when some record has a share
    // name.
    EnableWindow(server, OsFamily() != setup::controls::kOsFamily9x && shareNamed);
}

void CPrinterNamingDlg::ServerClicked() {
    // Checking the box shares every row; unchecking it unshares them.
    list_.ShareAll(IsDlgButtonChecked(Window(), IDC_PRINTER_NAMING_SERVER) == BST_CHECKED);
}

void CPrinterNamingDlg::Warn(const std::string& text) {
    setup::items::AskPageMessage(Global(), Window(), text, MB_OK | MB_ICONWARNING);
}

// The item's installation record tells the post-install sequence the printer is shared.
void CPrinterNamingDlg::MarkShared(const PRINTER_DATA& record) {
    // Nothing is written without the item list or with a record whose item index is not valid.
    if (!Context().items || !Context().Items().IsValidIndex(record.itemIndex)) return;
    CItem& items = Context().Items();
    const std::string key = items.StagingKey(items.GetItem(record.itemIndex));
    // A failed registry write is logged, and the remaining records are still processed.
    if (CRegistry::SetValue(key.c_str(), "Share", 1ul, HKEY_LOCAL_MACHINE) != 0)
        LogWrite("[%s] Share mark not written : %s", SectionName().c_str(), key.c_str());
}

bool CPrinterNamingDlg::PressNext() {
    if (!Window() || !IsEntered()) return false;
    WaitCursor cursor;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        PRINTER_DATA& record = records_[i];
        SET_PRINTER_ROW row;
        // A refused row shows the same-printer warning and keeps the page open. Records before
        // that row have already been written back.
        if (!list_.ReadRow(static_cast<int>(i), record.printerName, row)) {
            LogWrite("[%s] Printer name refused : %s", SectionName().c_str(),
                     list_.Cells(static_cast<int>(i)).printerName.c_str());
            Warn(warnSamePrinter_);
            return false;
        }
        // A row marked shared but with no share name takes the record's share name, or is unshared
        // when the record has none either.
        if (row.isShared && row.shareName.empty()) {
            if (!record.shareName.empty())
                row.shareName = record.shareName;
            else
                row.isShared = false;
        }
        record.isDefault = row.isDefault ? 1 : 0;
        record.isShared = row.isShared ? 1 : 0;
        // An empty cell keeps the record's earlier value.
        if (!row.printerName.empty()) record.printerName = row.printerName;
        if (!row.portName.empty()) {
            // The port is marked to be set only when it really changes. A change of letter case
            // alone, such as lpt1: to LPT1:, does not count.
            if (!setup::text::EqualsNoCase(row.portName, record.portName)) record.setPort = 1;
            record.portName = row.portName;
        }
        if (!row.shareName.empty()) {
            record.shareName = row.shareName;
            // The installation record is marked only for a shared printer that has a share name.
            if (record.isShared) MarkShared(record);
        }
        if (Context().printers) Context().Printers().SetPrinterData(&record);
    }
    // The normal finish runs only after every row has been written back.
    return FinishNormal();
}

INT_PTR CPrinterNamingDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_PRINTER_NAMING_NEXT) {
            handled = true;
            PressNext();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_PRINTER_NAMING_SERVER) {
            handled = true;
            ServerClicked();
            return TRUE;
        }
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

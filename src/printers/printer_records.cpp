/*
 * Keeps the printer object's fixed array of records, printers_, with kMaxPrinters slots of which
 * the first count_ are in use, and each added record remembers its own slot in listIndex.
 * AddPrinterData appends a record, GetPrinterData and SetPrinterData copy a record out of or back
 * into its slot, and RecordOfItem finds a record by its item index. The other methods walk the
 * records through Records() to set flags, rename a record or collect names for the pages and the
 * post-install steps. Printer names are matched without regard to case.
 */
#include "common/ansi_text.h"
#include "common/log.h"
#include "printers/my_printer.h"
#include "printers/port_list.h"

namespace {

// Printer names match without regard to case, so "Office" and "OFFICE" are the same printer.
bool SameName(const std::string& a, const char* b) { return setup::text::EqualsNoCase(a, b); }

}  // namespace

// Clears every slot of the array, not only the count_ slots in use, and then empties the list; it
// always reports success.
bool CMyPrinter::ClearPrinterData() {
    for (PRINTER_DATA& record : printers_) setup::ClearPrinterRecord(&record);
    count_ = 0;
    return true;
}

bool CMyPrinter::InitPrinterData(PRINTER_DATA* record) { return setup::ClearPrinterRecord(record); }

bool CMyPrinter::AddPrinterData(const PRINTER_DATA* record) {
    // When the list is full (count_ at kMaxPrinters) the record is refused and nothing changes.
    if (record == nullptr || count_ >= kMaxPrinters) return false;
    printers_[count_] = *record;
    // The slot is stamped into the copy, so SetPrinterData and SetItemInstalled later write back
    // into this same slot whatever the caller's record held.
    printers_[count_].listIndex = count_;
    ++count_;
    return true;
}

bool CMyPrinter::GetPrinterData(int index, PRINTER_DATA* out) const {
    if (out == nullptr) return false;
    // The index is checked against the array size, not against count_, so an unused slot comes
    // back as it stands; an index outside the array clears the caller's record and fails.
    if (index < 0 || index >= kMaxPrinters) {
        setup::ClearPrinterRecord(out);
        return false;
    }
    *out = printers_[index];
    return true;
}

// A record whose listIndex names no slot is refused: copying it would write outside the list.
bool CMyPrinter::SetPrinterData(const PRINTER_DATA* record) {
    if (record == nullptr || record->listIndex < 0 || record->listIndex >= kMaxPrinters) return false;
    printers_[record->listIndex] = *record;
    return true;
}

bool CMyPrinter::SetInstalled(const char* printerName) {
    if (printerName == nullptr) return false;
    // Only the first record with that name is marked; a later record with the same name keeps its
    // flag.
    for (PRINTER_DATA& record : Records()) {
        if (SameName(record.printerName, printerName)) {
            record.isInstalled = 1;
            return true;
        }
    }
    return false;
}

bool CMyPrinter::SetItemInstalled(int itemIndex, const char* printerName) {
    // The item index is tried first, and the write goes through the record's listIndex because
    // RecordOfItem hands out a read-only pointer; item -1 or an unmatched item falls back to the
    // name.
    if (const PRINTER_DATA* record = RecordOfItem(itemIndex)) {
        printers_[record->listIndex].isInstalled = 1;
        return true;
    }
    return SetInstalled(printerName);
}

bool CMyPrinter::SetAllPrinterPort(const char* port, bool setPort) {
    // A null or empty port is refused before any record changes.
    if (port == nullptr || *port == '\0') return false;
    for (PRINTER_DATA& record : Records()) {
        record.portName = port;
        record.setPort = setPort ? 1 : 0;
    }
    LogWrite("Set all printer port as %s , %d", port, setPort ? 1 : 0);
    return true;
}

int CMyPrinter::ClearSetPortFlags() {
    for (PRINTER_DATA& record : Records()) record.setPort = 0;
    // Returns count_, the number of records in use, whether or not their flag was set.
    return count_;
}

const PRINTER_DATA* CMyPrinter::RecordOfItem(int itemIndex) const {
    // -1 means no item, so it never matches, not even a record whose itemIndex is -1.
    if (itemIndex == -1) return nullptr;
    for (const PRINTER_DATA& record : Records())
        if (record.itemIndex == itemIndex) return &record;
    return nullptr;
}

bool CMyPrinter::GetPrinterPort(int itemIndex, std::string* port) const {
    if (port == nullptr) return false;
    const PRINTER_DATA* record = RecordOfItem(itemIndex);
    if (record == nullptr) return false;
    *port = record->portName;
    return true;
}

std::string CMyPrinter::GetDefaultPrinterName() const {
    for (const PRINTER_DATA& record : Records())
        if (record.isDefault) return record.printerName;
    return {};
}

// A queue is made under its driver's name and renamed to the record's printer name after the
// installation, so the printer name is the queue's name once one is given.
static const std::string& QueueNameOf(const PRINTER_DATA& record) {
    // For example, a record with driverName "X Driver" and no printerName gives "X Driver".
    return record.printerName.empty() ? record.driverName : record.printerName;
}

std::string CMyPrinter::GetDefaultQueueName() const {
    for (const PRINTER_DATA& record : Records())
        if (record.isDefault) return QueueNameOf(record);
    // With no default record the first slot's queue name is used, even when count_ is 0.
    return QueueNameOf(printers_[0]);
}

int CMyPrinter::GetInstalledPrinterNames(std::string* names) const {
    if (names == nullptr) return -1;
    names->clear();
    int count = 0;
    for (const PRINTER_DATA& record : Records()) {
        // Records without a driver or not installed are skipped; a name that AppendToNameList
        // refuses makes the whole call return -1.
        if (record.driverName.empty() || !record.isInstalled) continue;
        if (!setup::AppendToNameList(*names, record.printerName, kPrinterTextLimit)) return -1;
        ++count;
    }
    return count;
}

bool CMyPrinter::UpdatePrinterName(const char* oldName, const char* newName) {
    if (oldName == nullptr || newName == nullptr) return false;
    for (PRINTER_DATA& record : Records()) {
        // Records with an empty printer name are skipped; only the first match is renamed.
        if (!record.printerName.empty() && SameName(record.printerName, oldName)) {
            record.printerName = newName;
            return true;
        }
    }
    return false;
}

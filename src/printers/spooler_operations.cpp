// The spooler calls of the printer object: default printer, port, share and name of a queue,
// and the small queries of the naming and port pages.
#include "common/ansi_text.h"
#include "common/log.h"
#include "common/system_library.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "printers/my_printer.h"
#include "printers/port_list.h"
#include "printers/spooler_listing.h"
#include "profile/registry.h"

#include <windows.h>

#include <winspool.h>

#include <vector>

namespace {

using setup::UniqueModule;
using setup::UniquePrinter;

// The family codes that RunningOs gives: 10 for 9x, 15 for NT 3/4 and 17 for 2000 and later.
constexpr unsigned long kFamily9x = 10;
constexpr unsigned long kFamilyNt4 = 15;
constexpr unsigned long kFamilyNt5 = 17;
// A default printer name that does not fit makes GetDefaultPrinterA fail, and MyGetDefaultPrinter
// then falls back to the listing.
constexpr DWORD kNameSize = 260;

// The default-printer methods give a Win32 error code (0: done).

// Windows 95/98/Me: the default printer is a queue attribute.
DWORD SetDefaultByAttribute(const char* name) {
    UniquePrinter printer;
    if (!OpenPrinterA(const_cast<char*>(name), printer.put(), nullptr)) {
        const DWORD error = GetLastError();
        LogWriteError(error, "OpenPrinter (%s)", name);
        return error;
    }
    DWORD needed = 0;
    // The size query is expected to fail; only the needed size matters, and a needed of 0 is
    // treated as a failure below. The buffer is never empty, so data() is always valid.
    GetPrinterA(printer.get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : sizeof(PRINTER_INFO_2A), 0);
    if (needed == 0 || !GetPrinterA(printer.get(), 2, buffer.data(), needed, &needed)) {
        const DWORD error = GetLastError();
        LogWriteError(error, "GetPrinter (%s)", name);
        return error;
    }
    auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    // Only the default bit changes; every other setting is written back as it was read.
    info->Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    if (!SetPrinterA(printer.get(), 2, buffer.data(), 0)) {
        const DWORD error = GetLastError();
        LogWriteError(error, "SetPrinter (%s)", name);
        return error;
    }
    return ERROR_SUCCESS;
}

// Windows NT 3/4: the "Device" entry of win.ini, "name,driver,port" from the Devices list.
DWORD SetDefaultByProfile(const char* name) {
    char value[kPrinterTextLimit] = {};
    // The Devices value holds "driver,port", so a value "winspool,LPT1:" for "Laser" makes the
    // Device entry "Laser,winspool,LPT1:".
    if (setup::Failed(CRegistry::GetValue("Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices", name, value,
                                          HKEY_CURRENT_USER, sizeof(value))) ||
        value[0] == '\0')
        return ERROR_INVALID_PRINTER_NAME;  // the system does not list a printer of that name
    std::string device = std::string(name) + "," + value;
    if (WriteProfileStringA("Windows", "Device", device.c_str())) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    // A failed write that sets no error code still reports ERROR_WRITE_FAULT, so the caller never
    // takes a failure for success.
    return setup::Failed(error) ? error : ERROR_WRITE_FAULT;
}

// Windows 2000 and later; older systems lack the export and use the profile entry. When both
// fail, the function's own refusal is the one to report.
DWORD SetDefaultByFunction(const char* name) {
    DWORD refused = ERROR_SUCCESS;
    // SetDefaultPrinterA is looked up at run time; UniqueModule frees the library when the
    // function returns.
    UniqueModule spooler(setup::LoadSystemLibrary("WINSPOOL.DRV"));
    if (spooler) {
        using SetDefault = BOOL(WINAPI*)(LPCSTR);
        auto set = reinterpret_cast<SetDefault>(
            reinterpret_cast<void (*)()>(GetProcAddress(spooler.get(), "SetDefaultPrinterA")));
        if (set) {
            if (set(name)) return ERROR_SUCCESS;
            refused = GetLastError();
        }
    }
    const DWORD error = SetDefaultByProfile(name);
    // The profile entry is tried even after the function refused. Traced: a refusal of 5 with a
    // profile error of 1801 gives 5; a missing export (refused stays 0) with 1801 gives 1801; a
    // profile success gives 0.
    return setup::Succeeded(error) || setup::Succeeded(refused) ? error : refused;
}

DWORD SetDefaultForFamily(unsigned long family, const char* name) {
    switch (family) {
    case kFamily9x: return SetDefaultByAttribute(name);
    case kFamilyNt4: return SetDefaultByProfile(name);
    case kFamilyNt5: return SetDefaultByFunction(name);
    // This also covers family 0, returned when the version cannot be read.
    default: return ERROR_NOT_SUPPORTED;
    }
}

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

enum class QueueChange { kPort, kShare, kName };

// Opens the queue with full access, reads its level-2 settings, changes one and writes them
// back. Failures are logged with the queue's name.
bool ChangeQueue(const char* printer, QueueChange change, const char* value) {
    // The queue is opened with full access so that SetPrinter may write its settings.
    PRINTER_DEFAULTSA defaults{const_cast<char*>("RAW"), nullptr, PRINTER_ALL_ACCESS};
    UniquePrinter handle;
    if (!OpenPrinterA(const_cast<char*>(printer), handle.put(), &defaults)) {
        LogWriteError(GetLastError(), "%s", printer);
        return false;
    }
    DWORD needed = 0;
    GetPrinterA(handle.get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : sizeof(PRINTER_INFO_2A), 0);
    if (needed == 0 || !GetPrinterA(handle.get(), 2, buffer.data(), needed, &needed)) {
        LogWriteError(GetLastError(), "%s", printer);
        return false;
    }
    auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    // The info structure points at the caller's string only until SetPrinterA has returned.
    char* text = const_cast<char*>(value);
    switch (change) {
    case QueueChange::kPort:
        info->pPortName = text;
        info->pSecurityDescriptor = nullptr;
        break;
    case QueueChange::kShare:
        info->pShareName = text;
        // Sharing sets both the share name and the shared attribute.
        info->Attributes |= PRINTER_ATTRIBUTE_SHARED;
        break;
    case QueueChange::kName:
        info->pPrinterName = text;
        break;
    }
    if (!SetPrinterA(handle.get(), 2, buffer.data(), 0)) {
        LogWriteError(GetLastError(), "%s", printer);
        return false;
    }
    return true;
}

}  // namespace

// Some spoolers (Wine's) list a queue renamed in this run under its new name but open it only
// by its old one: the default then goes through the old name, which names the same queue.
bool CMyPrinter::MySetDefaultPrinter(const char* name) {
    if (Empty(name)) return false;
    // The family is read from the environment on every call.
    const unsigned long family = environment_.RunningOs().family;
    const DWORD error = SetDefaultForFamily(family, name);
    // The old name is tried only when the first attempt failed and this run renamed a queue to
    // this name.
    const std::string* oldName = setup::Failed(error) ? OldNameInThisRun(name) : nullptr;
    // For example, if this run renamed "HP Driver" to "Office" and setting "Office" fails, the
    // default is set again through "HP Driver".
    const bool byOldName = oldName != nullptr && setup::Succeeded(SetDefaultForFamily(family, oldName->c_str()));
    if (setup::Succeeded(error) || byOldName) {
        // The broadcast is sent only on success, and SendNotifyMessage does not wait for the
        // windows to answer.
        SendNotifyMessageA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Windows"));
        if (byOldName)
            LogWrite("Set Default Printer (%s) Success, through its name before this run renamed it (%s)", name,
                     oldName->c_str());
        else
            LogWrite("Set Default Printer (%s) Success", name);
        return true;
    }
    // The error logged is the first attempt's, not the old-name retry's.
    LogWriteError(error, "Set Default Printer (%s) fail: the system refused it", name);
    return false;
}

bool CMyPrinter::MySetPrinterPort(const char* printer, const char* port) {
    if (Empty(printer) || Empty(port)) return false;
    if (!ChangeQueue(printer, QueueChange::kPort, port)) return false;
    LogWrite("Set %s Printer port as %s successfully!", printer, port);
    return true;
}

bool CMyPrinter::MySharePrinter(const char* printer, const char* shareName) {
    if (Empty(printer) || Empty(shareName)) return false;
    if (!ChangeQueue(printer, QueueChange::kShare, shareName)) return false;
    LogWrite("Share %s Printer with %s share name successfully!", printer, shareName);
    return true;
}

bool CMyPrinter::MySetPrinterName(const char* oldName, const char* newName) {
    if (Empty(oldName) || Empty(newName)) return false;
    // A new name equal to the old one, ignoring case, counts as done without a spooler call and is
    // not recorded.
    if (setup::text::EqualsNoCase(oldName, newName)) return true;
    if (!ChangeQueue(oldName, QueueChange::kName, newName)) return false;
    LogWrite("Set %s Printer name as %s successfully!", oldName, newName);
    // Stored as a (new, old) pair for OldNameInThisRun.
    renamedThisRun_.emplace_back(newName, oldName);
    return true;
}

const std::string* CMyPrinter::OldNameInThisRun(const char* newName) const {
    // The newest pair is searched first and only one step back: after renames A to B and then B to
    // C, C maps to B, not A.
    for (auto it = renamedThisRun_.rbegin(); it != renamedThisRun_.rend(); ++it)
        if (setup::text::EqualsNoCase(it->first, newName)) return &it->second;
    return nullptr;
}

bool CMyPrinter::MyGetDefaultPrinter(std::string* name) const {
    std::string found;
    UniqueModule spooler(setup::LoadSystemLibrary("WINSPOOL.DRV"));
    if (spooler) {
        using GetDefault = BOOL(WINAPI*)(LPSTR, LPDWORD);
        auto get = reinterpret_cast<GetDefault>(
            reinterpret_cast<void (*)()>(GetProcAddress(spooler.get(), "GetDefaultPrinterA")));
        char buffer[kNameSize] = {};
        DWORD size = kNameSize;
        // If the export is missing or the call fails, found stays empty and the level-2 listing is
        // searched for the first queue with the default attribute.
        if (get && get(buffer, &size)) found = buffer;
    }
    if (found.empty()) {
        setup::LocalPrinters printers;
        // An empty or failed listing means no default is found.
        if (setup::ListLocalPrinters(printers) != setup::SpoolerListing::kOk) return false;
        for (const PRINTER_INFO_2A& printer : printers) {
            if ((printer.Attributes & PRINTER_ATTRIBUTE_DEFAULT) && printer.pPrinterName) {
                found = printer.pPrinterName;
                break;
            }
        }
    }
    if (found.empty()) return false;
    if (name) *name = found;
    return true;
}

int CMyPrinter::MyGetPrinterInPC(std::string* names) const {
    if (names == nullptr) return -1;
    names->clear();
    setup::LocalPrinters printers;
    setup::SpoolerListing listing = setup::ListLocalPrinters(printers);
    // An empty spooler list gives 0 names and a failed one gives -1; queues without a name are
    // skipped.
    if (listing == setup::SpoolerListing::kNothing) return 0;
    if (listing != setup::SpoolerListing::kOk) return -1;
    int count = 0;
    for (const PRINTER_INFO_2A& printer : printers) {
        if (Empty(printer.pPrinterName)) continue;
        // One name that AppendToNameList refuses makes the whole call -1.
        if (!setup::AppendToNameList(*names, printer.pPrinterName, kPrinterTextLimit)) return -1;
        ++count;
    }
    return count;
}

bool CMyPrinter::MyGetPortList(std::string* names, int* count) const {
    if (names == nullptr || count == nullptr) return false;
    names->clear();
    setup::LocalPorts ports;
    setup::SpoolerListing listing = setup::ListLocalPorts(ports);
    if (listing == setup::SpoolerListing::kNothing || listing == setup::SpoolerListing::kNoMemory) return false;
    if (listing != setup::SpoolerListing::kOk) return true;
    int listed = 0;
    for (const PORT_INFO_1A& port : ports) {
        // Unnamed ports and ports whose names IsSerialPortName accepts are left out; when the list
        // is full, the ports already added are kept and the first one left out is logged.
        if (Empty(port.pName) || setup::IsSerialPortName(port.pName)) continue;
        if (!setup::AppendToNameList(*names, port.pName, kPrinterTextLimit)) {
            LogWrite("Port list full: %s and later ports left out", port.pName);
            break;
        }
        ++listed;
    }
    *count = listed;
    return true;
}

bool CMyPrinter::IsPrinterNameUsed(const char* newName, const char* oldName) const {
    if (newName == nullptr || oldName == nullptr) return false;
    // A name clashes when it equals newName but not oldName, ignoring case; keeping a queue's own
    // name, or changing only its case, is never a clash.
    auto usedBy = [&](const char* name) {
        return name != nullptr && !setup::text::EqualsNoCase(name, oldName) && setup::text::EqualsNoCase(name, newName);
    };
    // The driver names of installed records are checked first, because a queue keeps its driver's
    // name until it is renamed after the installation.
    for (const PRINTER_DATA& record : Records())
        if (record.isInstalled && usedBy(record.driverName.c_str())) return true;
    setup::LocalPrinters printers;
    // An empty or failed listing counts as no clash.
    if (setup::ListLocalPrinters(printers) != setup::SpoolerListing::kOk) return false;
    for (const PRINTER_INFO_2A& printer : printers)
        if (usedBy(printer.pPrinterName)) return true;
    return false;
}

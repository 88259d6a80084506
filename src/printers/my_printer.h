#pragma once
// The printers of the configuration and the spooler work done for them. One object, owned by
// the application for the whole run; every operation runs on the wizard's (main) thread.
//
// The item side fills the records (ClearPrinterData, then AddPrinterData per printer-driver
// item); the install pages mark what was installed (SetInstalled); the network pages change
// ports; the post-install sequence applies default printer, shares, ports and names through
// the spooler. Printer names in the spooler operations are queue names.
//
// Name lists (MyGetPrinterInPC, MyGetPortList, GetInstalledPrinterNames) come as one text:
// each name followed by a NUL, at most kPrinterTextLimit bytes in all.
#include "printers/driver_package_calls.h"
#include "printers/printer_data.h"
#include "printers/printer_environment.h"

// The spooler header maps GetPrinterData/SetPrinterData to their A/W forms; every user sees it
// first, so the members below carry the same (mapped) names in every translation unit.
#include <winspool.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CAPIFunction;
class CGlobal;

class CMyPrinter {
public:
    // For the run: answers from the run's environment, SetupAPI through a system function
    // table of its own.
    explicit CMyPrinter(CGlobal& global);
    // For tests: both must outlive the object.
    CMyPrinter(PrinterEnvironment& environment, DriverPackageCalls& calls);
    virtual ~CMyPrinter();
    CMyPrinter(const CMyPrinter&) = delete;
    CMyPrinter& operator=(const CMyPrinter&) = delete;

    // --- the records ---
    bool ClearPrinterData();                              // true; count becomes 0
    static bool InitPrinterData(PRINTER_DATA* record);    // a cleared record; false for null
    bool AddPrinterData(const PRINTER_DATA* record);      // false (nothing changes) when full or null
    bool GetPrinterData(int index, PRINTER_DATA* out) const;  // slot 0..9, used or not
    bool SetPrinterData(const PRINTER_DATA* record);      // back into the slot of its listIndex
    bool SetInstalled(const char* printerName);           // first record with that printerName
    // The record of the item, found by its item index: the naming page may have renamed it.
    // Without one, by the item's printer name.
    bool SetItemInstalled(int itemIndex, const char* printerName);
    bool SetAllPrinterPort(const char* port, bool setPort);
    int ClearSetPortFlags();                              // number of records
    bool GetPrinterPort(int itemIndex, std::string* port) const;
    std::string GetDefaultPrinterName() const;  // printerName of the first default record
    // The queue name of the first default record, else of record 0: its printerName, or its
    // driverName when it has none.
    std::string GetDefaultQueueName() const;
    // printerName of every installed record with a driver, in list order; their number, or
    // -1 as soon as the next name would not fit.
    int GetInstalledPrinterNames(std::string* names) const;
    int GetCount() const { return count_; }
    // The system's default printer when the run started; empty if there was none.
    const std::string& DefaultAtStart() const { return defaultAtStart_; }

    // --- spooler operations ---
    bool MySetDefaultPrinter(const char* name);
    bool MySetPrinterPort(const char* printer, const char* port);
    bool MySharePrinter(const char* printer, const char* shareName);
    bool MySetPrinterName(const char* oldName, const char* newName);  // equal ignoring case: true
    bool MyGetDefaultPrinter(std::string* name) const;
    int MyGetPrinterInPC(std::string* names) const;  // local queues; count or -1
    // Local ports except serial ones; count untouched when nothing could be listed. Ports
    // beyond the list's size are left out (logged).
    bool MyGetPortList(std::string* names, int* count) const;
    bool IsPrinterNameUsed(const char* newName, const char* oldName) const;
    bool UpdatePrinterName(const char* oldName, const char* newName);

    // --- whole-list steps of the post-install sequence ---
    // The last record that is default and installed: by printer name, its final queue name
    // becomes the default; otherwise its driver-named queue, and its driver package is made
    // known to the system. False when no record qualifies.
    bool ApplyDefaultPrinter(bool byPrinterName);
    bool ApplyPrinterShares();
    bool ApplyPrinterPorts();
    bool ApplyPrinterNames();
    bool DiagnosePrinters();

    // --- driver packages ---
    bool IsInfSigned(const char* infPath);
    bool InstallOemInf(const char* infPath);
    bool CopyDriverSource(const char* infPath);
    // The installer module's command lines for the printer of an item; false when no record
    // belongs to the item. languageAbbr: the item's language abbreviation.
    bool GetInstallParam(int itemIndex, const char* languageAbbr, std::string* param) const;
    bool GetUninstallParam(int itemIndex, std::string* param) const;

private:
    // The records in use; the slots beyond them stay cleared and take no part in any step.
    std::span<PRINTER_DATA> Records() { return {printers_, static_cast<std::size_t>(count_)}; }
    std::span<const PRINTER_DATA> Records() const { return {printers_, static_cast<std::size_t>(count_)}; }
    const PRINTER_DATA* RecordOfItem(int itemIndex) const;
    const PRINTER_DATA* LastInstalledDefault() const;
    // The name a queue renamed in this run had before; null when it was not renamed.
    const std::string* OldNameInThisRun(const char* newName) const;
    bool CopyInfToInfDir(const std::string& infPath);
    bool CopyOemInfOfPackage(const std::string& infPath);

    std::unique_ptr<CAPIFunction> ownApi_;
    std::unique_ptr<PrinterEnvironment> ownEnvironment_;
    std::unique_ptr<DriverPackageCalls> ownCalls_;
    PrinterEnvironment& environment_;
    DriverPackageCalls& calls_;

    PRINTER_DATA printers_[kMaxPrinters];
    int count_ = 0;
    std::string defaultAtStart_;
    // Queues renamed in this run: (new name, old name), for the default printer below.
    std::vector<std::pair<std::string, std::string>> renamedThisRun_;
};

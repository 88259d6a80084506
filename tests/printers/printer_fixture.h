#pragma once
// Shared by the printer tests: an environment that poses as any Windows and model, a SetupAPI
// table that answers as told and remembers its calls, demo drivers and queues in the test's
// own Wine prefix (on top of Wine's PostScript driver), and the run's log in a scratch folder.
#include "common/log.h"
#include "printers/my_printer.h"
#include "support/demo_queue.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace printer_test {

class FakeEnvironment : public PrinterEnvironment {
public:
    std::string manufacturer = "Orvane";
    std::string model = "FS-1";
    std::string vidPid = "VID_0482&PID_0001";
    std::string setupFolder = "D:\\Medium";
    std::string installDir = "C:\\Prog\\Install";
    std::string infDir = "C:\\windows\\inf";
    std::string systemDir = "C:\\windows\\system32";
    bool setSourcePath = false;
    setup::OsCode os{14, 17};  // Windows XP
    mutable std::vector<std::string> diagnosed;

    std::string Manufacturer() const override { return manufacturer; }
    std::string Model() const override { return model; }
    std::string VidPid() const override { return vidPid; }
    std::string SetupFolder() const override { return setupFolder; }
    std::string InstallDir() const override { return installDir; }
    std::string InfDir() const override { return infDir; }
    std::string SystemDir() const override { return systemDir; }
    bool SetSourcePathOption() const override { return setSourcePath; }
    setup::OsCode RunningOs() const override { return os; }
    void DiagnosisEx(const std::string& printerName) const override { diagnosed.push_back(printerName); }
};

// INF calls pass through to the system, except that Wine's SetupQueryInfVersionInformationA
// answers nothing: the version key is then read from the INF as Windows would answer it.
// SetupCopyOEMInfA answers with `copyResult` / `copyError` and records the paths it was given.
class FakePackageCalls : public DriverPackageCalls {
public:
    BOOL copyResult = TRUE;
    DWORD copyError = ERROR_SUCCESS;
    std::vector<std::string> copiedOem;
    std::string openedInf;

    HINF OpenInfFile(const char* path, const char* infClass, DWORD style, UINT* errorLine) override {
        openedInf = path ? path : "";
        return SetupOpenInfFileA(path, infClass, style, errorLine);
    }
    void CloseInfFile(HINF inf) override { SetupCloseInfFile(inf); }
    BOOL GetInfInformation(const void* infSpec, DWORD control, SP_INF_INFORMATION* buffer, DWORD size,
                           DWORD* required) override {
        return SetupGetInfInformationA(infSpec, control, buffer, size, required);
    }
    BOOL QueryInfVersionInformation(SP_INF_INFORMATION* information, UINT index, const char* key, char* buffer,
                                    DWORD size, DWORD* required) override {
        if (SetupQueryInfVersionInformationA(information, index, key, buffer, size, required)) return TRUE;
        const DWORD length = GetPrivateProfileStringA("Version", key, "", buffer, size, openedInf.c_str());
        if (required) *required = length + 1;
        return length > 0;
    }
    BOOL CopyOemInf(const char* path, DWORD, DWORD, char*, DWORD, DWORD*) override {
        copiedOem.push_back(path);
        SetLastError(copyError);
        return copyResult;
    }
};

using test_support::AddDemoDriver;
using test_support::AddDemoQueue;
using test_support::QueueExists;

// The level-2 settings of a queue; ok false when it cannot be read.
struct QueueInfo {
    bool ok = false;
    std::string name, port, driver, share;
    DWORD attributes = 0;
};

inline QueueInfo ReadQueue(const std::string& name) {
    QueueInfo info;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) return info;
    DWORD needed = 0;
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : 1, 0);
    if (needed && GetPrinterA(printer, 2, buffer.data(), needed, &needed)) {
        auto* p = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
        info.ok = true;
        info.name = p->pPrinterName ? p->pPrinterName : "";
        info.port = p->pPortName ? p->pPortName : "";
        info.driver = p->pDriverName ? p->pDriverName : "";
        info.share = p->pShareName ? p->pShareName : "";
        info.attributes = p->Attributes;
    }
    ClosePrinter(printer);
    return info;
}

// A queue as the spooler lists it (Wine renames a queue in its listing only; it then still
// opens under its old name).
inline QueueInfo ListedQueue(const std::string& name) {
    QueueInfo info;
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed ? needed : 1, 0);
    if (!needed || !EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) return info;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (!printers[i].pPrinterName || lstrcmpiA(printers[i].pPrinterName, name.c_str()) != 0) continue;
        info.ok = true;
        info.name = printers[i].pPrinterName;
        info.port = printers[i].pPortName ? printers[i].pPortName : "";
        info.driver = printers[i].pDriverName ? printers[i].pDriverName : "";
        info.share = printers[i].pShareName ? printers[i].pShareName : "";
        info.attributes = printers[i].Attributes;
    }
    return info;
}

inline std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find('\0', start);
        if (end == std::string::npos) end = list.size();
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

inline PRINTER_DATA Record(const std::string& driver, const std::string& printer, int itemIndex) {
    PRINTER_DATA record;
    record.driverName = driver;
    record.printerName = printer;
    record.itemIndex = itemIndex;
    record.portName = "LPT1:";
    return record;
}

// A printer object over the fake environment and table, with the run's log in a scratch folder.
class PrinterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        log_ = std::make_unique<CLog>("C:\\medium\\Setup.exe", scratch_.Path());
        SetActiveLog(log_.get());
        printers_ = std::make_unique<CMyPrinter>(environment_, calls_);
    }
    void TearDown() override {
        printers_.reset();
        SetActiveLog(nullptr);
        log_.reset();
    }

    std::string LogText() const { return test_support::ReadBytes(log_->FilePath()); }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    std::string Scratch(const std::string& relative = {}) const {
        return relative.empty() ? scratch_.Path() : scratch_.Path() + "\\" + relative;
    }

    void Add(const PRINTER_DATA& record) { ASSERT_TRUE(printers_->AddPrinterData(&record)); }

    test_support::ScratchFolder scratch_{"printers"};
    FakeEnvironment environment_;
    FakePackageCalls calls_;
    std::unique_ptr<CLog> log_;
    std::unique_ptr<CMyPrinter> printers_;
};

}  // namespace printer_test

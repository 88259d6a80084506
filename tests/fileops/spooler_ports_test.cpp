// Ports the installation made are removed at the uninstall unless a queue still prints to them.
#include "fileops/spooler_ports.h"
#include "fileops/uninstall_record.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <string>

namespace {

bool AddLocalPort(const std::string& name) {
    std::wstring wide(name.begin(), name.end());
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    HANDLE xcv = nullptr;
    wchar_t monitor[] = L",XcvMonitor Local Port";
    if (!OpenPrinterW(monitor, &xcv, &defaults)) return false;
    DWORD needed = 0, status = 0;
    BOOL ok = XcvDataW(xcv, L"AddPort", reinterpret_cast<BYTE*>(wide.data()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)), nullptr, 0, &needed, &status);
    ClosePrinter(xcv);
    return ok && setup::SpoolerHasPort(name);
}

// Wine's PostScript driver under another name, and a queue of that name on the port.
bool AddQueue(const std::string& name, const std::string& port) {
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(name.c_str());
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) return false;
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(name.c_str());
    printer.pPortName = const_cast<char*>(port.c_str());
    printer.pDriverName = const_cast<char*>(name.c_str());
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (handle) ClosePrinter(handle);
    return true;
}

bool DeleteQueue(const std::string& name) {
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &defaults)) return false;
    BOOL ok = DeletePrinter(printer);
    ClosePrinter(printer);
    return ok;
}

TEST(SpoolerPorts, APortIsKeptWhileAQueueUsesItAndRemovedAfterwards) {
    const std::string port = "IP_127.0.0.77_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(AddLocalPort(port));
    const std::string queue = "Port Test Queue " + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(AddQueue(queue, "FILE:," + port));
    EXPECT_FALSE(setup::RemovePortIfUnused(port));
    EXPECT_TRUE(setup::SpoolerHasPort(port));
    ASSERT_TRUE(DeleteQueue(queue));
    EXPECT_TRUE(setup::RemovePortIfUnused(port));
    EXPECT_FALSE(setup::SpoolerHasPort(port));
    EXPECT_TRUE(setup::RemovePortIfUnused(port)) << "a port that is gone is nothing to do";
}

TEST(SpoolerPorts, TheRecordRemovesItsPortsButNoOtherPort) {
    const std::string key = "Software\\SpoolerPortsTest" + std::to_string(GetCurrentProcessId());
    const std::string mine = "IP_127.0.0.78_" + std::to_string(GetCurrentProcessId());
    const std::string other = "IP_127.0.0.79_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(AddLocalPort(mine));
    ASSERT_TRUE(AddLocalPort(other));
    ASSERT_TRUE(setup::AddRecordEntry(mine.c_str(), setup::kRecordTcpIpPort, key.c_str()));
    EXPECT_TRUE(setup::RemoveRecorded(key.c_str()));
    EXPECT_FALSE(setup::SpoolerHasPort(mine));
    EXPECT_TRUE(setup::SpoolerHasPort(other));
    EXPECT_TRUE(setup::RemovePortIfUnused(other));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
}

}  // namespace

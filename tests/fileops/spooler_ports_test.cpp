// Ports the installation made are removed at the uninstall unless a queue still prints to them.
#include "fileops/spooler_ports.h"
#include "fileops/uninstall_record.h"
#include "support/demo_queue.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <string>

namespace {

bool AddLocalPort(const std::string& name) {
    // Each char is widened on its own, which holds for the ASCII names these tests build.
    std::wstring wide(name.begin(), name.end());
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    HANDLE xcv = nullptr;
    // Opening the local port monitor with administer access lets XcvData add a port by name.
    wchar_t monitor[] = L",XcvMonitor Local Port";
    if (!OpenPrinterW(monitor, &xcv, &defaults)) return false;
    DWORD needed = 0, status = 0;
    BOOL ok = XcvDataW(xcv, L"AddPort", reinterpret_cast<BYTE*>(wide.data()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)), nullptr, 0, &needed, &status);
    ClosePrinter(xcv);
    // The spooler is asked again, so a call that reports success without listing the port still
    // fails the setup.
    return ok && setup::SpoolerHasPort(name);
}

TEST(SpoolerPorts, APortIsKeptWhileAQueueUsesItAndRemovedAfterwards) {
    // The process id keeps these names apart from ports made by other test processes.
    const std::string port = "IP_127.0.0.77_" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(AddLocalPort(port));
    const std::string queue = "Port Test Queue " + std::to_string(GetCurrentProcessId());
    // The queue prints to two ports, so the test port sits inside a comma-separated list.
    const std::string ports = "FILE:," + port;
    ASSERT_TRUE(test_support::AddDemoQueue(queue, ports.c_str()));
    // While the queue uses the port, removal is refused and the port stays.
    EXPECT_FALSE(setup::RemovePortIfUnused(port));
    EXPECT_TRUE(setup::SpoolerHasPort(port));
    ASSERT_TRUE(test_support::DeleteQueue(queue));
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
    // Only mine is recorded, so RemoveRecorded removes that port and leaves other as it is.
    ASSERT_TRUE(setup::AddRecordEntry(mine.c_str(), setup::kRecordTcpIpPort, key.c_str()));
    EXPECT_TRUE(setup::RemoveRecorded(key.c_str()));
    EXPECT_FALSE(setup::SpoolerHasPort(mine));
    EXPECT_TRUE(setup::SpoolerHasPort(other));
    // Cleans up the port that the record did not list.
    EXPECT_TRUE(setup::RemovePortIfUnused(other));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
}

}  // namespace

// The network printer object over the stand-in modules and the real spooler: settings and
// texts, the model check, TCP/IP ports and their record, set-IP, the firewall.
#include "net_printer_fixture.h"

#include "fileops/spooler_ports.h"
#include "fileops/uninstall_record.h"
#include "support/demo_queue.h"
#include "support/raw_registry.h"

namespace net_test {
namespace {

constexpr const char* kOneSimPrinter =
    "[NETWORK]\nCount=1\n[NETWORK.0]\nName=FS-1 office\nMAC=0012AB34CD56\nIP=127.0.0.20\n"
    "Subnet=255.0.0.0\nGateway=127.0.0.1\nDescription=xx abc yy\n";

// NET_ID_STRING mixes double quotes, single quotes, an empty piece and spaces, and still yields
// three identifiers. With MONITOR_FILE_TESTOS present, the monitor name, SNMP file and copy
// sections are all read. No NET_MUTEX_NAME is given, so the mutex name reported here,
// HalvernMutex, is what the object falls back to.
TEST_F(NetPrinterTest, SettingsWithAMonitorFileAreReadForTheRunningSystem) {
    WriteMedium("NET_ID_STRING = \"ABC\", 'DEF' ,, GHI\nMONITOR_FILE_TESTOS = " + Medium("mon.dll") +
                "\nMONITOR_NAME = Orvane Port\nSNMP_FILE = " + Medium("snmp.dll") + "\nCOPY_FILE = NET_COPY\n");
    CMyNetPrinter& net = Start();
    EXPECT_EQ(net.ModelIds(), (std::vector<std::string>{"ABC", "DEF", "GHI"}));
    EXPECT_FALSE(net.NoMonitor());
    EXPECT_EQ(net.MonitorName(), "Orvane Port");
    EXPECT_EQ(net.SnmpFile(), Medium("snmp.dll"));
    EXPECT_EQ(net.CopySections(), "NET_COPY");
    EXPECT_EQ(net.MutexName(), "HalvernMutex");
}

// Only the plain MONITOR_FILE key is given, not the MONITOR_FILE_TESTOS key of the running system.
// NoMonitor comes back true, and MONITOR_NAME and even the NET_MUTEX_NAME written here stay empty.
TEST_F(NetPrinterTest, WithoutAMonitorFileTheOtherSettingsAreNotRead) {
    WriteMedium("NET_ID_STRING = FS-1\nMONITOR_FILE = " + Medium("mon.dll") +
                "\nMONITOR_NAME = Orvane Port\nNET_MUTEX_NAME = Mine\n");
    CMyNetPrinter& net = Start();
    EXPECT_TRUE(net.NoMonitor());
    EXPECT_TRUE(net.MonitorName().empty());
    EXPECT_TRUE(net.MutexName().empty());
}

TEST_F(NetPrinterTest, AMissingMessageShowsSectionAndKeyOnTwoLines) {
    // The message file holds FIXED_UNC_ERROR but not FIXED_IP_ERROR, which an empty IP needs.
    // SetTcpIp fails without asking the host anything more than the one box.
    WriteMedium("NET_ID_STRING = FS-1\n", {}, "FIXED_UNC_ERROR = x %s\n");
    CMyNetPrinter& net = Start();
    EXPECT_FALSE(net.SetTcpIp("", "IP_x", false));
    ASSERT_EQ(host_.calls.size(), 1u);
    // When a key is missing, the box shows the section in brackets and the key, joined by CRLF, in
    // place of the text.
    EXPECT_EQ(host_.calls[0], "box:30:[COMMON_MESSAGES]\r\nFIXED_IP_ERROR");
    EXPECT_TRUE(LogHas("Set TCP/IP .. IP is empty!!"));
}

TEST_F(NetPrinterTest, AMessageFormatTakesOnlyItsOneTextArgument) {
    // Only %s is filled: the first %s takes the empty IP. The second %s stays as written, %%
    // collapses to one %, and %d and %n pass through untouched.
    WriteMedium("NET_ID_STRING = FS-1\n", {}, "FIXED_IP_ERROR = %d%n%% [%s] %s\n");
    CMyNetPrinter& net = Start();
    net.SetTcpIp("", "IP_x", false);
    ASSERT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.calls[0], "box:30:%d%n% [] %s");
}

TEST_F(NetPrinterTest, ModelCheckNeedsEveryIdentifier) {
    WriteMedium("NET_ID_STRING = ABC, DEF\n");
    WriteSim(kOneSimPrinter);
    CMyNetPrinter& net = Start();
    EXPECT_EQ(net.CheckIp("127.0.0.20"), 3u);
    EXPECT_TRUE(LogHas("Check IP ==> xx abc yy"));
    EXPECT_TRUE(LogHas("This IP is mismatched with DEF"));
    EXPECT_EQ(net.CheckIp("127.0.0.99"), 1u);  // nobody answers there
    EXPECT_TRUE(LogHas("Check IP ==> fail"));
}

TEST_F(NetPrinterTest, WithoutTheModulesTheCheckAndThePortsFail) {
    // With the last argument false, the module checks return kModuleMissing. Port creation shows
    // one box and logs the address, and set-IP fails as well.
    WriteMedium("NET_ID_STRING = FS-1\n", {}, kMessages, false);
    CMyNetPrinter& net = Start();
    EXPECT_EQ(net.CheckIp("127.0.0.20"), CMyNetPrinter::kModuleMissing);
    EXPECT_FALSE(net.CreateTcpIpPort("IP_127.0.0.20", "127.0.0.20", {}));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:30:No port IP_127.0.0.20"});
    EXPECT_TRUE(LogHas("Create TCP/IP Port Error (127.0.0.20)"));
    EXPECT_FALSE(net.SetPrinterIp("0012AB34CD56", "127.0.0.21", "255.0.0.0", "127.0.0.1"));
}

TEST_F(NetPrinterTest, PortsAreMadeInTheSpoolerRecordedAndTheEarlierOneRemovedFirst) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // A snapshot of the spooler's ports, so the final delete can be checked to restore exactly
    // this set.
    const std::set<std::string> before = SpoolerPorts();
    ASSERT_TRUE(net.CreateTcpIpPort("IP_127.0.0.30", "127.0.0.30", {}));
    EXPECT_TRUE(SpoolerPorts().count("IP_127.0.0.30"));
    ASSERT_TRUE(net.CreateTcpIpPort("IP_127.0.0.31", "127.0.0.31", {}));
    std::set<std::string> after = SpoolerPorts();
    EXPECT_FALSE(after.count("IP_127.0.0.30")) << "the first port is removed before the second is made";
    EXPECT_TRUE(after.count("IP_127.0.0.31"));

    // The record under kPortKey is a history. It keeps both names in order as NetPort_0 and
    // NetPort_1, with NumOfNetPort at 2, even though the first port is already gone from the
    // spooler.
    EXPECT_EQ(test_support::Number(HKEY_LOCAL_MACHINE, kPortKey, "NumOfNetPort"), 2u);
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_0"), "IP_127.0.0.30");
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_1"), "IP_127.0.0.31");
    // The earlier port was removed through the module exactly once, when the second port was made.
    EXPECT_EQ(CallCount("MyDelNetworkPort(IP_127.0.0.30,"), 1);

    // DeleteNetworkPorts walks the record and removes every recorded port, which brings the
    // spooler back to the snapshot.
    EXPECT_TRUE(net.DeleteNetworkPorts());
    EXPECT_EQ(SpoolerPorts(), before);
}

TEST_F(NetPrinterTest, APortFirstRunsTheCopySectionsAndCopiesTheMonitorFiles) {
    // The process id keeps the file names unique, because the monitor files are copied into the
    // shared system directory.
    const std::string name = "netmon" + std::to_string(GetCurrentProcessId());
    Write(name + ".dll", "monitor");
    Write(name + "snmp.dll", "snmp");
    // COPY_FILE has a space before a comma, a tab and a trailing comma. It still gives two
    // sections, run in order before anything else.
    WriteMedium("NET_ID_STRING = FS-1\nMONITOR_FILE_TESTOS = " + Medium(name + ".dll") +
                "\nMONITOR_NAME = Orvane Port\nSNMP_FILE = " + Medium(name + "snmp.dll") +
                "\nCOPY_FILE = NET_COPY_A ,\tNET_COPY_B,\n");
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.CreateTcpIpPort("IP_127.0.0.34", "127.0.0.34", {}));
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"copy:NET_COPY_A", "copy:NET_COPY_B"}));
    // Both monitor files must land in the system directory with their contents unchanged.
    const std::string system = global_->SystemDir() + "\\";
    EXPECT_EQ(test_support::ReadBytes(system + name + ".dll"), "monitor");
    EXPECT_EQ(test_support::ReadBytes(system + name + "snmp.dll"), "snmp");
    // The module is told the monitor's file name, not its path.
    EXPECT_EQ(CallCount("MySetNetworkPort(IP_127.0.0.34,127.0.0.34,Orvane Port," + name + ".dll,HalvernMutex,0)"), 1);
    // The copies live outside the test's own files, so they are deleted by hand, together with the
    // port.
    DeleteFileA((system + name + ".dll").c_str());
    DeleteFileA((system + name + "snmp.dll").c_str());
    net.DeleteNetworkPorts();
}

TEST_F(NetPrinterTest, TheModulesFailureShowsTheMonitorMessage) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    // With Result=0 in the simulation, the module reports failure. CreateTcpIpPort shows the
    // monitor's message and no spooler port appears.
    WriteSim("[PORTS]\nResult=0\n");
    CMyNetPrinter& net = Start();
    EXPECT_FALSE(net.CreateTcpIpPort("IP_127.0.0.32", "127.0.0.32", {}));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:30:No port IP_127.0.0.32"});
    EXPECT_FALSE(SpoolerPorts().count("IP_127.0.0.32"));
}

TEST_F(NetPrinterTest, BadPortNamesAndAddressesMakeNoPort) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // The check refuses the names and addresses below before any module call, so the spooler's
    // ports must stay as they were.
    const std::set<std::string> before = SpoolerPorts();
    // A comma and a backslash are refused in port names, and the log entry names the address, not
    // the port.
    EXPECT_FALSE(net.CreateTcpIpPort("IP_1,2", "127.0.0.33", {}));
    EXPECT_FALSE(net.CreateTcpIpPort("IP\\x", "127.0.0.33", {}));
    EXPECT_TRUE(LogHasPrefix("Create TCP/IP Port Error (127.0.0.33): the port name"));
    // These are the same bad forms that IsIpAddressText rejects: a part above 255, only three
    // parts, and surrounding spaces.
    for (const char* ip : {"999.1.1.1", "1.2.3", " 10.0.0.1 "})
        EXPECT_FALSE(net.CreateTcpIpPort("IP_bad", ip, {})) << ip;
    EXPECT_EQ(SpoolerPorts(), before);
    EXPECT_EQ(CallCount("MySetNetworkPort(IP_1"), 0);
}

TEST_F(NetPrinterTest, SetTcpIpAsksForAnotherModelAndMakesThePortOnlyOnYes) {
    // The printer's description lacks DEF, so SetTcpIp must ask. The host's answer decides whether
    // a port is made.
    WriteMedium("NET_ID_STRING = ABC, DEF\n");
    WriteSim(kOneSimPrinter);
    CMyNetPrinter& net = Start();
    // Answering No makes no port, returns false and logs the mismatch.
    host_.answer = IDNO;
    EXPECT_FALSE(net.SetTcpIp("127.0.0.20", "IP_127.0.0.20", false));
    // Question, No as the default button, information icon.
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:144:127.0.0.20 is another model. Use it?"});
    EXPECT_FALSE(SpoolerPorts().count("IP_127.0.0.20"));
    EXPECT_TRUE(LogHasPrefix("[127.0.0.20] IP is not matched with this printer driver"));

    // The same call with Yes creates the port, which the test removes again at the end.
    host_.answer = IDYES;
    EXPECT_TRUE(net.SetTcpIp("127.0.0.20", "IP_127.0.0.20", false));
    EXPECT_TRUE(SpoolerPorts().count("IP_127.0.0.20"));
    net.DeleteNetworkPorts();
}

TEST_F(NetPrinterTest, SetTcpIpWithoutAnAnswerStopsUnlessQuiet) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // No printer answers at 127.0.0.40. Without quiet mode, SetTcpIp shows the bad-address box and
    // stops.
    EXPECT_FALSE(net.SetTcpIp("127.0.0.40", "IP_127.0.0.40", false));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:30:Bad address 127.0.0.40"});
    EXPECT_TRUE(LogHasPrefix("Check IP Error (127.0.0.40)"));

    host_.calls.clear();
    host_.answer = IDYES;
    // In quiet mode the missing answer is not an error. The same another-model question is asked
    // instead, and Yes makes the port.
    EXPECT_TRUE(net.SetTcpIp("127.0.0.40", "IP_127.0.0.40", true));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:144:127.0.0.40 is another model. Use it?"});
    net.DeleteNetworkPorts();
}

TEST_F(NetPrinterTest, AMatchingPrinterGetsItsPortWithoutAQuestion) {
    // A lower-case identifier matches "xx abc yy" case-insensitively, so no question is needed and
    // the host receives no call.
    WriteMedium("NET_ID_STRING = abc\n");
    WriteSim(kOneSimPrinter);
    CMyNetPrinter& net = Start();
    EXPECT_TRUE(net.SetTcpIp("127.0.0.20", "IP_127.0.0.20", false));
    EXPECT_TRUE(host_.calls.empty());
    net.DeleteNetworkPorts();
}

TEST_F(NetPrinterTest, AHugeRecordedCountWalksOnlyTheValuesThatExist) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // Value lengths are 5 to include the terminating NUL of the four-character names.
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_0", REG_SZ, "IP_a", 5), ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_7", REG_SZ, "IP_b", 5), ERROR_SUCCESS);
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_x", REG_SZ, "IP_c", 5), ERROR_SUCCESS);
    // NumOfNetPort claims 4294967295 entries, but only NetPort_0 and NetPort_7 exist with numeric
    // suffixes. Exactly those two are deleted, and NetPort_x is ignored.
    DWORD huge = 0xFFFFFFFFu;
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, kPortKey, "NumOfNetPort", REG_DWORD, &huge, 4), ERROR_SUCCESS);
    EXPECT_TRUE(net.DeleteNetworkPorts());
    EXPECT_EQ(CallCount("MyDelNetworkPort("), 2);
    EXPECT_EQ(CallCount("MyDelNetworkPort(IP_a,"), 1);
    EXPECT_EQ(CallCount("MyDelNetworkPort(IP_b,"), 1);
    // The count cannot grow past its largest value: the first record stays.
    EXPECT_FALSE(net.AddPortHistory("IP_d"));
    // The refused add leaves the existing NetPort_0 value untouched.
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kPortKey, "NetPort_0"), "IP_a");
}

TEST_F(NetPrinterTest, NoRecordNothingToDelete) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // With no record, DeleteNetworkPorts returns false. AddPortHistory also refuses an empty name.
    EXPECT_FALSE(net.DeleteNetworkPorts());
    EXPECT_FALSE(net.AddPortHistory(""));
}

TEST_F(NetPrinterTest, SetIpChangesASimulatedPrinterAndRefusesEmptyArguments) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    WriteSim(kOneSimPrinter);
    CMyNetPrinter& net = Start();
    // An empty MAC is refused before any SetIP call reaches the module.
    EXPECT_FALSE(net.SetPrinterIp("", "127.0.0.21", "255.0.0.0", "127.0.0.1"));
    EXPECT_EQ(CallCount("SetIP("), 0);
    EXPECT_TRUE(net.SetPrinterIp("0012AB34CD56", "127.0.0.21", "255.0.0.0", "127.0.0.1"));
    // A MAC that no simulated printer has fails, and the attempt is logged.
    EXPECT_FALSE(net.SetPrinterIp("001122334455", "127.0.0.21", "255.0.0.0", "127.0.0.1"));
    EXPECT_TRUE(LogHasPrefix("SetIP"));
    EXPECT_EQ(net.CheckIp("127.0.0.21"), 3u);  // it answers at its new address
}

TEST_F(NetPrinterTest, TheFirewallIsLeftAloneWithoutTheOption) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    // Nothing in this medium enables the firewall option. Asking to stop the firewall returns
    // false, while passing false returns true.
    EXPECT_FALSE(net.StopFirewall(true));
    EXPECT_TRUE(net.StopFirewall(false));
}

}  // namespace
}  // namespace net_test

namespace net_test {
namespace {

// A port made for the installation is in its uninstall record; the uninstall removes it once
// the queue on it is gone, and the spooler's ports are what they were before.
TEST_F(NetPrinterTest, TheUninstallRemovesTheTcpIpPortOnceNoQueueUsesIt) {
    // During installation, ports go to the running record. MergeRecord then copies that into the
    // installed record, which the uninstall reads.
    const std::string running = std::string(kInstalling) + "\\InstHistory";
    const std::string installed = std::string(kBase) + "\\Net Test\\Installed\\InstHistory";
    setup::SetRunningRecordKey(running);
    WriteMedium("NET_ID_STRING = FS-1\n");
    CMyNetPrinter& net = Start();
    const std::set<std::string> before = SpoolerPorts();
    ASSERT_TRUE(net.CreateTcpIpPort("IP_127.0.0.50", "127.0.0.50", {}));
    // The port made by this installation is recorded as TcpIpPort0.
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, running, "TcpIpPort0"), "IP_127.0.0.50");
    ASSERT_TRUE(setup::MergeRecord(running.c_str(), installed.c_str()));

    const std::string queue = "Net Test Queue " + std::to_string(GetCurrentProcessId());
    // A queue on the port keeps the uninstall from removing it.
    ASSERT_TRUE(test_support::AddDemoQueue(queue, "IP_127.0.0.50"));

    // RemoveRecorded still succeeds while the queue exists; it just leaves the port in the
    // spooler.
    EXPECT_TRUE(setup::RemoveRecorded(installed.c_str()));
    EXPECT_TRUE(SpoolerPorts().count("IP_127.0.0.50")) << "the queue still prints to it";
    ASSERT_TRUE(test_support::DeleteQueue(queue));
    // Once the queue is deleted, a second RemoveRecorded removes the port, and the spooler's ports
    // match the snapshot again.
    EXPECT_TRUE(setup::RemoveRecorded(installed.c_str()));
    EXPECT_EQ(SpoolerPorts(), before);
    // Clearing the running record key keeps later tests from recording their ports.
    setup::SetRunningRecordKey({});
}

TEST_F(NetPrinterTest, APortThatWasThereBeforeIsNotTheInstallations) {
    const std::string running = std::string(kInstalling) + "\\InstHistory";
    setup::SetRunningRecordKey(running);
    WriteMedium("NET_ID_STRING = FS-1\n");
    // Result=1 makes the module report success, so CreateTcpIpPort succeeds on the name that
    // already exists.
    WriteSim("[PORTS]\nResult=1\n");
    CMyNetPrinter& net = Start();
    // The user's own port of that name, made before Setup ran.
    std::wstring name = L"IP_127.0.0.51";
    // Adding a port through the local port monitor's XcvData needs administer access on the server
    // handle.
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    HANDLE xcv = nullptr;
    wchar_t monitor[] = L",XcvMonitor Local Port";
    ASSERT_TRUE(OpenPrinterW(monitor, &xcv, &defaults));
    DWORD needed = 0, status = 0;
    // The AddPort input is the wide name, with its size in bytes including the terminating NUL
    // (two bytes per character).
    XcvDataW(xcv, L"AddPort", reinterpret_cast<BYTE*>(name.data()), static_cast<DWORD>((name.size() + 1) * 2), nullptr,
             0, &needed, &status);
    ClosePrinter(xcv);
    ASSERT_TRUE(SpoolerPorts().count("IP_127.0.0.51"));
    ASSERT_TRUE(net.CreateTcpIpPort("IP_127.0.0.51", "127.0.0.51", {}));
    // The port existed before Setup, so nothing is written to the running record, and an uninstall
    // will not remove it.
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, running, "TcpIpPort0"));
    setup::SetRunningRecordKey({});
    // The record key is cleared before the cleanup, so removing the port is not itself recorded.
    setup::RemovePortIfUnused("IP_127.0.0.51");
}

}  // namespace
}  // namespace net_test

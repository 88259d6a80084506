// The discovery over the simulation file's printers (no agent): the local printers of the
// model, the network printers' records, the limits on what the modules report.
#include "net_printer_fixture.h"

#include "fileops/spooler_ports.h"

namespace net_test {
namespace {

// Starts with "[USB]\n" (6 characters), so a test can add keys of that section after it.
constexpr const char* kUsbPrinter =
    "[USB]\nCount=1\n[USB.0]\nMFG=NetTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Builds simulation text for network printers. Printer i gets MAC 0012AB34CD5 followed by i and
// address 127.0.0.(20+i), so the third printer, i=2, answers at 127.0.0.22.
std::string NetworkPrinters(const std::vector<std::pair<std::string, std::string>>& nameAndDescription) {
    std::string text = "[NETWORK]\nCount=" + std::to_string(nameAndDescription.size()) + "\n";
    for (std::size_t i = 0; i < nameAndDescription.size(); ++i)
        text += "[NETWORK." + std::to_string(i) + "]\nName=" + nameAndDescription[i].first + "\nMAC=0012AB34CD5" +
                std::to_string(i) + "\nIP=127.0.0." + std::to_string(20 + i) +
                "\nSubnet=255.0.0.0\nGateway=127.0.0.1\nDescription=" + nameAndDescription[i].second + "\n";
    return text;
}

// The local entry's name joins MFG and MDL with a space. Its address is the USB port, it has no
// MAC, and since MDL is the identifier it is matched.
TEST_F(NetPrinterTest, AUsbPrinterOfTheModelIsTheOneLocalEntry) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    WriteSim(kUsbPrinter);
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.NetworkCount(), 0);
    ASSERT_EQ(net.TotalCount(), 1);
    const FOUND_PRINTER& entry = net.FoundList()[0];
    EXPECT_STREQ(entry.name, "NetTestMaker FS-1");
    EXPECT_STREQ(entry.address, "USB001");
    EXPECT_STREQ(entry.mac, "");
    EXPECT_EQ(entry.isNetwork, 0);
    EXPECT_EQ(entry.isMatched, 1);
    EXPECT_TRUE(LogHas("Num Of Local Printer = 1"));
}

TEST_F(NetPrinterTest, AClaimOfTooManyLocalPortsAddsNone) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    for (const char* claim : {"256", "-1", "100000"}) {
        // Adding 6 skips "[USB]\n", so ReportCount lands in the same section as the printer's
        // keys.
        WriteSim(std::string("[USB]\nReportCount=") + claim + "\n" + (kUsbPrinter + 6));
        CMyNetPrinter& net = Start();
        // A reported port count of 256, -1 or 100000 makes the whole search fail with no entries.
        EXPECT_FALSE(net.SearchPrinters()) << claim;
        EXPECT_EQ(net.TotalCount(), 0) << claim;
    }
    // A claim of more ports than the buffer holds names reads only the names that are there.
    WriteSim(std::string("[USB]\nReportCount=5\n") + (kUsbPrinter + 6));
    CMyNetPrinter& net = Start();
    EXPECT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.TotalCount(), 1);
}

TEST_F(NetPrinterTest, NetworkRecordsCutTheNameAndCheckEachPrinter) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    // The first name is cut to 20 bytes and the 40-byte name to 20 'N's. Only the first
    // description holds FS-1, so only it is matched, and each printer's description is asked once.
    WriteSim(NetworkPrinters({{"A name of thirty characters!!!", "Orvane FS-1"},
                              {std::string(40, 'N'), "Orvane FS-9"},
                              {"Third", "Zeta 5"}}));
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.NetworkCount(), 3);
    EXPECT_TRUE(net.FoundMatch());
    const auto& list = net.FoundList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].name, "A name of thirty cha");
    EXPECT_STREQ(list[1].name, std::string(20, 'N').c_str());
    EXPECT_STREQ(list[0].mac, "0012AB34CD50");
    EXPECT_STREQ(list[2].address, "127.0.0.22");
    EXPECT_EQ(list[0].isMatched, 1);
    EXPECT_EQ(list[1].isMatched, 0);
    EXPECT_EQ(list[2].isMatched, 0);
    EXPECT_EQ(CallCount("MyGetPrinterDesc("), 3);
    EXPECT_TRUE(LogHas("Get Set IP Printer list success [262]"));
}

TEST_F(NetPrinterTest, RemoteInstallModeListsOnlyNetworkPrinters) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    WriteSim(std::string(kUsbPrinter) + NetworkPrinters({{"Office", "Orvane FS-1"}}));
    CMyNetPrinter& net = Start();
    // In remote install mode, the local USB printer is left out. Without it, the USB entry follows
    // the network one, at index 1.
    global_->SetRemoteInstallMode(true);
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.TotalCount(), 1);
    EXPECT_EQ(net.FoundList()[0].isNetwork, 1);
    global_->SetRemoteInstallMode(false);
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.TotalCount(), 2);
    EXPECT_EQ(net.FoundList()[1].isNetwork, 0);
}

TEST_F(NetPrinterTest, APortForAFoundPrinterIsNamedAfterItsAddress) {
    WriteMedium("NET_ID_STRING = FS-1\n");
    WriteSim(std::string(kUsbPrinter) + NetworkPrinters({{"Office", "Orvane FS-1"}}));
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    std::string port;
    // The index must lie within the found list of two, so 2 and -1 are refused.
    EXPECT_FALSE(net.CreatePortForFoundPrinter(2, port));
    EXPECT_FALSE(net.CreatePortForFoundPrinter(-1, port));
    // A local entry's port is its existing port name, USB001. A network entry gets a new TCP/IP
    // port named IP_ plus its address.
    ASSERT_TRUE(net.CreatePortForFoundPrinter(1, port));
    EXPECT_EQ(port, "USB001");
    ASSERT_TRUE(net.CreatePortForFoundPrinter(0, port));
    EXPECT_EQ(port, "IP_127.0.0.20");
    EXPECT_TRUE(SpoolerPorts().count("IP_127.0.0.20"));
    // Not recorded: the port list page's port is the user's choice, not a history entry.
    EXPECT_EQ(net.DeleteNetworkPorts(), false);
    // The tests of this program share one spooler.
    EXPECT_TRUE(setup::RemovePortIfUnused("IP_127.0.0.20"));
}

}  // namespace
}  // namespace net_test

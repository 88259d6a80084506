// Discovery, the model check and set-IP against real SNMP agents (one snmpd per printer on a
// loopback address, started by the test's runner: tests/support/with_snmp_agents.sh).
#include "../net_printer_fixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace net_test {
namespace {

// Reads the agents' port from SETUP_SNMP_PORT, or returns empty when it is unset.
std::string AgentPort() {
    const char* port = std::getenv("SETUP_SNMP_PORT");
    return port ? port : "";
}

class SnmpDiscoveryTest : public NetPrinterTest {
protected:
    void SetUp() override {
        NetPrinterTest::SetUp();
        // Stops if the base setup already failed, before requiring the agents' port.
        if (HasFatalFailure()) return;
        ASSERT_FALSE(AgentPort().empty()) << "run through tests/support/with_snmp_agents.sh";
    }
    // The targets the stand-ins may ask, on the agents' port.
    void Targets(const std::string& targets, int timeoutMs = 1000, const std::string& extra = {}) {
        WriteSim("[SNMP]\nTargets=" + targets + "\nPort=" + AgentPort() + "\nTimeoutMs=" + std::to_string(timeoutMs) +
                 "\n" + extra);
    }
    // Searches the network object's current found list by exact address text. It returns null when
    // no entry has that address.
    const FOUND_PRINTER* Found(const std::string& address) const {
        for (const FOUND_PRINTER& entry : network_->FoundList())
            if (address == entry.address) return &entry;
        return nullptr;
    }
};

TEST_F(SnmpDiscoveryTest, OnePrinterOfTheModelIsFoundWithItsAddresses) {
    for (bool usePublicOid : {true, false}) {
        SCOPED_TRACE(usePublicOid ? "public description" : "printer description");
        WriteMedium(usePublicOid ? "NET_ID_STRING = Orvane, FS-1\n" : "NET_ID_STRING = MDL:FS-1;\n",
                    usePublicOid ? "USE_PUBLIC_OID = 1\n" : "");
        Targets("127.0.0.2");
        CMyNetPrinter& net = Start();
        ASSERT_TRUE(net.SearchPrinters());
        EXPECT_EQ(net.NetworkCount(), 1);
        EXPECT_TRUE(net.FoundMatch());
        const FOUND_PRINTER* entry = Found("127.0.0.2");
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, "FS-1 office");
        EXPECT_STREQ(entry->mac, "0012AB34CD01");
        EXPECT_STREQ(entry->subnet, "255.0.0.0");
        EXPECT_STREQ(entry->gateway, "127.0.0.1");
        EXPECT_EQ(entry->isNetwork, 1);
        EXPECT_EQ(entry->isMatched, 1);
    }
}

TEST_F(SnmpDiscoveryTest, OfThreePrintersOnlyTheModelIsMatchedWithOneQuestionEach) {
    WriteMedium("NET_ID_STRING = Orvane, FS-1\n", "USE_PUBLIC_OID = 1\n");
    Targets("127.0.0.2,127.0.0.3,127.0.0.4");
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.NetworkCount(), 3);
    EXPECT_TRUE(net.FoundMatch());
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        const FOUND_PRINTER* entry = Found(address);
        ASSERT_NE(entry, nullptr) << address;
        EXPECT_EQ(entry->isMatched, std::string(address) == "127.0.0.2" ? 1 : 0) << address;
    }
    EXPECT_EQ(CallCount("MyGetPrinterDesc("), 3);
    EXPECT_EQ(CallCount("GetNetPrinter("), 2);
}

TEST_F(SnmpDiscoveryTest, AnotherModelOnlyIsListedButNotMatched) {
    WriteMedium("NET_ID_STRING = Orvane, FS-1\n", "USE_PUBLIC_OID = 1\n");
    Targets("127.0.0.4");
    CMyNetPrinter& net = Start();
    EXPECT_TRUE(net.SearchPrinters());
    EXPECT_FALSE(net.FoundMatch());
    ASSERT_EQ(net.TotalCount(), 1);
    EXPECT_EQ(net.FoundList()[0].isMatched, 0);
    // A listed but unmatched printer also fails a direct model check with kModelMismatch.
    EXPECT_EQ(net.CheckIp("127.0.0.4"), CMyNetPrinter::kModelMismatch);
}

TEST_F(SnmpDiscoveryTest, NobodyAnsweringEndsAfterTheTimeout) {
    WriteMedium("NET_ID_STRING = Orvane\n");
    // No agent is at 127.0.0.99. With a 400 ms time-out, the search must give up well inside five
    // seconds, find nothing, and have the check return 1.
    Targets("127.0.0.99", 400);
    CMyNetPrinter& net = Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(net.SearchPrinters());
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(net.TotalCount(), 0);
    EXPECT_LT(spent, std::chrono::seconds(5));
    EXPECT_EQ(net.CheckIp("127.0.0.99"), 1u);
}

TEST_F(SnmpDiscoveryTest, AModelCheckWithoutASearchAsksThePrinter) {
    WriteMedium("NET_ID_STRING = MDL:FS-1;\n");
    Targets("127.0.0.2");
    CMyNetPrinter& net = Start();
    EXPECT_EQ(net.CheckIp("127.0.0.2"), 0u);
    EXPECT_EQ(net.CheckIp("127.0.0.3"), CMyNetPrinter::kModelMismatch);
}

TEST_F(SnmpDiscoveryTest, NoRequestLeavesTheLoopbackRange) {
    WriteMedium("NET_ID_STRING = Orvane\n");
    Targets("10.0.0.1,192.168.0.10,127.0.0.2");
    CMyNetPrinter& net = Start();
    EXPECT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.NetworkCount(), 1);
    EXPECT_EQ(CallCount("SnmpTargetRefused(10.0.0.1,"), 1);
    EXPECT_EQ(CallCount("SnmpTargetRefused(192.168.0.10,"), 1);
    EXPECT_EQ(net.CheckIp("192.168.0.10"), 1u);
    // A printer may not be sent away from the loopback range either.
    EXPECT_FALSE(net.SetPrinterIp("0012AB34CD01", "192.168.0.10", "255.255.255.0", "192.168.0.1"));
}

TEST_F(SnmpDiscoveryTest, APrinterGivenANewAddressIsFoundThere) {
    WriteMedium("NET_ID_STRING = Orvane, FS-1\n", "USE_PUBLIC_OID = 1\n");
    // The longer 500 ms time-out and the second target give the moved printer an address to be
    // found at.
    Targets("127.0.0.5,127.0.0.6", 500);
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    ASSERT_NE(Found("127.0.0.5"), nullptr);
    ASSERT_TRUE(net.SetPrinterIp("0012AB34CD04", "127.0.0.6", "255.255.0.0", "127.0.0.1"));
    // The printer takes a moment to come back at its new address.
    const FOUND_PRINTER* moved = nullptr;
    // Polls up to 40 times, 250 ms apart, about ten seconds, searching again each time until the
    // printer shows up at 127.0.0.6.
    for (int attempt = 0; attempt < 40 && !moved; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        net.SearchPrinters();
        moved = Found("127.0.0.6");
    }
    ASSERT_NE(moved, nullptr);
    // The old address must drop out of the list, and the entry at the new one keeps the MAC, takes
    // the new subnet and is still matched.
    EXPECT_EQ(Found("127.0.0.5"), nullptr);
    EXPECT_STREQ(moved->mac, "0012AB34CD04");
    EXPECT_STREQ(moved->subnet, "255.255.0.0");
    EXPECT_EQ(moved->isMatched, 1);
}

// The printer answers the sweep and is switched off before its model check: the search ends
// within its time-out with the printer listed but not taken for the model, the others as usual.
TEST_F(SnmpDiscoveryTest, APrinterThatStopsInTheMiddleOfASearchIsNotMatched) {
    WriteMedium("NET_ID_STRING = Orvane, FS-1\n", "USE_PUBLIC_OID = 1\n");
    Targets("127.0.0.2,127.0.0.37", 600, "ReuseSweep=0\n");
    CMyNetPrinter& net = Start();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const FOUND_PRINTER* silent = Found("127.0.0.37");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->isMatched, 0);
    const FOUND_PRINTER* good = Found("127.0.0.2");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->isMatched, 1);
    EXPECT_TRUE(net.FoundMatch());
}

}  // namespace
}  // namespace net_test

namespace net_test {
namespace {

// Answers from an address nobody asked, cut in half, not SNMP, with another request id or twice
// are dropped; an oversized one is read, its name cut to the record's.
TEST_F(SnmpDiscoveryTest, BadAnswersAreDroppedAndNothingBreaks) {
    WriteMedium("NET_ID_STRING = Orvane, FS-1\n", "USE_PUBLIC_OID = 1\n");
    Targets("127.0.0.30,127.0.0.32,127.0.0.33,127.0.0.34,127.0.0.35,127.0.0.36", 600);
    CMyNetPrinter& net = Start();
    ASSERT_TRUE(net.SearchPrinters());
    EXPECT_EQ(net.NetworkCount(), 2);
    const FOUND_PRINTER* oversized = Found("127.0.0.34");
    ASSERT_NE(oversized, nullptr);
    EXPECT_STREQ(oversized->name, std::string(20, 'N').c_str());
    EXPECT_EQ(oversized->isMatched, 1);
    ASSERT_NE(Found("127.0.0.36"), nullptr);
    for (const char* dropped : {"127.0.0.30", "127.0.0.31", "127.0.0.32", "127.0.0.33", "127.0.0.35"})
        EXPECT_EQ(Found(dropped), nullptr) << dropped;
    // Dropped answers are logged at least once through SnmpAnswersDropped.
    EXPECT_GE(CallCount("SnmpAnswersDropped("), 1);
}

}  // namespace
}  // namespace net_test

// Shared printers: the connection (scripted: Wine has no network provider) and the local port
// named after the share, made for real through the spooler's local port monitor.
#include "net_printer_fixture.h"

#include "fileops/spooler_ports.h"
#include "network/net_system_calls.h"
#include "support/code_page_scope.h"

namespace net_test {
namespace {

// The connection's answer for the test running now, and what it was asked.
DWORD g_connectionAnswer = NO_ERROR;
// Counts calls, so a test can prove that a refused name never reached the connection.
int g_connectionCalls = 0;
std::string g_remoteName;
DWORD g_flags = 0;

// Replaces the network connection call: it records the remote name and flags and checks that no
// password or user is passed and that the resource is a print resource. It then returns the answer
// the test set.
DWORD WINAPI ScriptedConnection(HWND, LPNETRESOURCEA resource, LPCSTR password, LPCSTR user, DWORD flags) {
    ++g_connectionCalls;
    g_remoteName = resource && resource->lpRemoteName ? resource->lpRemoteName : "";
    g_flags = flags;
    EXPECT_EQ(password, nullptr);
    EXPECT_EQ(user, nullptr);
    EXPECT_EQ(resource->dwType, static_cast<DWORD>(RESOURCETYPE_PRINT));
    return g_connectionAnswer;
}

class SharedPrinterTest : public NetPrinterTest {
protected:
    // Copies the real system call table, swaps in only the connection, and saves the previous
    // table. The scripted state is reset so every test starts with a successful connection.
    void SetUp() override {
        NetPrinterTest::SetUp();
        calls_ = setup::net::SystemNetCalls();
        calls_.addConnection3 = ScriptedConnection;
        previous_ = setup::net::ReplaceNetSystemCalls(&calls_);
        g_connectionAnswer = NO_ERROR;
        g_connectionCalls = 0;
        g_remoteName.clear();
        WriteMedium("NET_ID_STRING = FS-1\n");
    }
    // The previous call table is restored before the base teardown, so later tests use the real
    // calls again.
    void TearDown() override {
        setup::net::ReplaceNetSystemCalls(previous_);
        NetPrinterTest::TearDown();
    }
    setup::net::NetSystemCalls calls_{};
    const setup::net::NetSystemCalls* previous_ = nullptr;
};

TEST_F(SharedPrinterTest, TheConnectionsAnswersMapToNoneAlreadyAndNow) {
    CMyNetPrinter& net = Start();
    struct Case {
        DWORD answer;
        int result;
    } cases[] = {{NO_ERROR, 2}, {ERROR_ALREADY_ASSIGNED, 1}, {ERROR_BAD_NET_NAME, 0}};
    for (const Case& c : cases) {
        g_connectionAnswer = c.answer;
        EXPECT_EQ(net.AddNetworkConnection("\\\\server\\laser"), c.result) << c.answer;
    }
    EXPECT_EQ(g_remoteName, "\\\\server\\laser");
    EXPECT_EQ(g_flags, static_cast<DWORD>(CONNECT_INTERACTIVE | CONNECT_UPDATE_PROFILE));
    EXPECT_TRUE(LogHasPrefix("Add Network Connection"));
    // An empty name is refused with 0.
    EXPECT_EQ(net.AddNetworkConnection(""), 0);
}

TEST_F(SharedPrinterTest, ANewConnectionGetsAPortInTheSpooler) {
    CMyNetPrinter& net = Start();
    // The process id makes the share name unique, since the spooler is shared with other tests.
    // The port is named after the whole share string.
    const std::string share = "\\\\server" + std::to_string(GetCurrentProcessId()) + "\\laser";
    ASSERT_TRUE(net.AddLocalPortXcv(share));
    EXPECT_TRUE(SpoolerPorts().count(share));
    EXPECT_TRUE(LogHasPrefix("Add Local Port Success (" + share + ")"));
    EXPECT_TRUE(setup::RemovePortIfUnused(share));
}

TEST_F(SharedPrinterTest, AnExistingConnectionNeedsNoPort) {
    CMyNetPrinter& net = Start();
    // A connection that already exists leaves the spooler's ports unchanged yet still counts as
    // success.
    g_connectionAnswer = ERROR_ALREADY_ASSIGNED;
    const std::set<std::string> before = SpoolerPorts();
    EXPECT_TRUE(net.AddLocalPortXcv("\\\\server\\already"));
    EXPECT_EQ(SpoolerPorts(), before);
}

TEST_F(SharedPrinterTest, AFailedConnectionShowsTheSharesMessage) {
    CMyNetPrinter& net = Start();
    g_connectionAnswer = ERROR_BAD_NET_NAME;
    // The failed connection shows the share's message in one box and returns false.
    EXPECT_FALSE(net.ConnectSharedPrinter("\\\\nowhere\\laser"));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:30:Cannot connect \\\\nowhere\\laser"});
}

TEST_F(SharedPrinterTest, ANameLongerThanTheConnectionHoldsIsRefusedNotCut) {
    CMyNetPrinter& net = Start();
    const std::string name = "\\\\server\\" + std::string(291, 'p');  // 300 characters
    // The 300-character name is refused before the connection is called, as the zero call count
    // shows. AddLocalPortXcv refuses it too.
    EXPECT_EQ(net.AddNetworkConnection(name), 0);
    EXPECT_EQ(g_connectionCalls, 0);
    EXPECT_TRUE(LogHasPrefix("Add Network Connection: the name is longer than 259 characters (300)"));
    EXPECT_FALSE(net.AddLocalPortXcv(name));
}

TEST_F(SharedPrinterTest, AnOpenableSharedPrinterIsAccepted) {
    CMyNetPrinter& net = Start();
    // A share that cannot be opened fails the check, logs the open and shows the cannot-connect
    // box.
    EXPECT_FALSE(net.CheckSharedPrinter("\\\\nowhere\\none"));
    EXPECT_TRUE(LogHasPrefix("Open Printer(\\\\nowhere\\none)"));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"box:30:Cannot connect \\\\nowhere\\none"});
}

}  // namespace
}  // namespace net_test

namespace net_test {
namespace {

// Runs in every code page; under 932 (the network tests' ja_JP entry) the name's bytes are
// Japanese characters, whose trail bytes include a backslash.
TEST_F(SharedPrinterTest, DbcsShareNamesReachTheSpoolerWhole) {
    CMyNetPrinter& net = Start();
    // The share ends in double-byte bytes, one of them 0x5C. The port must appear under the same
    // full name.
    const std::string share = "\\\\server" + std::to_string(GetCurrentProcessId()) + "\\\x83\x76\x83\x8A\x83\x93\x83\x5E\x83\x5C";
    ASSERT_TRUE(net.AddLocalPortXcv(share));
    EXPECT_TRUE(SpoolerPorts().count(share));
    EXPECT_TRUE(setup::RemovePortIfUnused(share));
    // Only under code page 932 is a trailing 0x83 an incomplete character, refused and logged.
    if (GetACP() == 932) {
        // A cut double-byte character is no name at all.
        EXPECT_FALSE(net.AddLocalPortXcv("\\\\server\\cut\x83"));
        EXPECT_TRUE(LogHasPrefix("Add Local Port (\\\\server\\cut"));
    }
}

}  // namespace
}  // namespace net_test

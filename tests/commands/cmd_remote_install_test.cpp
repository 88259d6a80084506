// The remote install: the reports (message 2037) a real window receives per computer, what
// the stand-in module finds on each computer's share, the account password kept out of the
// registry, the registry file and the logs, and a second command while a worker runs.
#include "command_fixture.h"

#include "commands/remote_install.h"
#include "common/window_messages.h"
#include "support/message_pump.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace command_test {
namespace {

using setup::commands::RemoteInstallBlock;
using setup::commands::RemoteInstallRequest;

constexpr const char* kRemoteInfo = "Software\\CmdTestMaker\\Cmd Test\\Installing\\Remote_Info";
constexpr const char* kPassword = "Pw-7f3Kq!x";

// A message-only window of the test thread that records the wParam of every 2037 it is sent;
// `onReport` runs after recording (from inside the worker's SendMessage).
class ReportWindow {
public:
    ReportWindow() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CmdTestRemoteReports";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReportWindow() { DestroyWindow(window); }
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    int Ends() const { return static_cast<int>(std::count(reports.begin(), reports.end(), 6)); }
    // Handles messages until `count` end reports arrived (or a generous time passed).
    bool WaitForEnds(int count) {
        return test_support::PumpUntil([this, count] { return Ends() >= count; });
    }

    HWND window = nullptr;
    std::vector<int> reports;
    std::function<void(WPARAM)> onReport;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == setup::messages::kInstallStatus) {
            auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            EXPECT_EQ(lParam, 0);
            self->reports.push_back(static_cast<int>(wParam));
            if (self->onReport) self->onReport(wParam);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

class CmdRemoteInstallTest : public CommandTest {
protected:
    void TearDown() override {
        operator_.reset();  // the worker ends before the files go
        if (global_) DeleteFileA(RegistryFile().c_str());
        CommandTest::TearDown();
    }

    // The medium, with the remote-install stand-in or without it, and a subfolder the copy to
    // each computer must take along.
    void WriteRemoteMedium(bool withModule = true) {
        WriteMedium(withModule ? "REMOTE_INSTALL_DLL = " + StandinDir() + "\\Kxrmtint.dll\n" : "", "");
        Write("data\\payload\\driver.inf", "[Version]\n");
    }
    // The staged Installing key and the remote settings; an empty address leaves its PC_<n> out.
    static void WriteSettings(const std::vector<std::string>& computers, const std::string& password = kPassword) {
        test_support::RawText(HKEY_LOCAL_MACHINE, kInstalling, "Install_Type", "Typical");
        test_support::RawText(HKEY_LOCAL_MACHINE, kRemoteInfo, "User_Name", "admin");
        test_support::RawText(HKEY_LOCAL_MACHINE, kRemoteInfo, "Password", password);
        test_support::RawText(HKEY_LOCAL_MACHINE, kRemoteInfo, "Domain", "OFFICE");
        test_support::RawNumber(HKEY_LOCAL_MACHINE, kRemoteInfo, "NumOfPCs", static_cast<DWORD>(computers.size()));
        for (std::size_t i = 0; i < computers.size(); ++i) {
            if (computers[i].empty()) continue;
            test_support::RawText(HKEY_LOCAL_MACHINE, kRemoteInfo, ("PC_" + std::to_string(i)).c_str(),
                                  computers[i]);
        }
    }
    static void SetPassword(const std::string& password) {
        test_support::RawText(HKEY_LOCAL_MACHINE, kRemoteInfo, "Password", password);
    }

    // The folder standing for a computer's administrative share.
    std::string Share(const std::string& address) const { return Scratch("share-" + address); }
    // Creates and maps a share per address; `more`: further simulation lines.
    void MapShares(const std::vector<std::string>& addresses, const std::string& more = {}) {
        std::string sim = "[REMOTE.SHARES]\r\n";
        for (const std::string& address : addresses) {
            CreateDirectoryA(Share(address).c_str(), nullptr);
            sim += address + "=" + Share(address) + "\r\n";
        }
        WriteSim(sim + more);
    }
    bool Reached(const std::string& address) const {
        const std::string share = Share(address);
        return FileExists(share + "\\Setup\\Setup.dat") && FileExists(share + "\\Setup\\data\\payload\\driver.inf") &&
               FileExists(share + "\\RtReg.reg") && FileExists(share + "\\request.txt");
    }
    std::vector<std::string> Request(const std::string& address) const {
        return test_support::CrLfLines(test_support::ReadBytes(Share(address) + "\\request.txt"));
    }
    std::vector<std::string> ExpectedRequest(const std::string& address, std::size_t passwordLength) const {
        return {"RemoteAddress=" + address,
                "LocalAddress=",
                "UserName=admin",
                "Password=" + std::to_string(passwordLength) + " characters",
                "Domain=OFFICE",
                "SourceFolder=" + medium_,
                "RegistryFile=" + RegistryFile(),
                "CommandLine=Setup.exe /Remote"};
    }
    int RemoteCalls() const {
        int calls = 0;
        for (const std::string& line : StandinCalls()) calls += line.rfind("DoRemoteInstall(", 0) == 0 ? 1 : 0;
        return calls;
    }
    std::string RegistryFile() const { return global_->TempDir() + "\\RtReg.reg"; }

    // A fresh registry and call log for the next case of a table.
    void NextCase() {
        operator_.reset();
        CleanRegistry();
        DeleteFileA((root_ + "\\calls.log").c_str());
    }

    // Runs the command with the window as the wizard's, waits for its end report (when one is
    // expected) and for the worker.
    bool RunWithWindow(ReportWindow& window, bool expectEnd = true) {
        FakeWizard wizard;
        wizard.window = window.window;
        CCmdOperator& op = Start(&wizard);
        const bool result = op.RunCommandLine("CT_RUN_REMOTE_INSTALL");
        if (expectEnd) {
            EXPECT_TRUE(window.WaitForEnds(1));
        }
        operator_.reset();  // joins the worker, handling what it still sends
        return result;
    }
};

TEST_F(CmdRemoteInstallTest, EachComputerIsReportedAndReachedThroughItsShare) {
    struct Case {
        const char* name;
        bool withModule;
        std::vector<std::string> computers;  // "": PC_<n> missing
        std::vector<std::string> shares;
        const char* sim;
        std::vector<int> reports;
        std::vector<std::string> reached;
        int calls;
    } cases[] = {
        {"no computers", true, {}, {}, "", {6}, {}, 0},
        {"PC_1 missing of three", true, {"10.0.1.1", "", "10.0.1.3"}, {"10.0.1.1", "10.0.1.3"}, "",
         {2, 1, 2, 1, 6}, {"10.0.1.1", "10.0.1.3"}, 2},
        // No share: not reached. A reached computer may still answer failure.
        {"unreachable and refusing", true, {"10.0.2.1", "10.0.2.2", "10.0.2.3"}, {"10.0.2.1", "10.0.2.3"},
         "[REMOTE]\r\n10.0.2.3=0\r\n", {2, 1, 2, 0, 2, 0, 6}, {"10.0.2.1", "10.0.2.3"}, 3},
        {"no remote-install module", false, {"10.0.3.1"}, {"10.0.3.1"}, "", {6}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        WriteRemoteMedium(c.withModule);
        WriteSettings(c.computers);
        MapShares(c.shares, c.sim);
        ReportWindow window;
        EXPECT_TRUE(RunWithWindow(window));
        EXPECT_EQ(window.reports, c.reports);
        EXPECT_EQ(RemoteCalls(), c.calls);
        for (const std::string& address : c.shares) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), address) != c.reached.end();
            EXPECT_EQ(Reached(address), reached) << address;
            if (reached) {
                EXPECT_EQ(Request(address), ExpectedRequest(address, std::strlen(kPassword))) << address;
            }
        }
    }
}

TEST_F(CmdRemoteInstallTest, SilentRunInstallsWithoutReports) {
    WriteRemoteMedium();
    WriteSettings({"10.0.4.1"});
    MapShares({"10.0.4.1"});
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommandLine("CT_RUN_REMOTE_INSTALL"));
    operator_.reset();
    EXPECT_TRUE(Reached("10.0.4.1"));
    EXPECT_EQ(RemoteCalls(), 1);
}

// The password leaves the registry before the Installing key is saved: neither the registry
// file (which every remote computer receives) nor either log holds it.
TEST_F(CmdRemoteInstallTest, PasswordIsNeverLeftReadable) {
    WriteRemoteMedium();
    WriteSettings({"10.0.5.1"});
    MapShares({"10.0.5.1"});
    ReportWindow window;
    EXPECT_TRUE(RunWithWindow(window));
    ASSERT_EQ(window.reports, (std::vector<int>{2, 1, 6}));

    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kRemoteInfo, "Password"));
    const std::string saved = test_support::ReadBytes(RegistryFile());
    EXPECT_NE(saved.find("\"User_Name\"=\"admin\""), std::string::npos) << saved;
    for (const std::string& file : {RegistryFile(), Share("10.0.5.1") + "\\RtReg.reg",
                                    Share("10.0.5.1") + "\\request.txt", root_ + "\\calls.log", log_->FilePath()}) {
        SCOPED_TRACE(file);
        const std::string bytes = test_support::ReadBytes(file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.find(kPassword), std::string::npos);
        EXPECT_EQ(bytes.find("\"Password\""), std::string::npos);
    }
    // What the module received: the whole password.
    EXPECT_NE(test_support::ReadBytes(root_ + "\\calls.log").find(",admin,password:10,OFFICE,"), std::string::npos);
    EXPECT_EQ(Request("10.0.5.1"), ExpectedRequest("10.0.5.1", std::strlen(kPassword)));
}

TEST_F(CmdRemoteInstallTest, PasswordOf256CharactersFillsItsField) {
    WriteRemoteMedium();
    WriteSettings({"10.0.6.1"}, std::string(256, 'q'));
    MapShares({"10.0.6.1"});
    ReportWindow window;
    EXPECT_TRUE(RunWithWindow(window));
    EXPECT_EQ(window.reports, (std::vector<int>{2, 1, 6}));
    // The next field (the domain) is read on its own: the password ran up to it unterminated.
    EXPECT_EQ(Request("10.0.6.1"), ExpectedRequest("10.0.6.1", 256));
}

TEST_F(CmdRemoteInstallTest, RequestFieldsAreCutAt256CharactersAndCleared) {
    RemoteInstallRequest request;
    std::memset(request.bytes, 'x', sizeof(request.bytes));
    const char* password = request.bytes + 3 * 256;
    const char* domain = request.bytes + 4 * 256;

    setup::commands::SetRequestField(request, setup::commands::kPassword, std::string(300, 'p').c_str());
    EXPECT_EQ(std::string(password, 256), std::string(256, 'p'));  // no NUL inside the field
    EXPECT_EQ(domain[0], 'x');                                     // the next field is untouched
    EXPECT_EQ(request.bytes[3 * 256 - 1], 'x');                    // and so is the one before

    setup::commands::SetRequestField(request, setup::commands::kPassword, "abc");
    EXPECT_EQ(std::string(password, 256), "abc" + std::string(253, '\0'));
    setup::commands::SetRequestField(request, setup::commands::kDomain, nullptr);
    EXPECT_EQ(std::string(domain, 256), std::string(256, '\0'));
}

// The worker ends without a word when the account cannot be read; the password leaves the
// registry all the same. A password too long for the block counts as missing.
TEST_F(CmdRemoteInstallTest, IncompleteAccountSendsNothing) {
    struct Case {
        const char* name;
        const char* deleted;  // value taken out of the settings
        std::string password;
    } cases[] = {
        {"no user name", "User_Name", kPassword},
        {"no domain", "Domain", kPassword},
        {"no number of computers", "NumOfPCs", kPassword},
        {"no password", "Password", kPassword},
        {"password longer than 259 characters", nullptr, std::string(300, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        WriteRemoteMedium();
        WriteSettings({"10.0.7.1"}, c.password);
        if (c.deleted) RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRemoteInfo, c.deleted);
        MapShares({"10.0.7.1"});
        ReportWindow window;
        EXPECT_TRUE(RunWithWindow(window, false));
        EXPECT_TRUE(window.reports.empty());
        EXPECT_EQ(RemoteCalls(), 0);
        EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kRemoteInfo, "Password"));
    }
}

// The block's password is wiped however the worker ends.
TEST_F(CmdRemoteInstallTest, WorkerWipesTheBlocksPasswordOnEveryPath) {
    WriteRemoteMedium();
    MapShares({"10.0.8.1"});
    Start(nullptr);
    struct Case {
        const char* name;
        bool account;
        bool module;
        DWORD exitCode;
        std::vector<int> reports;
    } cases[] = {
        {"incomplete account", false, true, 0, {}},
        {"no module function", true, false, 0, {6}},
        {"all computers done", true, true, 1, {2, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanRegistry();
        WriteSettings({"10.0.8.1"});
        if (!c.account) RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kRemoteInfo, "User_Name");
        ReportWindow window;
        RemoteInstallBlock block;
        block.window = window.window;
        lstrcpyA(block.settingsKey, kRemoteInfo);
        block.modules = c.module ? &global_->Modules() : nullptr;
        lstrcpyA(block.sourceFolder, medium_.c_str());
        test_support::WriteBytes(Scratch("RtReg.reg"), "REGEDIT4\r\n");
        lstrcpyA(block.registryFile, Scratch("RtReg.reg").c_str());
        lstrcpyA(block.commandLine, "Setup.exe /Remote");
        lstrcpyA(block.password, kPassword);
        block.hasPassword = true;
        // Reports are sent from this thread here, so they arrive at once.
        EXPECT_EQ(setup::commands::RemoteInstallWorker(block), c.exitCode);
        EXPECT_EQ(window.reports, c.reports);
        EXPECT_FALSE(block.hasPassword);
        EXPECT_EQ(std::string(block.password, sizeof(block.password)), std::string(sizeof(block.password), '\0'));
    }
}

TEST_F(CmdRemoteInstallTest, FailingSaveStartsNothing) {
    WriteRemoteMedium();
    MapShares({"10.0.9.1"});
    ReportWindow window;
    FakeWizard wizard;
    wizard.window = window.window;
    CCmdOperator& op = Start(&wizard);
    test_support::WriteBytes(RegistryFile(), "stale");
    // No Installing key (the run's start-up made one): nothing to save.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kInstalling);
    ASSERT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalling));
    EXPECT_FALSE(op.RunCommandLine("CT_RUN_REMOTE_INSTALL"));
    operator_.reset();
    EXPECT_TRUE(window.reports.empty());
    EXPECT_FALSE(FileExists(RegistryFile()));  // the stale file went first
    EXPECT_EQ(RemoteCalls(), 0);
}

// A second command waits for the first worker, also when it runs from the handler of one of
// that worker's reports (the worker is then waiting for the handler to return).
TEST_F(CmdRemoteInstallTest, SecondCommandWaitsForTheFirstWorker) {
    for (bool fromHandler : {false, true}) {
        SCOPED_TRACE(fromHandler ? "from the first report's handler" : "right after the first command");
        NextCase();
        WriteRemoteMedium();
        WriteSettings({"10.0.10.1", "10.0.10.2"});
        MapShares({"10.0.10.1", "10.0.10.2"});
        ReportWindow window;
        FakeWizard wizard;
        wizard.window = window.window;
        CCmdOperator& op = Start(&wizard);
        bool started = false;
        bool second = false;
        auto runSecond = [&] {
            started = true;
            SetPassword(kPassword);  // the first command took it out
            second = op.RunCommandLine("CT_RUN_REMOTE_INSTALL");
        };
        if (fromHandler) {
            // The first worker's later reports arrive while the second command waits for it.
            window.onReport = [&](WPARAM status) {
                if (status == 2 && !started) runSecond();
            };
        }
        EXPECT_TRUE(op.RunCommandLine("CT_RUN_REMOTE_INSTALL"));
        if (!fromHandler) runSecond();
        EXPECT_TRUE(window.WaitForEnds(2));
        operator_.reset();
        EXPECT_TRUE(second);
        EXPECT_EQ(window.reports, (std::vector<int>{2, 1, 2, 1, 6, 2, 1, 2, 1, 6}));
        EXPECT_EQ(RemoteCalls(), 4);
        EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, kRemoteInfo, "Password"));
    }
}

}  // namespace
}  // namespace command_test

// Termination (roll-back when nothing counts as installed) and the cancel question.
#include "command_fixture.h"

#include "fileops/uninstall_record.h"
#include "network/net_printer.h"

namespace command_test {
namespace {

// Both helpers stage state for CT_APP_TERMINATE: a recorded file that roll-back may delete, and an
// Installed key that makes item 0 count as installed.
class CmdTerminationTest : public RecordingCommandTest {
protected:
    // A file this run created and recorded.
    std::string RecordedFile() {
        // The file is written before it is recorded, so roll-back has a real file whose deletion
        // can be seen.
        std::string path = Scratch("created.txt");
        test_support::WriteBytes(path, "x");
        EXPECT_TRUE(setup::AddRecordEntry(path.c_str(), setup::kRecordFile));
        return path;
    }
    void MarkInstalled() {
        // This must run before Start: the operator reads Dest_Dir and InstallNow 2 at start-up,
        // which the test then sees as installed == 1.
        test_support::RawText(HKEY_LOCAL_MACHINE, kInstalled, "Dest_Dir", Destination());
        test_support::RawNumber(HKEY_LOCAL_MACHINE, std::string(kInstalled) + "\\Items\\ITEM0", "InstallNow", 2);
    }
};

// With no item installed, termination deletes the recorded file and removes both the Installed and
// Installing keys. It then asks to quit exactly once.
TEST_F(CmdTerminationTest, NothingInstalledRollsBack) {
    WriteMedium(ItemSections(1), "");
    CCmdOperator& op = Start();
    std::string file = RecordedFile();
    test_support::RawText(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", "1");
    EXPECT_TRUE(op.RunCommandLine("CT_APP_TERMINATE"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalled));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalling));
    EXPECT_EQ(quitRequests_, 1);
    EXPECT_TRUE(op.QuitRequested());
}

// Once an item counts as installed, termination keeps the recorded file and writes it into the
// record as File0. The Installing key still goes.
TEST_F(CmdTerminationTest, InstalledItemsKeepTheRecord) {
    WriteMedium(ItemSections(1), "");
    MarkInstalled();
    CCmdOperator& op = Start();
    ASSERT_EQ(items_->GetItem(0).installed, 1);
    std::string file = RecordedFile();
    EXPECT_TRUE(op.RunCommandLine("CT_APP_TERMINATE"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalledRecord, "File0"), file);
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalling));
    EXPECT_EQ(quitRequests_, 1);
}

// The TCP/IP ports a run made go with a cancelled run (network models only); a run that ends
// otherwise leaves them to the uninstall record.
TEST_F(CmdTerminationTest, ACancelledNetworkRunRemovesItsPorts) {
    // Each pass rewrites the medium and starts a fresh operator, so the two ways of ending share
    // no state.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "terminate");
        // The data continues the module section of the fixture's data file.
        WriteMedium("NETWORKMAN_DLL = " + StandinDir() + "\\KxNetMan.dll\n[OPTION]\nNETWORK = 1\n" + ItemSections(1), "");
        CCmdOperator& op = Start();
        CMyNetPrinter network(*global_);
        network.LoadNetworkInfo("NETWORK_PRINTER_INFO");
        // The network printer lives only inside this loop body, so the pointer is cleared at the
        // end of each pass before the object goes away.
        op.Context().network = &network;
        const std::string ports = std::string(kInstalling) + "\\Port";
        // One port is staged under Installing\Port, with its count set to 1.
        test_support::RawText(HKEY_LOCAL_MACHINE, ports, "NetPort_0", "IP_127.0.0.60");
        test_support::RawNumber(HKEY_LOCAL_MACHINE, ports, "NumOfNetPort", 1);
        // The call log is deleted so the count below sees only calls made by the ending command.
        DeleteFileA((root_ + "\\calls.log").c_str());
        // With kCancelNoQuestion, CT_DLG_CANCEL ends the run without asking, just as
        // CT_APP_TERMINATE does.
        op.SetCancelType(CCmdOperator::kCancelNoQuestion);
        EXPECT_TRUE(op.RunCommandLine(cancel ? "CT_DLG_CANCEL" : "CT_APP_TERMINATE"));
        int deletions = 0;
        for (const std::string& line : StandinCalls()) deletions += line.rfind("MyDelNetworkPort(IP_127.0.0.60,", 0) == 0;
        EXPECT_EQ(deletions, cancel ? 1 : 0);
        op.Context().network = nullptr;
    }
}

// ReadCancelType must follow Start to pick up CANCEL_TYPE. NULL asks nothing and quits.
// RESUME_EXIT asks with style 36, where IDOK resumes and IDCANCEL quits. OK_CANCEL asks with style
// 34, where IDOK quits.
TEST_F(CmdTerminationTest, CancelAsksAsConfigured) {
    const std::string defaultText =
        "Setup is not complete. If you quit the setup program now, the components you requested to add/remove "
        "will not be installed/uninstalled.\r\nYou may run the setup program at a later time to complete the "
        "operations.\r\nAre you sure you want to quit the setup?";
    struct Case {
        const char* name;
        const char* cancelType;
        int answer;
        bool quits;
        const char* style;
    } cases[] = {
        {"no question", "NULL", IDOK, true, nullptr},
        {"resume", "RESUME_EXIT", IDOK, false, "36"},
        {"exit", "RESUME_EXIT", IDCANCEL, true, "36"},
        {"yes", "OK_CANCEL", IDOK, true, "34"},
        {"no", "OK_CANCEL", IDCANCEL, false, "34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMedium("", "", std::string("CANCEL_TYPE = ") + c.cancelType + "\n");
        FakeWizard wizard;
        wizard.answer = c.answer;
        // The quit counter is reset for each case because it adds up across starts.
        quitRequests_ = 0;
        CCmdOperator& op = Start(&wizard);
        op.ReadCancelType();
        EXPECT_TRUE(op.RunCommandLine("CT_DLG_CANCEL"));
        EXPECT_EQ(quitRequests_, c.quits ? 1 : 0);
        if (c.style) {
            EXPECT_EQ(wizard.calls, std::vector<std::string>{std::string("ask:") + c.style + ":" + defaultText});
        } else {
            EXPECT_TRUE(wizard.calls.empty());
        }
    }
}

// CANCEL_MSG replaces the default text, and with no CANCEL_TYPE the question uses style 36, where
// IDCANCEL quits. A silent run has no window to ask; its logged answer of 1 does not quit.
TEST_F(CmdTerminationTest, CancelTextFromTheConfigureFileAndSilentRunsGoOn) {
    WriteMedium("", "", "[CANCEL_DLG]\nCANCEL_MSG = Really quit?\n");
    FakeWizard wizard;
    wizard.answer = IDCANCEL;
    CCmdOperator& op = Start(&wizard);
    EXPECT_TRUE(op.RunCommandLine("CT_DLG_CANCEL"));
    EXPECT_EQ(wizard.calls, std::vector<std::string>{"ask:36:Really quit?"});
    EXPECT_EQ(quitRequests_, 1);

    quitRequests_ = 0;
    CCmdOperator& silent = Start(nullptr);
    EXPECT_TRUE(silent.RunCommandLine("CT_DLG_CANCEL"));
    EXPECT_EQ(quitRequests_, 0);
    EXPECT_TRUE(LogHas("Message (no window to ask, answered 1): Really quit?"));
}

}  // namespace
}  // namespace command_test

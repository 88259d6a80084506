// CT_INSTALL_UPDATE: shortcuts (filtered, recorded unless kept), the uninstall entry, the
// destination folder in the record, the Plug and Play refresh around the watcher, the commit.
#include "command_fixture.h"

#include "fileops/uninstall_record.h"

namespace command_test {
namespace {

class CmdInstallUpdateTest : public RecordingCommandTest {
protected:
    // Programs-menu shortcuts: the prefix's Desktop is a link to the host's home folder.
    std::string Commands() const {
        std::string target = Medium("tool.exe");
        return "[SC_KEEP]\nNAME = CmdTest Keep\nTARGET = " + target + "\nFOLDER_NAME = CmdTest Group\nDELETE = 0\n"
               "[SC_GONE]\nNAME = CmdTest Gone\nTARGET = " + target + "\nFOLDER_NAME = CmdTest Group\n"
               "[SC_OTHEROS]\nNAME = CmdTest Other\nTARGET = " + target + "\nFOLDER_NAME = CmdTest Group\nUNSUPPORTED_OS = TESTOS\n"
               "[ADD_REG.UNINSTKEY]\nKEYNAME = Software\\CmdTestScratch\\Uninstall\nVALUE = REG_SZ, DisplayName, Cmd Test\n"
               "VALUE = REG_SZ, InstallLocation, $DEST_DIR$\n";
    }
};

TEST_F(CmdInstallUpdateTest, ShortcutsUninstallEntryRecordAndCommit) {
    WriteMedium(ItemSections(1) + "[OPTION]\nDEVICE_INSTALL = 0\n", Commands());
    CCmdOperator& op = Start(nullptr);
    for (const char* name : {"SC_KEEP", "SC_GONE", "SC_OTHEROS"}) ASSERT_TRUE(items_->StageShortcut(name));
    const std::string staged = std::string(kInstalling) + "\\Items\\ITEM0";
    test_support::RawNumber(HKEY_LOCAL_MACHINE, staged, "InstallNow", 2);
    test_support::RawText(HKEY_LOCAL_MACHINE, staged, "UninstCmd", Medium("tool.exe"));
    test_support::RawText(HKEY_LOCAL_MACHINE, kInstalling, "Dest_Dir", Destination());
    // The run made the destination folder (start-up records what it creates).
    setup::AddRecordEntry(Destination().c_str(), setup::kRecordFolder);

    EXPECT_TRUE(op.RunCommandLine("CT_INSTALL_UPDATE"));

    EXPECT_TRUE(LogHas(std::string("Create Shorcut [") + kInstalling + "\\Shortcut\\SC_KEEP]"));
    EXPECT_TRUE(LogHas(std::string("Create Shorcut [") + kInstalling + "\\Shortcut\\SC_GONE]"));
    EXPECT_FALSE(LogHasPrefix(std::string("Create Shorcut [") + kInstalling + "\\Shortcut\\SC_OTHEROS]"));
    EXPECT_TRUE(LogHas("Save Installed Registry Key"));
    // The uninstall entry, through CT_ADDREG of the item list's section.
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Uninstall", "DisplayName"), "Cmd Test");
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, "Software\\CmdTestScratch\\Uninstall", "InstallLocation"),
              Destination());
    // Committed: the record holds the removable shortcut only and the installation folder.
    EXPECT_EQ(test_support::Number(HKEY_LOCAL_MACHINE, kInstalledRecord, "NumOfShortcuts"), 1u);
    std::string shortcut = test_support::Text(HKEY_LOCAL_MACHINE, kInstalledRecord, "Shortcut0");
    EXPECT_NE(shortcut.find("CmdTest Gone"), std::string::npos) << shortcut;
    EXPECT_TRUE(FileExists(shortcut));
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalledRecord, "DestDir0"), Destination() + "\\Install");
    EXPECT_EQ(test_support::Number(HKEY_LOCAL_MACHINE, std::string(kInstalled) + "\\Items\\ITEM0", "InstallNow"), 2u);
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalled, "Dest_Dir"), Destination());
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kRunningRecord));
    EXPECT_TRUE(watcher_.empty());  // no device install: no refresh
    EXPECT_FALSE(LogHasPrefix("Call SystemRefresh"));
}

// The Install folder goes with all it holds only when the installation made it (it or a folder
// above it is recorded as made); one that was there before keeps what the user had in it.
TEST_F(CmdInstallUpdateTest, TheInstallFolderIsRemovedWholeOnlyWhenTheInstallationMadeIt) {
    struct Case {
        const char* name;
        std::string createdFolder;  // recorded as made by the run; empty: none
        bool wholeRemoval;
    } cases[] = {
        {"destination made by the run", Destination(), true},
        {"Install folder made by the run", Destination() + "\\Install", true},
        {"both there before", "", false},
    };
    WriteMedium(ItemSections(1) + "[OPTION]\nDEVICE_INSTALL = 0\n", Commands());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanRegistry();
        CCmdOperator& op = Start(nullptr);
        RestartLog();
        if (!c.createdFolder.empty()) setup::AddRecordEntry(c.createdFolder.c_str(), setup::kRecordFolder);
        EXPECT_TRUE(op.RunCommandLine("CT_INSTALL_UPDATE"));
        EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalledRecord, "DestDir0") != test_support::kMissing,
                  c.wholeRemoval);
        EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, kInstalledRecord, "DestDir1"), test_support::kMissing);
        EXPECT_EQ(LogHas(Destination() + "\\Install existed before the installation: removed only as far as it made it"),
                  !c.wholeRemoval);
    }
}

TEST_F(CmdInstallUpdateTest, ConnectedDeviceRefreshesAroundTheWatcher) {
    WriteMedium(ItemSections(1) + "[OPTION]\nDEVICE_INSTALL = 1\n", Commands());
    WriteSim("[USB]\nAvailable=1\nCount=1\n[USB.0]\nVIDPID=VID_0482&PID_0001\nPort=USB001\n");
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommandLine("CT_INSTALL_UPDATE"));
    EXPECT_EQ(watcher_, (std::vector<bool>{false, true}));
    EXPECT_TRUE(LogHas("Call SystemRefresh(CmdTestMakerFS-1,VID_0482&PID_0001)"));
}

}  // namespace
}  // namespace command_test

// CT_DELETE_ALL: refused while an item is installed; otherwise the uninstaller is copied and
// started, the installed record removed, the uninstall entry and the Installed key deleted.
#include "command_fixture.h"

#include "fileops/uninstall_record.h"

namespace command_test {
namespace {

class CmdDeleteAllTest : public RecordingCommandTest {
protected:
    static constexpr const char* kEntry = "Software\\CmdTestScratch\\Uninstall";
    std::string Commands() const {
        return std::string("[ADD_REG.UNINSTKEY]\nKEYNAME = ") + kEntry + "\nVALUE = REG_SZ, DisplayName, Cmd Test\n" +
               "DELETE_KEY = 1\n";
    }
    std::string InstalledFile() {
        std::string path = Scratch("installed.txt");
        test_support::WriteBytes(path, "x");
        EXPECT_TRUE(setup::AddRecordEntry(path.c_str(), setup::kRecordFile, kInstalledRecord));
        test_support::RawText(HKEY_LOCAL_MACHINE, kEntry, "DisplayName", "Cmd Test");
        return path;
    }
};

TEST_F(CmdDeleteAllTest, RefusedWhileAnItemIsInstalled) {
    WriteMedium(ItemSections(1), Commands());
    test_support::RawNumber(HKEY_LOCAL_MACHINE, std::string(kInstalled) + "\\Items\\ITEM0", "InstallNow", 2);
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    EXPECT_FALSE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalledRecord));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kEntry));
}

TEST_F(CmdDeleteAllTest, RemovesEverythingAndHandsOver) {
    Write("data\\ROZirOvo.exe", test_support::ReadBytes(StandinDir() + "\\installer_task.exe"));
    WriteMedium(ItemSections(1), Commands());
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kEntry));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalled));
    // The uninstaller runs from a recorded copy in the temporary folder.
    std::string copy = global_->TempDir();
    copy = (copy.empty() || copy.back() != '\\' ? copy + "\\" : copy) + "ROZirOvo.exe";
    EXPECT_TRUE(FileExists(copy)) << copy;
    EXPECT_FALSE(LogHas("Copy uninstaller fail. create uninstall process fail!!"));
}

TEST_F(CmdDeleteAllTest, MissingUninstallerIsLoggedAndRemovalGoesOn) {
    WriteMedium(ItemSections(1), Commands());
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_TRUE(LogHas("Copy uninstaller fail. create uninstall process fail!!"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalled));
}

}  // namespace
}  // namespace command_test

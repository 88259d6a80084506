// CT_DELETE_ALL: refused while an item is installed; otherwise the uninstaller is copied and
// started, the installed record removed, the uninstall entry and the Installed key deleted.
#include "command_fixture.h"

#include "commands/uninstaller_command.h"
#include "common/path_text.h"
#include "fileops/file_operations.h"
#include "fileops/uninstall_record.h"
#include "support/wait_until.h"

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
    // The Install folder as a run that made it records it.
    void InstallFolderMadeByInstallation() {
        EXPECT_TRUE(setup::AddRecordEntry(global_->InstallDir().c_str(), setup::kRecordDestinationFolder,
                                          kInstalledRecord));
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

// The uninstaller (the stand-in, which waits for this process like the maker's waits for
// Setup) runs from a new random folder of its own: a version.dll planted in the temporary
// folder is not loaded into it. Its copy is not recorded, so ending the run while it still
// runs asks for no restart.
TEST_F(CmdDeleteAllTest, RemovesEverythingAndHandsOver) {
    Write("data\\ROZirOvo.exe", test_support::ReadBytes(StandinDir() + "\\ROZirOvo.exe"));
    WriteMedium(ItemSections(1), Commands());
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    InstallFolderMadeByInstallation();
    const std::string temp = setup::path::WithoutTrailingBackslash(global_->TempDir());
    const std::string planted = temp + "\\version.dll";
    const std::string marker = planted + ".loaded";
#if defined(SETUP_PLANTED_VERSION_DLL)
    ASSERT_TRUE(CopyFileA(test_support::WinePath(SETUP_PLANTED_VERSION_DLL).c_str(), planted.c_str(), FALSE));
#endif
    DeleteFileA(marker.c_str());
    // Under Wine a version.dll beside a program is only taken when the program prefers native
    // libraries (Windows always searches the program's folder first).
    const std::string overrides = "Software\\Wine\\AppDefaults\\ROZirOvo.exe";
    ASSERT_EQ(test_support::RawText(HKEY_CURRENT_USER, overrides + "\\DllOverrides", "version", "native,builtin"), 0);
    setup::ClearRestartNeeded();

    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kEntry));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalled));
    EXPECT_FALSE(LogHas("Copy uninstaller fail. create uninstall process fail!!"));

    // "Uninstaller(<its path>,<installation folder>,<process id>,<version bytes>)"
    std::string started;
    EXPECT_TRUE(test_support::WaitUntil([&] {
        std::string calls = test_support::ReadBytes(Scratch("calls.log"));
        std::size_t at = calls.find("Uninstaller(");
        if (at == std::string::npos) return false;
        started = calls.substr(at + 12, calls.find(',', at) - at - 12);
        return true;
    })) << "the uninstaller did not start";
    const std::string folder = setup::path::FolderOf(started);
    EXPECT_EQ(setup::path::FolderOf(folder), temp) << started;
    EXPECT_TRUE(setup::commands::IsHandOffFolderName(setup::path::FileNameOf(folder))) << started;
    EXPECT_EQ(setup::path::FileNameOf(started), "ROZirOvo.exe");
    EXPECT_FALSE(FileExists(temp + "\\ROZirOvo.exe"));
    EXPECT_FALSE(FileExists(marker)) << "the planted version.dll was loaded into the uninstaller";

    EXPECT_TRUE(op.RunCommandLine("CT_APP_TERMINATE"));
    EXPECT_FALSE(setup::RestartNeeded()) << "the running uninstaller's copy was scheduled for the restart";
    EXPECT_TRUE(FileExists(started));
    setup::ClearRestartNeeded();
    RegDeleteTreeA(HKEY_CURRENT_USER, overrides.c_str());
    DeleteFileA(planted.c_str());
    DeleteFileA(marker.c_str());
}

TEST_F(CmdDeleteAllTest, MissingUninstallerIsLoggedAndRemovalGoesOn) {
    WriteMedium(ItemSections(1), Commands());
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    InstallFolderMadeByInstallation();
    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_TRUE(LogHas("Copy uninstaller fail. create uninstall process fail!!"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, kInstalled));
}

// An Install folder that was there before the installation keeps what it had: the uninstaller,
// which takes the folder with all it holds, is not started for it.
TEST_F(CmdDeleteAllTest, AnInstallFolderThatWasThereBeforeIsNotHandedOver) {
    Write("data\\ROZirOvo.exe", test_support::ReadBytes(StandinDir() + "\\ROZirOvo.exe"));
    WriteMedium(ItemSections(1), Commands());
    CCmdOperator& op = Start(nullptr);
    std::string file = InstalledFile();
    ASSERT_TRUE(setup::CreateDirectoryPath(global_->InstallDir().c_str(), false));
    const std::string keep = global_->InstallDir() + "\\keep.txt";
    test_support::WriteBytes(keep, "mine");

    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_ALL"));
    EXPECT_TRUE(LogHas(global_->InstallDir() + " existed before the installation: the uninstaller is not started for it"));
    EXPECT_FALSE(LogHasPrefix("Copy uninstaller fail"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(test_support::ReadBytes(Scratch("calls.log")).find("Uninstaller("), std::string::npos);
    EXPECT_EQ(test_support::ReadBytes(keep), "mine");
}

}  // namespace
}  // namespace command_test

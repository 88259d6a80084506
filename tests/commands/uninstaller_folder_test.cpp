// The uninstaller's own folder: a new random one for every hand-off, and the removal of those
// earlier runs left.
#include "commands/uninstaller_folder.h"

#include "common/unique_handle.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using namespace setup::commands;

class UninstallerFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.Created()); }
    std::string Path(const std::string& relative) const { return scratch_.Path() + "\\" + relative; }
    bool Exists(const std::string& relative) const {
        return GetFileAttributesA(Path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void MakeFolder(const std::string& relative) { ASSERT_TRUE(CreateDirectoryA(Path(relative).c_str(), nullptr)); }
    void MakeFile(const std::string& relative) { test_support::WriteBytes(Path(relative), "MZ"); }

    test_support::ScratchFolder scratch_{"uninstfolder"};
};

// Each hand-off gets a folder of its own with a random name; the copy is writable, so a later
// run can delete it.
TEST_F(UninstallerFolderTest, CopyLandsInANewRandomFolder) {
    MakeFile("ROZirOvo.exe");
    SetFileAttributesA(Path("ROZirOvo.exe").c_str(), FILE_ATTRIBUTE_READONLY);
    MakeFolder("temp");
    const UninstallerCopyTarget target{Path("temp"), "ROZirOvo.exe"};

    std::string first = CopyUninstallerToOwnFolder(Path("ROZirOvo.exe"), target);
    std::string second = CopyUninstallerToOwnFolder(Path("ROZirOvo.exe"), target);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string& copy : {first, second}) {
        SCOPED_TRACE(copy);
        std::size_t slash = copy.find_last_of('\\');
        std::string folder = copy.substr(0, slash);
        std::size_t parentSlash = folder.find_last_of('\\');
        EXPECT_EQ(folder.substr(0, parentSlash), Path("temp"));
        EXPECT_TRUE(IsHandOffFolderName(folder.substr(parentSlash + 1)));
        EXPECT_EQ(copy.substr(slash + 1), "ROZirOvo.exe");
        DWORD attributes = GetFileAttributesA(copy.c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    }
    EXPECT_FALSE(Exists("temp\\ROZirOvo.exe"));
}

// A copy that fails leaves no folder behind; a missing parent makes none.
TEST_F(UninstallerFolderTest, FailedCopyLeavesNothing) {
    MakeFolder("temp");
    EXPECT_TRUE(CopyUninstallerToOwnFolder(Path("missing.exe"), {Path("temp"), "missing.exe"}).empty());
    WIN32_FIND_DATAA found;
    setup::UniqueFind find(FindFirstFileA(Path("temp\\SetupUninst-*").c_str(), &found));
    EXPECT_FALSE(find.valid()) << found.cFileName;
    MakeFile("ROZirOvo.exe");
    EXPECT_TRUE(CopyUninstallerToOwnFolder(Path("ROZirOvo.exe"), {Path("nowhere"), "ROZirOvo.exe"}).empty());
    EXPECT_FALSE(Exists("nowhere"));
}

// Only folders of the hand-off's own form go, and only when all they hold is files that can be
// deleted now: a running uninstaller stays for a later run, and nothing waits for a restart.
TEST_F(UninstallerFolderTest, StaleFoldersOfEarlierRunsAreRemoved) {
    const std::string ours = "SetupUninst-0123456789abcdef";
    MakeFolder("temp");
    MakeFolder("windows");
    MakeFolder("temp\\" + ours);
    MakeFile("temp\\" + ours + "\\ROZirOvo.exe");
    MakeFolder("windows\\SetupUninst-fedcba9876543210");
    MakeFile("windows\\SetupUninst-fedcba9876543210\\DiDareZA.exe");
    MakeFolder("temp\\SetupUninst-00000000000000aa");  // empty: the uninstaller ended and went
    MakeFolder("temp\\SetupUninst-running00000000");   // not our form
    MakeFile("temp\\SetupUninst-running00000000\\x.exe");
    MakeFolder("temp\\SetupUninst-1111111111111111");  // holds a folder: not ours to take
    MakeFolder("temp\\SetupUninst-1111111111111111\\sub");
    MakeFile("temp\\SetupUninst-2222222222222222");     // a file of that name
    MakeFolder("temp\\SetupUninst-3333333333333333");  // its uninstaller still runs
    MakeFile("temp\\SetupUninst-3333333333333333\\ROZirOvo.exe");
    {
        setup::UniqueFile running(CreateFileA(Path("temp\\SetupUninst-3333333333333333\\ROZirOvo.exe").c_str(),
                                              GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(running.valid());
        RemoveStaleHandOffFolders({Path("temp"), Path("windows"), ""});
    }
    EXPECT_FALSE(Exists("temp\\" + ours));
    EXPECT_FALSE(Exists("windows\\SetupUninst-fedcba9876543210"));
    EXPECT_FALSE(Exists("temp\\SetupUninst-00000000000000aa"));
    EXPECT_TRUE(Exists("temp\\SetupUninst-running00000000\\x.exe"));
    EXPECT_TRUE(Exists("temp\\SetupUninst-1111111111111111\\sub"));
    EXPECT_TRUE(Exists("temp\\SetupUninst-2222222222222222"));
    EXPECT_TRUE(Exists("temp\\SetupUninst-3333333333333333\\ROZirOvo.exe"));

    // Once it has ended, the next run takes it.
    RemoveStaleHandOffFolders({Path("temp")});
    EXPECT_FALSE(Exists("temp\\SetupUninst-3333333333333333"));
}

}  // namespace

// A recorded copy over a file that was there before keeps that file and gives it back at
// uninstall; files of the installation itself (this run or an earlier one) stay its own.
#include "fileops/replaced_files.h"

#include "fileops_fixture.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

class ReplacedFileTest : public FileOpsTest {
protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        installed_ = record_ + "Installed";
        SetInstalledRecordKey(installed_);
        SetReplacedFileBackupFolder(Path("dest\\Install\\Backup"));
        MakeFile("medium\\x.dll", "new");
    }
    void TearDown() override {
        SetReplacedFileBackupFolder({});
        SetInstalledRecordKey({});
        FileOpsTest::TearDown();
    }
    // One run of an installation: the copy, then the commit's merge.
    void InstallRun() {
        ASSERT_TRUE(CopyOneFile(Path("medium\\x.dll").c_str(), Path("sys\\x.dll").c_str(), true));
        ASSERT_TRUE(MergeRecord(record_.c_str(), installed_.c_str()));
    }
    void Uninstall() { ASSERT_TRUE(RemoveRecorded(installed_.c_str())); }

    std::string installed_;
};

TEST_F(ReplacedFileTest, TheFileThatWasThereComesBackAtUninstall) {
    MakeFile("sys\\x.dll", "original");
    SetFileAttributesA(Path("sys\\x.dll").c_str(), FILE_ATTRIBUTE_READONLY);
    InstallRun();
    EXPECT_EQ(Content("sys\\x.dll"), "new");
    EXPECT_TRUE(Entries("File", installed_).empty());
    ASSERT_EQ(Entries("ReplacedFile", installed_).size(), 1u);
    EXPECT_EQ(Entries("ReplacedFile", installed_)[0],
              ReplacedFileEntry(Path("sys\\x.dll"), Path("dest\\Install\\Backup\\x.dll")));
    EXPECT_EQ(Content("dest\\Install\\Backup\\x.dll"), "original");

    Uninstall();
    EXPECT_EQ(Content("sys\\x.dll"), "original");
    EXPECT_NE(GetFileAttributesA(Path("sys\\x.dll").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    // The backup and the folders made for it are gone; the folder it lay in was not made for it.
    EXPECT_FALSE(Exists("dest\\Install\\Backup"));
    EXPECT_TRUE(Logged("Replaced file \"" + Path("sys\\x.dll") + "\" put back"));
    SetFileAttributesA(Path("sys\\x.dll").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Each case: was the file there before the first run, how many runs, is a backup folder set;
// what the uninstall leaves.
TEST_F(ReplacedFileTest, RunsOverOwnAndForeignFiles) {
    struct Case {
        const char* name;
        bool existedBefore;
        int runs;
        bool backups;
        bool existsAfter;
        const char* contentAfter;
    } cases[] = {
        {"created once", false, 1, true, false, ""},
        // The second run finds the file of the first: still the installation's own.
        {"created, run again", false, 3, true, false, ""},
        // The second run finds the replaced file: the first backup (the original) is kept.
        {"replaced, run again", true, 3, true, true, "original"},
        // No backup could be kept: the file stays as the copy left it, never deleted.
        {"replaced without backup", true, 1, false, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(Path("sys\\x.dll").c_str());
        if (c.existedBefore) MakeFile("sys\\x.dll", "original");
        SetReplacedFileBackupFolder(c.backups ? Path("dest\\Install\\Backup") : std::string());
        for (int run = 0; run < c.runs; ++run) InstallRun();
        EXPECT_EQ(Entries("File", installed_).size() + Entries("ReplacedFile", installed_).size(), 1u);
        Uninstall();
        EXPECT_EQ(Exists("sys\\x.dll"), c.existsAfter);
        if (c.existsAfter) {
            EXPECT_EQ(Content("sys\\x.dll"), c.contentAfter);
        }
        EXPECT_FALSE(Exists("dest\\Install\\Backup"));
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, installed_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, installed_.c_str());
    }
}

TEST_F(ReplacedFileTest, AFileListedBothWaysIsPutBackNotDeleted) {
    MakeFile("sys\\x.dll", "new");
    MakeFile("dest\\Install\\Backup\\x.dll", "original");
    AddRecordEntry(Path("sys\\x.dll").c_str(), kRecordFile, installed_.c_str());
    AddRecordEntry(ReplacedFileEntry(Path("sys\\x.dll"), Path("dest\\Install\\Backup\\x.dll")).c_str(),
                   kRecordReplacedFile, installed_.c_str());
    Uninstall();
    EXPECT_EQ(Content("sys\\x.dll"), "original");
}

TEST_F(ReplacedFileTest, ClassificationBeforeTheCopy) {
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\none.dll").c_str()), CopyTarget::kNew);
    MakeFile("sys\\a.dll");
    MakeFile("sys\\b.dll");
    MakeFile("sys\\c.dll");
    AddRecordEntry(Path("SYS\\A.DLL").c_str(), kRecordFile, installed_.c_str());
    AddRecordEntry(ReplacedFileEntry(Path("sys\\b.dll"), "").c_str(), kRecordReplacedFile);
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\a.dll").c_str()), CopyTarget::kOurs);
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\b.dll").c_str()), CopyTarget::kReplacedEarlier);
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\c.dll").c_str()), CopyTarget::kReplaces);
    // Inside a batch each record is read once, and what the batch adds counts at once.
    RecordBatch batch;
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\a.dll").c_str()), CopyTarget::kOurs);
    ASSERT_TRUE(batch.Add(Path("sys\\c.dll").c_str(), kRecordFile));
    EXPECT_EQ(ClassifyCopyTarget(Path("sys\\c.dll").c_str()), CopyTarget::kOurs);
}

TEST(ReplacedFileEntryText, PathAndBackupSplitAtTheFirstBar) {
    std::string path, backup;
    SplitReplacedFileEntry("C:\\W\\x.dll|D:\\I\\Backup\\x.dll", path, backup);
    EXPECT_EQ(path, "C:\\W\\x.dll");
    EXPECT_EQ(backup, "D:\\I\\Backup\\x.dll");
    SplitReplacedFileEntry("C:\\W\\x.dll", path, backup);
    EXPECT_EQ(path, "C:\\W\\x.dll");
    EXPECT_EQ(backup, "");
}

}  // namespace
}  // namespace setup

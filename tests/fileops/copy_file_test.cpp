/*
 * Checks CCopyFile, which reads a copy description from HKLM subkeys (Src, Dest, Description,
 * CopySubDir, Delete), turns it into one job per file and copies them. It records what it made
 * under the fixture's record key, so RemoveRunHistory can undo entries marked for deletion.
 * FileOpsTest provides the scratch paths, file helpers, record_ and the Entries and Logged checks.
 * The last test checks that CreateFolderTree records only the folders it creates, and only under
 * the key it is given.
 */
#include "fileops/copy_file.h"

#include "common/ansi_text.h"
#include "fileops/folder_creation.h"
#include "fileops_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace setup {
namespace {

using test_support::RawNumber;
using test_support::RawText;

class CopyFileTest : public FileOpsTest {
protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        description_ = record_ + "Copy";
    }
    // One subkey of the copy description; a null text leaves that value out.
    void Describe(const std::string& name, const std::string& src, const std::string& dest, const char* text,
                  DWORD copySubDir, DWORD remove) {
        std::string key = description_ + "\\" + name;
        test_support::CreateKey(HKEY_LOCAL_MACHINE, key);
        RawText(HKEY_LOCAL_MACHINE, key, "Src", src);
        RawText(HKEY_LOCAL_MACHINE, key, "Dest", dest);
        if (text) RawText(HKEY_LOCAL_MACHINE, key, "Description", text);
        RawNumber(HKEY_LOCAL_MACHINE, key, "CopySubDir", copySubDir);
        RawNumber(HKEY_LOCAL_MACHINE, key, "Delete", remove);
    }
    std::string description_;
};

TEST_F(CopyFileTest, LoadJobsBuildsOneJobPerFileFromTheDescription) {
    MakeFile("medium\\readme.txt");
    MakeFile("medium\\app\\a.exe");
    MakeFile("medium\\app\\sub\\b.dll");
    MakeFile("medium\\tools\\t.exe");
    MakeFile("medium\\tools\\sub\\u.dll");
    // Expected jobs: 0 gives readme, and 1 gives a.exe and sub\b.dll. 2 gives only t.exe, since a
    // trailing backslash is accepted and CopySubDir 0 leaves sub out. Entry 3 has a missing
    // source, 4 has a destination that climbs with ..\.., and 5 has a relative source.
    Describe("0", Path("medium\\readme.txt"), Path("dest\\readme.txt"), "Readme", 0, 1);
    Describe("1", Path("medium\\app"), Path("dest\\app"), "Application", 1, 1);
    Describe("2", Path("medium\\tools\\"), Path("dest\\tools"), nullptr, 0, 0);
    Describe("3", Path("medium\\missing.txt"), Path("dest\\missing.txt"), "Missing", 0, 1);
    Describe("4", Path("medium\\readme.txt"), Path("dest\\..\\..\\escape.txt"), "Escape", 0, 1);
    Describe("5", "readme.txt", Path("dest\\rel.txt"), "Relative", 0, 1);

    CCopyFile copy;
    ASSERT_TRUE(copy.LoadJobs(description_.c_str()));
    EXPECT_EQ(copy.LoadedKey(), description_);
    ASSERT_EQ(copy.GetJobCount(), 4u);  // missing source, escaping and relative entries add nothing
    std::vector<std::string> destinations;
    for (std::size_t i = 0; i < copy.GetJobCount(); ++i) destinations.push_back(copy.GetDestination(i));
    // Sorted because the test does not fix the order of the jobs.
    std::sort(destinations.begin(), destinations.end());
    EXPECT_EQ(destinations, (std::vector<std::string>{Path("dest\\app\\a.exe"), Path("dest\\app\\sub\\b.dll"),
                                                      Path("dest\\readme.txt"), Path("dest\\tools\\t.exe")}));
    EXPECT_TRUE(Logged("skipped"));
    // An out-of-range index gives empty strings and a failed copy.
    EXPECT_EQ(copy.GetDescription(99), "");
    EXPECT_EQ(copy.GetDestination(99), "");
    EXPECT_FALSE(copy.CopyJob(99));
}

TEST_F(CopyFileTest, CopyAllCopiesAndRecordsOnlyWhatIsMarkedForDeletion) {
    MakeFile("medium\\keep\\k.txt", "k");
    MakeFile("medium\\app\\a.exe", "a");
    MakeFile("medium\\app\\sub\\b.dll", "b");
    // A read-only source must not give a read-only copy.
    SetFileAttributesA(Path("medium\\app\\a.exe").c_str(), FILE_ATTRIBUTE_READONLY);
    Describe("app", Path("medium\\app"), Path("dest\\app"), "Application", 1, 1);
    Describe("keep", Path("medium\\keep"), Path("dest\\keep"), "Kept", 0, 0);

    CCopyFile copy;
    ASSERT_TRUE(copy.CopyAll(description_.c_str()));
    EXPECT_EQ(Content("dest\\app\\sub\\b.dll"), "b");
    EXPECT_EQ(Content("dest\\keep\\k.txt"), "k");
    EXPECT_FALSE(GetFileAttributesA(Path("dest\\app\\a.exe").c_str()) & FILE_ATTRIBUTE_READONLY);
    std::vector<std::string> files = Entries("File");
    // Only the "app" subkey has Delete 1, so its two files are recorded and none from keep.
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files) EXPECT_EQ(text::FoldCase(file).find("KEEP"), std::string::npos) << file;
    // Subkeys run in enumeration order ("app" first): its job created every folder it needed.
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{Path("dest"), Path("dest\\app"), Path("dest\\app\\sub")}));

    // Deletes only what was recorded, so dest\app goes and keep stays.
    copy.RemoveRunHistory();
    EXPECT_FALSE(Exists("dest\\app"));
    EXPECT_TRUE(Exists("dest\\keep\\k.txt"));
    // Clears read-only so the scratch folder's source file can be deleted afterwards.
    SetFileAttributesA(Path("medium\\app\\a.exe").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CopyFileTest, CopyAllOfAMissingDescriptionFailsAndSaysSo) {
    CCopyFile copy;
    EXPECT_FALSE(copy.CopyAll((description_ + "None").c_str()));
    EXPECT_TRUE(Logged("Copy file Initial fail!!"));
}

TEST_F(CopyFileTest, JobsAddedByHandCopyAndDelete) {
    MakeFile("src\\f.txt", "f");
    CCopyFile copy;
    // A null source is refused. A null description is accepted and reads back as "".
    EXPECT_FALSE(copy.AddFileJob(nullptr, Path("x").c_str(), "", false));
    ASSERT_TRUE(copy.AddFileJob(Path("src\\f.txt").c_str(), Path("out\\f.txt").c_str(), nullptr, false));
    // A job whose source is missing is still added, but copying it fails.
    ASSERT_TRUE(copy.AddFileJob(Path("src\\none.txt").c_str(), Path("out\\none.txt").c_str(), "none", false));
    EXPECT_TRUE(copy.CopyJob(0));
    EXPECT_FALSE(copy.CopyJob(1));
    EXPECT_EQ(copy.GetDescription(0), "");
    EXPECT_EQ(copy.GetDescription(1), "none");
    // DeleteJob removes the copied destination file.
    EXPECT_TRUE(copy.DeleteJob(0));
    EXPECT_FALSE(Exists("out\\f.txt"));
}

TEST_F(CopyFileTest, FolderTreesAreRecordedInTheGivenKeyOnly) {
    MakeFolders("Program");
    // "Program" already exists, so only Other and Other\Model are recorded. A second call returns
    // 0 and records nothing new.
    EXPECT_EQ(CreateFolderTree(Path("Program\\Other\\Model"), record_), 0u);
    EXPECT_EQ(CreateFolderTree(Path("Program\\Other\\Model"), record_), 0u);  // existing: nothing new
    // An empty record key still creates the folder but records nothing.
    EXPECT_EQ(CreateFolderTree(Path("Program\\Plain"), ""), 0u);
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{Path("Program\\Other"), Path("Program\\Other\\Model")}));
    EXPECT_TRUE(Exists("Program\\Plain"));
}

}  // namespace
}  // namespace setup

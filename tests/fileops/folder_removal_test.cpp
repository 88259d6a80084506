/*
 * Tests DeleteFileAndEmptyFolders and RemoveFolderAndEmptyParents on a small scratch tree. Each
 * test builds folders and empty files, calls one removal, and then checks which paths are gone and
 * which stay.
 */
#include "common/unique_handle.h"
#include "fileops/folder_removal.h"
#include "support/scratch_folder.h"
#include "support/scratch_medium.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace setup {
namespace {

// A scratch tree under a root that holds a marker file, so no removal can climb past it.
class FolderRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        MakeFile("keep.txt");
    }

    std::string Path(const std::string& relative) const { return root_ + "\\" + relative; }
    void MakeFolders(const std::string& relative) { test_support::MakeFoldersBelow(root_, relative); }
    void MakeFile(const std::string& relative) {
        // CREATE_ALWAYS makes the file empty. Its folders must already exist, since this MakeFile
        // does not create them.
        UniqueFile file(CreateFileA(Path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file.valid()) << relative;
    }
    bool Exists(const std::string& relative) const {
        return GetFileAttributesA(Path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    test_support::ScratchFolder scratch_{"folderremoval"};
    // root_ is set from scratch_, so scratch_ must stay declared first.
    const std::string& root_ = scratch_.Path();
};

TEST_F(FolderRemovalTest, DeletedShortcutTakesItsEmptyFoldersAlong) {
    MakeFolders("Programs\\Maker\\Model");
    MakeFile("Programs\\Maker\\Model\\Manual.lnk");
    MakeFile("Programs\\Other.lnk");
    // With the second argument false, the empty Model and Maker go too, while Programs stays
    // because Other.lnk is still in it.
    EXPECT_TRUE(DeleteFileAndEmptyFolders(Path("Programs\\Maker\\Model\\Manual.lnk").c_str(), false));
    EXPECT_FALSE(Exists("Programs\\Maker"));
    EXPECT_TRUE(Exists("Programs\\Other.lnk"));  // the first non-empty folder stops the climb
    EXPECT_TRUE(Exists("keep.txt"));
}

TEST_F(FolderRemovalTest, KeepFoldersDeletesOnlyTheFile) {
    MakeFolders("Programs\\Maker");
    MakeFile("Programs\\Maker\\Manual.lnk");
    // With the second argument true, the empty Maker folder stays.
    EXPECT_TRUE(DeleteFileAndEmptyFolders(Path("Programs\\Maker\\Manual.lnk").c_str(), true));
    EXPECT_FALSE(Exists("Programs\\Maker\\Manual.lnk"));
    EXPECT_TRUE(Exists("Programs\\Maker"));
}

TEST_F(FolderRemovalTest, MissingFileRemovesNothing) {
    MakeFolders("Programs\\Maker");
    // A missing file gives false and removes no folder, and so do an empty and a null path.
    EXPECT_FALSE(DeleteFileAndEmptyFolders(Path("Programs\\Maker\\Missing.lnk").c_str(), false));
    EXPECT_TRUE(Exists("Programs\\Maker"));
    EXPECT_FALSE(DeleteFileAndEmptyFolders("", false));
    EXPECT_FALSE(DeleteFileAndEmptyFolders(nullptr, false));
}

TEST_F(FolderRemovalTest, DestinationFolderAndItsEmptyParents) {
    struct Case {
        const char* name;
        const char* remove;     // relative to the root; a trailing backslash is allowed
        const char* fileInside; // makes a folder non-empty, or nullptr
        const char* gone;
        const char* kept;
    } cases[] = {
        {"empty chain", "Maker\\Model\\Driver\\", nullptr, "Maker", "keep.txt"},
        {"sibling stops the climb", "Maker\\Model\\Driver", "Maker\\readme.txt", "Maker\\Model", "Maker\\readme.txt"},
        {"non-empty folder stays", "Maker\\Model\\Driver", "Maker\\Model\\Driver\\user.dat", "",
         "Maker\\Model\\Driver\\user.dat"},
    };
    // Each case rebuilds Maker\Model\Driver and removes the whole tree at the end, so no case sees
    // another's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFolders("Maker\\Model\\Driver");
        if (c.fileInside != nullptr) MakeFile(c.fileInside);
        // The call returns true even when the folder has content and stays, as in the third case.
        // An empty "gone" skips the check for a removed folder.
        EXPECT_TRUE(RemoveFolderAndEmptyParents(Path(c.remove).c_str()));
        if (*c.gone != '\0') {
            EXPECT_FALSE(Exists(c.gone));
        }
        EXPECT_TRUE(Exists(c.kept));
        test_support::RemoveTree(Path("Maker"));
    }
    EXPECT_FALSE(RemoveFolderAndEmptyParents(""));
    EXPECT_FALSE(RemoveFolderAndEmptyParents(nullptr));
}

}  // namespace
}  // namespace setup

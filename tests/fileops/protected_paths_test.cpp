/*
 * Checks CheckTreeRemoval, which says why a folder may not be removed with its contents, and
 * CheckRecordedPath, the lighter check for a single recorded path. The cases cover drive and share
 * roots, and protected folders and their ancestors however they are spelt: case, slashes, doubled
 * separators, trailing dots and spaces. They also cover the medium, its ancestors and its
 * contents, relative and device forms, and dot pieces. An optional system-folder list widens
 * protection to everything inside those folders.
 */
#include "fileops/protected_paths.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// The trailing backslash on the last entry shows that listed folders are matched without it:
// C:\ProgramData is refused.
const std::vector<std::string> kProtected = {
    "C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files", "C:\\Program Files (x86)",
    "C:\\Users\\alice", "C:\\Users", "C:\\ProgramData\\",
};
// The medium: this folder, its ancestors and anything below it are refused as kInsideMedium, while
// D:\Medium2, which shares its prefix, is allowed.
const char kMedium[] = "D:\\Medium\\Disk1";

struct TreeCase {
    const char* path;
    RemovalRefusal expected;
};

class TreeRemoval : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeRemoval, RefusesWhatMustStay) {
    const TreeCase& c = GetParam();
    // The failure message names the refusal actually returned, through RefusalText.
    EXPECT_EQ(CheckTreeRemoval(c.path, kProtected, kMedium), c.expected)
        << c.path << " -> " << RefusalText(CheckTreeRemoval(c.path, kProtected, kMedium));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeRemoval,
    ::testing::Values(
        // Allowed: below a protected folder, in the product's own folders.
        TreeCase{"C:\\Program Files\\Maker\\Product", RemovalRefusal::kNone},
        TreeCase{"C:\\Program Files\\Maker\\", RemovalRefusal::kNone},
        TreeCase{"C:\\Users\\alice\\AppData\\Local\\Maker", RemovalRefusal::kNone},
        TreeCase{"E:\\Data\\Maker", RemovalRefusal::kNone},
        TreeCase{"D:\\Medium2", RemovalRefusal::kNone},
        TreeCase{"\\\\server\\share\\Maker", RemovalRefusal::kNone},
        // Roots.
        TreeCase{"C:\\", RemovalRefusal::kDriveRoot},
        TreeCase{"c:/", RemovalRefusal::kDriveRoot},
        TreeCase{"C:\\\\", RemovalRefusal::kDriveRoot},
        TreeCase{"\\\\server\\share", RemovalRefusal::kDriveRoot},
        TreeCase{"\\\\server\\share\\", RemovalRefusal::kDriveRoot},
        // Protected folders, however they are spelt, and their ancestors.
        TreeCase{"C:\\Windows", RemovalRefusal::kProtected},
        TreeCase{"c:\\WINDOWS\\", RemovalRefusal::kProtected},
        TreeCase{"C:/Windows/System32", RemovalRefusal::kProtected},
        TreeCase{"C:\\Windows.", RemovalRefusal::kProtected},
        TreeCase{"C:\\Program Files ", RemovalRefusal::kProtected},
        TreeCase{"C:\\\\Program Files\\\\", RemovalRefusal::kProtected},
        TreeCase{"C:\\Program Files (x86)", RemovalRefusal::kProtected},
        TreeCase{"C:\\Users\\Alice", RemovalRefusal::kProtected},
        TreeCase{"C:\\Users", RemovalRefusal::kProtected},
        TreeCase{"C:\\ProgramData", RemovalRefusal::kProtected},
        // The medium, what holds it and what is on it.
        TreeCase{"D:\\Medium\\Disk1", RemovalRefusal::kInsideMedium},
        TreeCase{"D:\\Medium", RemovalRefusal::kInsideMedium},
        TreeCase{"d:\\medium\\disk1\\data", RemovalRefusal::kInsideMedium},
        // Not a path a record may hold.
        TreeCase{"", RemovalRefusal::kEmpty},
        TreeCase{"Maker\\Product", RemovalRefusal::kNotFullPath},
        TreeCase{"C:Maker", RemovalRefusal::kNotFullPath},
        TreeCase{"\\Maker", RemovalRefusal::kNotFullPath},
        TreeCase{"\\\\?\\C:\\Windows", RemovalRefusal::kNotFullPath},
        TreeCase{"\\\\.\\C:", RemovalRefusal::kNotFullPath},
        TreeCase{"C:\\Program Files\\Maker\\..\\..", RemovalRefusal::kDotPieces},
        TreeCase{"C:\\Program Files\\Maker\\.", RemovalRefusal::kDotPieces},
        TreeCase{"C:\\Program Files\\Maker\\...", RemovalRefusal::kDotPieces},
        TreeCase{"C:\\Program Files\\Maker\\. .", RemovalRefusal::kDotPieces}));

// Empty lists still leave the root and relative-path refusals in force, and an empty medium
// protects nothing.
TEST(TreeRemoval, NoProtectedFoldersStillRefusesRootsAndRelativePaths) {
    EXPECT_EQ(CheckTreeRemoval("C:\\", {}, ""), RemovalRefusal::kDriveRoot);
    EXPECT_EQ(CheckTreeRemoval("..\\x", {}, ""), RemovalRefusal::kNotFullPath);
    EXPECT_EQ(CheckTreeRemoval("C:\\Maker", {}, ""), RemovalRefusal::kNone);
}

// Inside the Windows and system folders nothing goes with its contents, whatever a record says;
// elsewhere the system-folder list changes nothing.
TEST(TreeRemoval, NothingInsideASystemFolderIsRemovedWithItsContents) {
    const std::vector<std::string> system = {"C:\\Windows", "C:\\Windows\\System32", "C:\\Windows\\SysWOW64"};
    const TreeCase cases[] = {
        {"C:\\Windows\\System32\\Maker", RemovalRefusal::kInsideSystem},
        {"c:\\windows\\system32\\maker\\", RemovalRefusal::kInsideSystem},
        {"C:\\Windows\\SysWOW64\\spool\\drivers\\Maker", RemovalRefusal::kInsideSystem},
        {"C:\\Windows\\Maker", RemovalRefusal::kInsideSystem},
        {"C:\\Windows.\\Maker", RemovalRefusal::kInsideSystem},
        {"C:\\Windows", RemovalRefusal::kProtected},
        {"C:\\Program Files\\Maker", RemovalRefusal::kNone},
        {"C:\\WindowsApps\\Maker", RemovalRefusal::kNone},
    };
    // C:\Windows itself stays kProtected, so kInsideSystem covers only what lies below the listed
    // folders. C:\WindowsApps shows that the match goes by whole path pieces, not by prefix.
    for (const TreeCase& c : cases)
        EXPECT_EQ(CheckTreeRemoval(c.path, kProtected, kMedium, system), c.expected)
            << c.path << " -> " << RefusalText(CheckTreeRemoval(c.path, kProtected, kMedium, system));
    // Without the list the old rule stands: only the folders themselves.
    EXPECT_EQ(CheckTreeRemoval("C:\\Windows\\System32\\Maker", kProtected, kMedium), RemovalRefusal::kNone);
}

TEST(TreeRemoval, MediumOnADriveRootProtectsTheWholeDrive) {
    EXPECT_EQ(CheckTreeRemoval("E:\\Drivers", {}, "E:\\"), RemovalRefusal::kInsideMedium);
}

// A single recorded path only has to be full and free of dot pieces; roots and protected folders
// are not checked here.
TEST(RecordedPath, FullPathsWithoutDotPiecesOnly) {
    EXPECT_EQ(CheckRecordedPath("C:\\Program Files\\Maker\\a.txt"), RemovalRefusal::kNone);
    EXPECT_EQ(CheckRecordedPath("C:\\"), RemovalRefusal::kNone);  // a file check: roots are the tree rule's
    EXPECT_EQ(CheckRecordedPath("a.txt"), RemovalRefusal::kNotFullPath);
    EXPECT_EQ(CheckRecordedPath("C:\\Maker\\..\\Windows\\win.ini"), RemovalRefusal::kDotPieces);
}

}  // namespace
}  // namespace setup

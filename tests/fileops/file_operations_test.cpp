/*
 * Tests the copy engine's file and folder operations on the scratch folder, record key and log
 * that FileOpsTest sets up. Each test builds files with MakeFile or MakeFolders, calls one
 * operation, and then checks four things: the disk, the record's numbered lists and counters, the
 * restart flag and the log. Some files are held open, and then the outcome depends on whether
 * Windows could move the file aside. Those tests read the Session Manager's
 * PendingFileRenameOperations value so that either outcome passes.
 */
#include "fileops/file_operations.h"

#include "common/ansi_text.h"
#include "fileops/system_protected_folders.h"
#include "fileops_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace setup {
namespace {

// What Windows will do at the next start: the "PendingFileRenameOperations" pairs, as text.
std::string PendingRenames() {
    // A missing key or value gives empty text, so the pending-rename checks then fail rather than
    // crash.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key))
        return {};
    // The value is read into a fixed 64 KiB buffer. If the value is bigger, the query fails and
    // the function returns empty text.
    std::string data(1 << 16, '\0');
    DWORD size = static_cast<DWORD>(data.size());
    LONG error = RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(key);
    if (error) return {};
    // The query sets size to the bytes it wrote, so this cuts off the unused tail of the buffer.
    data.resize(size);
    // The value is a list of strings separated by NULs. Turning each NUL into '|' makes one
    // searchable line, and a pair's source and target sit next to each other.
    for (char& c : data)
        if (c == '\0') c = '|';
    // PendingMentions folds its path in the same way, so the search ignores case. It uses find
    // rather than equality, so text written around a path does not matter.
    return text::FoldCase(data);
}

bool PendingMentions(const std::string& path) {
    return PendingRenames().find(text::FoldCase(path)) != std::string::npos;
}

// Another process's way of holding a file: open, and neither writes nor deletes shared.
UniqueFile HoldOpen(const std::string& path) {
    // Only reading is shared, so the copy engine can neither write to the file nor delete it while
    // the handle lives. A failed open gives an invalid handle, which each caller asserts against.
    return UniqueFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

using CopyOneFileTest = FileOpsTest;

// A destination that differs only in letter case counts as success, but nothing is copied over the
// file and no File entry is written.
TEST_F(CopyOneFileTest, SamePathInAnotherCaseCopiesNothing) {
    MakeFile("Same.txt", "original");
    std::string upper = Path("Same.txt");
    text::UpperInPlace(upper);
    EXPECT_TRUE(CopyOneFile(Path("Same.txt").c_str(), upper.c_str(), true));
    EXPECT_EQ(Content("Same.txt"), "original");
    EXPECT_TRUE(Entries("File").empty());
}

// Entries lists the parents first, in the order they were made. The counters match the lists: two
// folders and one file.
TEST_F(CopyOneFileTest, MissingFoldersAreCreatedAndRecordedWithTheFile) {
    MakeFile("src\\f.txt", "new");
    ASSERT_TRUE(CopyOneFile(Path("src\\f.txt").c_str(), Path("A\\B\\f.txt").c_str(), true));
    EXPECT_EQ(Content("A\\B\\f.txt"), "new");
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{Path("A"), Path("A\\B")}));
    ASSERT_EQ(Entries("File").size(), 1u);
    EXPECT_TRUE(text::EqualsNoCase(Entries("File")[0], Path("A\\B\\f.txt")));
    EXPECT_EQ(Counter("NumOfDirs"), 2u);
    EXPECT_EQ(Counter("NumOfFiles"), 1u);
}

TEST_F(CopyOneFileTest, WithoutRecordNothingIsRecorded) {
    MakeFile("src\\f.txt");
    ASSERT_TRUE(CopyOneFile(Path("src\\f.txt").c_str(), Path("A\\f.txt").c_str(), false));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, record_));
}

// The destination's read-only flag neither blocks the copy nor survives it. Clearing the source's
// flag at the end lets the scratch folder remove it.
TEST_F(CopyOneFileTest, ReadOnlyDestinationIsOverwrittenAndReadOnlySourceLosesTheFlag) {
    MakeFile("src\\f.txt", "new");
    MakeFile("dst\\f.txt", "old");
    SetFileAttributesA(Path("src\\f.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(Path("dst\\f.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(CopyOneFile(Path("src\\f.txt").c_str(), Path("dst\\f.txt").c_str(), false));
    EXPECT_EQ(Content("dst\\f.txt"), "new");
    EXPECT_FALSE(GetFileAttributesA(Path("dst\\f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(Path("src\\f.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The failed copy leaves the existing destination untouched, records nothing and asks for no
// restart.
TEST_F(CopyOneFileTest, MissingSourceFailsAndRecordsNothing) {
    MakeFile("dst\\f.txt", "old");
    EXPECT_FALSE(CopyOneFile(Path("src\\none.txt").c_str(), Path("dst\\f.txt").c_str(), true));
    EXPECT_EQ(Content("dst\\f.txt"), "old");
    EXPECT_TRUE(Entries("File").empty());
    EXPECT_FALSE(RestartNeeded());
}

TEST_F(CopyOneFileTest, EmptyOrNullPathsFail) {
    MakeFile("f.txt");
    EXPECT_FALSE(CopyOneFile(nullptr, Path("g.txt").c_str(), false));
    EXPECT_FALSE(CopyOneFile(Path("f.txt").c_str(), "", false));
}

// The handle closes at the end of the inner block, so the checks after the block see the file as
// the engine left it.
TEST_F(CopyOneFileTest, DestinationHeldOpenIsReplacedAtRestart) {
    MakeFile("src\\f.dll", "new");
    MakeFile("dst\\f.dll", "old");
    {
        UniqueFile held = HoldOpen(Path("dst\\f.dll"));
        ASSERT_TRUE(held.valid());
        ASSERT_TRUE(CopyOneFile(Path("src\\f.dll").c_str(), Path("dst\\f.dll").c_str(), true));
        EXPECT_TRUE(RestartNeeded());
    }
    // Either the old file was moved aside and the new one is in place, or the new one waits.
    if (Content("dst\\f.dll") != "new") {
        // The old content is still in place, so the new file must be waiting in the pending
        // renames, and the log says so.
        EXPECT_TRUE(PendingMentions(Path("dst\\f.dll"))) << PendingRenames();
        EXPECT_TRUE(Logged("replaced at the next restart"));
    }
    // The file was there before the copy: listed as replaced, not as a file to delete.
    EXPECT_TRUE(Entries("File").empty());
    // The entry is the path followed by '|', read back exactly as the registry holds it.
    EXPECT_EQ(Entries("ReplacedFile"), (std::vector<std::string>{Path("dst\\f.dll") + "|"}));
}

// Both the copy and ReplaceInUseFile refuse a folder at the file's path, so the user's file inside
// it stays and no restart is asked for.
TEST_F(CopyOneFileTest, AFolderInTheFilesPlaceIsNeverMovedAside) {
    MakeFile("src\\f.txt", "new");
    MakeFile("dst\\f.txt\\inside.txt", "user's");
    EXPECT_FALSE(CopyOneFile(Path("src\\f.txt").c_str(), Path("dst\\f.txt").c_str(), true));
    EXPECT_FALSE(ReplaceInUseFile(Path("src\\f.txt").c_str(), Path("dst\\f.txt").c_str()));
    EXPECT_EQ(Content("dst\\f.txt\\inside.txt"), "user's");
    EXPECT_FALSE(RestartNeeded());
    EXPECT_TRUE(Entries("File").empty());
}

using DirectoryTest = FileOpsTest;

// Old already exists, so only New and Deeper are recorded; a trailing backslash is accepted. The
// second call creates nothing, so NumOfDirs stays at 2.
TEST_F(DirectoryTest, CreateDirectoryPathRecordsOnlyNewFolders) {
    MakeFolders("Old");
    ASSERT_TRUE(CreateDirectoryPath(Path("Old\\New\\Deeper\\").c_str(), true));
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{Path("Old\\New"), Path("Old\\New\\Deeper")}));
    ASSERT_TRUE(CreateDirectoryPath(Path("Old\\New").c_str(), true));
    EXPECT_EQ(Counter("NumOfDirs"), 2u);
}

// A path naming an existing file fails, and so does an empty path.
TEST_F(DirectoryTest, CreateDirectoryPathFailsOnAFileAndOnNothing) {
    MakeFile("file");
    EXPECT_FALSE(CreateDirectoryPath(Path("file").c_str(), false));
    EXPECT_FALSE(CreateDirectoryPath("", false));
}

// Hidden files are copied either way; sub only with the last two flags set. The three File entries
// are a.txt, h.txt and sub\b.txt from the second copy, so the first copy, with both flags false,
// recorded nothing.
TEST_F(DirectoryTest, CopyDirectoryCopiesHiddenFilesAndSubfoldersWhenAsked) {
    MakeFile("src\\a.txt");
    MakeFile("src\\h.txt");
    SetFileAttributesA(Path("src\\h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    MakeFile("src\\sub\\b.txt");
    ASSERT_TRUE(CopyDirectory(Path("src").c_str(), Path("flat\\").c_str(), false, false));
    EXPECT_TRUE(Exists("flat\\a.txt"));
    EXPECT_TRUE(Exists("flat\\h.txt"));
    EXPECT_FALSE(Exists("flat\\sub"));
    ASSERT_TRUE(CopyDirectory(Path("src").c_str(), Path("deep").c_str(), true, true));
    EXPECT_TRUE(Exists("deep\\sub\\b.txt"));
    EXPECT_EQ(Entries("File").size(), 3u);
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{Path("deep"), Path("deep\\sub")}));
}

// The read-only file does not stop the delete. C goes, then the empty B and A, and keep.txt stops
// the climb at the scratch folder.
TEST_F(DirectoryTest, RecursiveDeleteTakesEmptyParentsButStopsAtAFolderWithContent) {
    MakeFile("keep.txt");
    MakeFile("A\\B\\C\\f.txt");
    MakeFile("A\\B\\C\\sub\\g.txt");
    SetFileAttributesA(Path("A\\B\\C\\f.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteDirectory(Path("A\\B\\C\\").c_str(), true));
    EXPECT_FALSE(Exists("A"));
    EXPECT_TRUE(Exists("keep.txt"));
}

// tree\link points at outside, so a delete that followed the link would take precious.txt with it.
TEST_F(DirectoryTest, RecursiveDeleteRemovesALinkButNothingBehindIt) {
    MakeFile("outside\\precious.txt");
    MakeFile("tree\\f.txt");
    ASSERT_TRUE(CreateSymbolicLinkA(Path("tree\\link").c_str(), Path("outside").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        << GetLastError();
    ASSERT_TRUE(GetFileAttributesA(Path("tree\\link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    MakeFile("tree\\sub\\g.txt");
    ASSERT_TRUE(CreateSymbolicLinkA(Path("tree\\sub\\link").c_str(), Path("outside").c_str(),
                                    SYMBOLIC_LINK_FLAG_DIRECTORY));
    EXPECT_TRUE(DeleteDirectory(Path("tree\\sub\\link").c_str(), true));  // the link named itself
    EXPECT_TRUE(Exists("outside\\precious.txt"));
    EXPECT_TRUE(DeleteDirectory(Path("tree").c_str(), true));
    EXPECT_TRUE(Exists("outside\\precious.txt"));
    EXPECT_FALSE(Exists("tree"));
}

TEST_F(DirectoryTest, NonRecursiveDeleteLeavesAFolderWithContent) {
    MakeFile("A\\f.txt");
    MakeFolders("E");
    EXPECT_TRUE(DeleteDirectory(Path("A").c_str(), false));
    EXPECT_TRUE(Exists("A\\f.txt"));
    EXPECT_TRUE(DeleteDirectory(Path("E").c_str(), false));
    EXPECT_FALSE(Exists("E"));
    EXPECT_FALSE(DeleteDirectory("", false));
}

// The five paths are a drive root, the Windows folder, the medium's folder, a relative path, and a
// path whose '..' climbs above the scratch folder. Each is refused and logged as "<folder> is not
// removed".
TEST_F(DirectoryTest, RecursiveDeleteOfProtectedFoldersIsRefusedAndLogged) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string medium = MediumFolder();
    for (std::string folder : {std::string("C:\\"), std::string(windows), medium, std::string("relative\\x"),
                               Path("x\\..\\..")}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(DeleteDirectory(folder.c_str(), true));
        EXPECT_TRUE(Logged(folder + " is not removed")) << folder;
    }
    EXPECT_NE(GetFileAttributesA(windows), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(medium.c_str()), INVALID_FILE_ATTRIBUTES);
}

// First run: keep.txt keeps the scratch folder, so only A and B go.
TEST_F(DirectoryTest, EmptyFolderChainStopsAtContentAndAtAProtectedFolder) {
    MakeFile("keep.txt");
    MakeFolders("A\\B");
    RemoveEmptyFolderChain(Path("A\\B").c_str());
    EXPECT_FALSE(Exists("A"));
    EXPECT_TRUE(Exists("keep.txt"));
    // The scratch folder lies in the temporary folder, which stays even when empty-handed.
    DeleteFileA(Path("keep.txt").c_str());
    // With keep.txt gone the climb also takes the scratch folder itself, which is why Exists("")
    // is false. It stops at the temporary folder.
    MakeFolders("C");
    RemoveEmptyFolderChain(Path("C").c_str());
    EXPECT_FALSE(Exists(""));
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    EXPECT_NE(GetFileAttributesA(temp), INVALID_FILE_ATTRIBUTES);
}

using DeleteFileTest = FileOpsTest;

// Spaces and quotes around the path are trimmed, and a read-only file is still deleted. A missing
// file, or one in a missing folder, counts as deleted without asking for a restart.
TEST_F(DeleteFileTest, MissingFilesCountAsDeletedAndQuotesAreTrimmed) {
    MakeFile("q.txt");
    SetFileAttributesA(Path("q.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteOneFile(("  \"" + Path("q.txt") + "\" ").c_str()));
    EXPECT_FALSE(Exists("q.txt"));
    EXPECT_TRUE(DeleteOneFile(Path("none.txt").c_str()));
    EXPECT_TRUE(DeleteOneFile(Path("nofolder\\none.txt").c_str()));
    EXPECT_FALSE(RestartNeeded());
}

// A folder at the path is refused and left in place.
TEST_F(DeleteFileTest, AFolderIsNoFile) {
    MakeFolders("F");
    EXPECT_FALSE(DeleteOneFile(Path("F").c_str()));
    EXPECT_TRUE(Exists("F"));
}

TEST_F(DeleteFileTest, FileHeldOpenGoesAtRestart) {
    MakeFile("held.dll");
    UniqueFile held = HoldOpen(Path("held.dll"));
    ASSERT_TRUE(held.valid());
    EXPECT_TRUE(DeleteOneFile(Path("held.dll").c_str()));
    EXPECT_TRUE(RestartNeeded());
    // Moved aside into the temporary folder, or, when it cannot be moved, scheduled in place.
    std::string pending = PendingRenames();
    // Once the file is gone from its place, the pending list holds its temporary name. The folded
    // text is searched for "\HEL", the first three letters of held.dll.
    EXPECT_TRUE(!Exists("held.dll") ? pending.find("\\HEL") != std::string::npos : PendingMentions(Path("held.dll")))
        << pending;
}

// The file leaves its place at once, its temporary name starting "LAT" waits in the pending list,
// and an empty path fails.
TEST_F(DeleteFileTest, DeleteAtRestartMovesTheFileAsideAndSchedulesIt) {
    MakeFile("later.txt");
    ASSERT_TRUE(DeleteAtRestart(Path("later.txt").c_str()));
    EXPECT_FALSE(Exists("later.txt"));
    EXPECT_TRUE(RestartNeeded());
    EXPECT_NE(PendingRenames().find("\\LAT"), std::string::npos) << PendingRenames();
    EXPECT_FALSE(DeleteAtRestart(""));
}

// Worked cases: "driver.dll" gives "dri"; "ab" is shorter than three and gives "ab"; "C:\dir\"
// gives "C"; "x:\a*b\?q" gives "q".
TEST(MakeTempFileName, PrefixIsTheFirstThreeCharactersOfTheFileName) {
    struct Case {
        const char* source;
        const char* prefix;
    } cases[] = {{"C:\\dir\\driver.dll", "dri"}, {"ab", "ab"}, {"C:\\dir\\", "C"}, {"x:\\a*b\\?q", "q"}};
    for (const Case& c : cases) {
        std::string made;
        ASSERT_TRUE(MakeTempFileName(c.source, made)) << c.source;
        // The name after the last backslash is compared case-insensitively with the expected
        // prefix.
        std::string name = made.substr(made.rfind('\\') + 1);
        EXPECT_TRUE(text::EqualsNoCase(name.substr(0, std::strlen(c.prefix)), c.prefix)) << c.source << " " << made;
        EXPECT_NE(GetFileAttributesA(made.c_str()), INVALID_FILE_ATTRIBUTES);  // the name is reserved
        DeleteFileA(made.c_str());
    }
}

}  // namespace
}  // namespace setup

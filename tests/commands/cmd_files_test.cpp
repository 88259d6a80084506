// File sections: copies with and without recording, directory copies, deletes, the filter,
// and the refusal of tree removals that a delete section must never cause.
#include "command_fixture.h"

#include "fileops/system_protected_folders.h"
#include "fileops/uninstall_record.h"

namespace command_test {
namespace {

// Both helpers read the running record in HKEY_LOCAL_MACHINE: Recorded a text value, Counter a
// number.
class CmdFilesTest : public RecordingCommandTest {
protected:
    std::string Recorded(const char* name) const { return test_support::Text(HKEY_LOCAL_MACHINE, kRunningRecord, name); }
    DWORD Counter(const char* name) const { return test_support::Number(HKEY_LOCAL_MACHINE, kRunningRecord, name); }
};

TEST_F(CmdFilesTest, CopyFilesWithAndWithoutRecording) {
    Write("data\\readme.txt", "readme");
    Write("data\\tools\\a.txt", "a");
    Write("data\\tools\\sub\\b.txt", "b");
    const std::string dest = Scratch("out");
    // Expected: the lines with a trailing 0 (plain.txt, top) copy without being recorded, and top,
    // with its second 0, also leaves out subfolders. The quoted DIRECTORY line copies the whole
    // tree and is recorded. FILES is not a copy key, so skipped.txt is never written.
    WriteMedium("", "[COPY]\nFILE = " + Medium("data\\readme.txt") + ", " + dest + "\\docs\\readme.txt\n"
                    "FILE = " + Medium("data\\readme.txt") + ", " + dest + "\\plain.txt, 0\n"
                    "DIRECTORY = " + Medium("data\\tools") + ", " + dest + "\\top, 0, 0\n"
                    "DIRECTORY = \"" + Medium("data\\tools") + "\", \"" + dest + "\\all\"\n"
                    "FILES = " + Medium("data\\readme.txt") + ", " + dest + "\\skipped.txt\n");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_COPY_FILE = COPY"));
    EXPECT_EQ(test_support::ReadBytes(dest + "\\docs\\readme.txt"), "readme");
    EXPECT_EQ(test_support::ReadBytes(dest + "\\plain.txt"), "readme");
    EXPECT_TRUE(FileExists(dest + "\\top\\a.txt"));
    EXPECT_FALSE(FileExists(dest + "\\top\\sub"));
    EXPECT_TRUE(FileExists(dest + "\\all\\sub\\b.txt"));
    EXPECT_FALSE(FileExists(dest + "\\skipped.txt"));  // keys match in full in a copy section

    // Recorded: the first file and the "all" tree with the folders created for them.
    std::vector<std::string> files;
    // Reads File0, File1 and so on up to NumOfFiles, capped at ten so that a wrong counter cannot
    // make the loop run long.
    for (DWORD i = 0; i < Counter("NumOfFiles") && i < 10; ++i)
        files.push_back(Recorded(("File" + std::to_string(i)).c_str()));
    // Compared without regard to case, as Windows paths are.
    auto recorded = [&](const std::string& path) {
        for (const std::string& f : files)
            if (lstrcmpiA(f.c_str(), path.c_str()) == 0) return true;
        return false;
    };
    EXPECT_TRUE(recorded(dest + "\\docs\\readme.txt"));
    EXPECT_TRUE(recorded(dest + "\\all\\a.txt"));
    EXPECT_TRUE(recorded(dest + "\\all\\sub\\b.txt"));
    EXPECT_FALSE(recorded(dest + "\\plain.txt"));
    EXPECT_FALSE(recorded(dest + "\\top\\a.txt"));
    // At least the docs and all folders were created for recorded copies.
    EXPECT_GE(Counter("NumOfDirs"), 2u);
}

TEST_F(CmdFilesTest, DeleteFilesAndTrees) {
    const std::string dest = Scratch("gone");
    Write("keep.txt", "k");
    test_support::WriteBytes(Scratch("x.txt"), "x");
    test_support::WriteBytes(Scratch("y.txt"), "y");
    CreateDirectoryA(dest.c_str(), nullptr);
    CreateDirectoryA((dest + "\\sub").c_str(), nullptr);
    test_support::WriteBytes(dest + "\\sub\\f.txt", "f");
    // In a delete section FILES, OLDFILE1, FILE and DIRECTORY all remove, DIRECTORY as a whole
    // tree. The missing.txt entry must not fail the section, and OTHER is expected to leave
    // keep.txt in place.
    WriteMedium("", "[DELETE]\nFILES = " + Scratch("x.txt") + "\nOLDFILE1 = " + Scratch("y.txt") +
                    "\nFILE = " + Scratch("missing.txt") + "\nDIRECTORY = " + dest + "\nOTHER = " + Medium("keep.txt") + "\n");
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_FILE = DELETE"));
    EXPECT_FALSE(FileExists(Scratch("x.txt")));
    EXPECT_FALSE(FileExists(Scratch("y.txt")));
    EXPECT_FALSE(FileExists(dest));
    EXPECT_TRUE(FileExists(Medium("keep.txt")));
}

TEST_F(CmdFilesTest, TreeRemovalsOfRootsAndRelativePathsAreRefused) {
    CreateDirectoryA(Scratch("rel").c_str(), nullptr);
    test_support::WriteBytes(Scratch("rel\\f.txt"), "f");
    // Gives the relative name rel a current folder to resolve against.
    SetCurrentDirectoryA(root_.c_str());
    // Five trees that must survive: a drive root, a relative name, a path containing .., the
    // Windows folder and the medium itself. The section still succeeds, and each refusal checked
    // below is logged.
    WriteMedium("", "[DELETE]\nDIRECTORY = C:\\\nDIRECTORY = rel\nDIRECTORY = " + Scratch("rel\\..\\rel") +
                    "\nDIRECTORY = C:\\windows\nDIRECTORY = " + medium_ + "\n");
    Write("data\\marker.txt", "m");
    setup::SetMediumFolder(medium_);  // the application names the medium it runs from
    CCmdOperator& op = Start();
    EXPECT_TRUE(op.RunCommandLine("CT_DELETE_FILE = DELETE"));
    EXPECT_TRUE(FileExists(Scratch("rel\\f.txt")));
    EXPECT_TRUE(FileExists("C:\\windows\\system32"));
    EXPECT_TRUE(FileExists(Medium("data\\marker.txt")));
    EXPECT_TRUE(LogHas("Delete directory: rel is not removed (not a full path)"));
    EXPECT_TRUE(LogHasPrefix("Delete directory: " + Scratch("rel\\..\\rel") + " is not removed ("));
    EXPECT_TRUE(LogHasPrefix("Delete directory: " + medium_ + " is not removed ("));
}

TEST_F(CmdFilesTest, EmptyOrMissingSectionsFailFilteredOnesSucceed) {
    // COPYEN holds UNSUPPORTED_LANG = EN, so it is filtered out: running it succeeds but copies
    // nothing. A missing section, or no section name at all, fails.
    WriteMedium("", "[COPYEN]\nUNSUPPORTED_LANG = EN\nFILE = " + Medium("a.txt") + ", " + Scratch("a.txt") + "\n");
    Write("a.txt", "a");
    CCmdOperator& op = Start();
    EXPECT_FALSE(op.RunCommandLine("CT_COPY_FILE"));
    EXPECT_FALSE(op.RunCommandLine("CT_COPY_FILE = MISSING"));
    EXPECT_FALSE(op.RunCommandLine("CT_DELETE_FILE"));
    EXPECT_FALSE(op.RunCommandLine("CT_DELETE_FILE = MISSING"));
    EXPECT_TRUE(op.RunCommandLine("CT_COPY_FILE = COPYEN"));
    EXPECT_FALSE(FileExists(Scratch("a.txt")));
}

}  // namespace
}  // namespace command_test

/*
 * Tests the uninstall record. AddRecordEntry appends numbered entries such as File0 and File1
 * under a registry key and keeps a NumOf counter for each kind. RecordBatch groups writes, and its
 * counters lag until it ends. MergeRecord moves a run's record into the installed one without
 * adding duplicates. RemoveRecorded walks the lists and deletes files, folders, shortcuts, keys
 * and values. RecordTest uses the FileOpsTest fixture; its record_ key and helpers Entries,
 * Counter, Path and Logged read back what the code wrote. Several tests write raw values to build
 * records the code itself would not make, such as counters behind or far past their entries.
 */
#include "fileops/uninstall_record.h"

#include "common/ansi_text.h"
#include "environment/windows_bitness.h"
#include "fileops/record_entries.h"
#include "fileops/system_protected_folders.h"
#include "fileops_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

namespace setup {
namespace {

using RecordTest = FileOpsTest;
using test_support::RawNumber;
using test_support::RawText;

// A name matches when it is the kind's prefix in any letter case followed by a decimal number with
// no leading zero that fits in 32 bits. File4294967296 overflows, and DestDir3 is not a Dir entry
// because the whole name must match.
TEST(RecordEntryName, OnlyTheWrittenFormCounts) {
    struct Case {
        const char* name;
        int kind;
        bool matches;
        std::uint32_t number;
    } cases[] = {
        {"File0", kRecordFile, true, 0},          {"file12", kRecordFile, true, 12},
        {"File4294967295", kRecordFile, true, 4294967295u},
        {"File4294967296", kRecordFile, false, 0}, {"File012", kRecordFile, false, 0},
        {"File", kRecordFile, false, 0},           {"File1x", kRecordFile, false, 0},
        {"File-1", kRecordFile, false, 0},         {"DestDir3", kRecordFolder, false, 0},
        {"DestDir3", kRecordDestinationFolder, true, 3}, {"Dir3", kRecordFolder, true, 3},
        {"NumOfFiles", kRecordFile, false, 0},     {"Shortcut7", kRecordShortcut, true, 7},
    };
    for (const Case& c : cases) {
        std::uint32_t number = 0;
        EXPECT_EQ(record::ParseEntryName(c.name, c.kind, &number), c.matches) << c.name;
        if (c.matches) {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

TEST_F(RecordTest, FirstEntryOfAnEmptyRecordIsNumberZero) {
    // Kinds 0 to 5 are file, folder, key, value, shortcut and destination folder, in the same
    // order as the lists below.
    for (int kind = 0; kind < 6; ++kind) ASSERT_TRUE(AddRecordEntry(("entry" + std::to_string(kind)).c_str(), kind));
    struct Expect {
        const char* counter;
        const char* entry;
    } lists[] = {{"NumOfFiles", "File0"}, {"NumOfDirs", "Dir0"}, {"NumOfKeys", "Key0"},
                 {"NumOfValues", "Value0"}, {"NumOfShortcuts", "Shortcut0"}, {"NumOfDestDirs", "DestDir0"}};
    for (int kind = 0; kind < 6; ++kind) {
        // Each counter goes from absent to 1 and the entry is numbered 0.
        EXPECT_EQ(Counter(lists[kind].counter), 1u) << lists[kind].counter;
        EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, record_, lists[kind].entry), "entry" + std::to_string(kind));
    }
}

TEST_F(RecordTest, SystemFolderFilesAreStoredWhereTheyReallyAre) {
    ASSERT_TRUE(AddRecordEntry("C:\\Windows\\System32\\spool\\x.dll", kRecordFile));
    ASSERT_TRUE(AddRecordEntry("C:\\Windows\\System32\\y", kRecordFolder));
    // Only a 32-bit program on 64-bit Windows is redirected to SysWOW64; a 64-bit one is not.
    bool redirected = sizeof(void*) == 4 && Is64BitWindows();
    // The redirected form is stored upper-cased; the folder entry keeps its text as given.
    EXPECT_EQ(Entries("File")[0],
              redirected ? "C:\\WINDOWS\\SYSWOW64\\SPOOL\\X.DLL" : "C:\\Windows\\System32\\spool\\x.dll");
    EXPECT_EQ(Entries("Dir")[0], "C:\\Windows\\System32\\y");
}

TEST_F(RecordTest, BadKindsAndTextsAreRefused) {
    // A kind outside the known range, empty or null text, and a cleared running record key each
    // make the add fail.
    EXPECT_FALSE(AddRecordEntry("x", -1));
    EXPECT_FALSE(AddRecordEntry("x", 9));
    EXPECT_FALSE(AddRecordEntry("", kRecordFile));
    EXPECT_FALSE(AddRecordEntry(nullptr, kRecordFile));
    SetRunningRecordKey({});
    EXPECT_FALSE(AddRecordEntry("x", kRecordFile));
}

TEST_F(RecordTest, ACounterBehindItsEntriesNeverOverwritesOne) {
    RawText(HKEY_LOCAL_MACHINE, record_, "File0", "first");
    RawText(HKEY_LOCAL_MACHINE, record_, "File1", "second");
    // The counter says 1 while File0 and File1 exist, so the add skips past both to File2 and
    // raises the counter to 3.
    RawNumber(HKEY_LOCAL_MACHINE, record_, "NumOfFiles", 1);
    ASSERT_TRUE(AddRecordEntry("third", kRecordFile));
    EXPECT_EQ(Entries("File"), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(Counter("NumOfFiles"), 3u);
}

TEST_F(RecordTest, AFullCounterRefusesInsteadOfWrappingToZero) {
    RawText(HKEY_LOCAL_MACHINE, record_, "File0", "kept");
    // At the maximum, the next number would wrap to 0 and overwrite File0, so the add fails and
    // logs instead.
    RawNumber(HKEY_LOCAL_MACHINE, record_, "NumOfFiles", 0xFFFFFFFFu);
    EXPECT_FALSE(AddRecordEntry("new", kRecordFile));
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, record_, "File0"), "kept");
    EXPECT_TRUE(Logged("Record full"));
}

TEST_F(RecordTest, BatchKeepsOneKeyAndNestsByKey) {
    std::string other = record_ + "Other";
    {
        // A batch with no key binds to the running record. A batch for another key nests inside
        // it, and each AddRecordEntry goes to the batch of its own key.
        RecordBatch running;
        ASSERT_TRUE(AddRecordEntry("a", kRecordFile));
        {
            RecordBatch second(other.c_str());
            ASSERT_TRUE(AddRecordEntry("b", kRecordFile));               // the running record's batch
            ASSERT_TRUE(AddRecordEntry("c", kRecordFile, other.c_str()));  // the inner batch
        }
        ASSERT_TRUE(running.Add("d", kRecordFolder));
    }
    EXPECT_EQ(Entries("File"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Entries("Dir"), (std::vector<std::string>{"d"}));
    EXPECT_EQ(Entries("File", other), (std::vector<std::string>{"c"}));
    // Only a and b count for the running record, because c went to other.
    EXPECT_EQ(Counter("NumOfFiles"), 2u);
}

TEST_F(RecordTest, BatchCountersCatchUpAndANewWriterNeverOverwrites) {
    {
        RecordBatch batch;
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(batch.Add(("f" + std::to_string(i)).c_str(), kRecordFile));
        // The counter lags inside a batch; a writer that comes meanwhile skips what exists.
        EXPECT_LT(Counter("NumOfFiles"), 40u);
        // A second writer on the same key numbers its entry past the forty already written, not
        // from the lagging counter.
        RecordBatch other(record_.c_str());
        ASSERT_TRUE(other.Add("late", kRecordFile));
        EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, record_, "File40"), "late");
    }
    // Ending the batch raises the counter to cover every entry written.
    EXPECT_EQ(Counter("NumOfFiles"), 41u);
    EXPECT_EQ(Entries("File").size(), 41u);
}

TEST_F(RecordTest, RemovalWalksEachListNewestFirst) {
    // Folder entries are removed only when empty: A can go only after A\B went.
    MakeFolders("A\\B");
    // The child is recorded after its parent, so the newest-first walk reaches the child first.
    AddRecordEntry(Path("A").c_str(), kRecordFolder);
    AddRecordEntry(Path("A\\B").c_str(), kRecordFolder);
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(Exists("A"));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, record_));  // the caller deletes the key
}

TEST_F(RecordTest, HugeCounterCostsNothingAndEntriesPastTheCounterGoToo) {
    MakeFile("f0.txt");
    MakeFile("f1.txt");
    MakeFile("f7.txt");
    RawText(HKEY_LOCAL_MACHINE, record_, "File0", Path("f0.txt"));
    RawText(HKEY_LOCAL_MACHINE, record_, "File1", Path("f1.txt"));
    RawText(HKEY_LOCAL_MACHINE, record_, "File7", Path("f7.txt"));  // a killed run wrote past its counter
    // The time bound shows that removal does not try every number up to the maximum counter, and
    // File7 past the counter still goes.
    RawNumber(HKEY_LOCAL_MACHINE, record_, "NumOfFiles", 0xFFFFFFFFu);
    RawNumber(HKEY_LOCAL_MACHINE, record_, "NumOfDirs", 0xFFFFFFFFu);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(Exists("f0.txt"));
    EXPECT_FALSE(Exists("f1.txt"));
    EXPECT_FALSE(Exists("f7.txt"));
}

TEST_F(RecordTest, FilesFoldersDestinationFoldersAndShortcuts) {
    MakeFile("keep.txt");
    MakeFile("Dest\\Product\\app.exe");
    MakeFile("Dest\\Product\\data\\x.dat");
    MakeFile("Shared\\user.txt");                  // a folder entry that still holds files
    MakeFile("Menu\\Maker\\Model\\Manual.lnk");
    MakeFile("Menu\\Other.lnk");
    MakeFile("Files\\one.txt");
    // A destination folder goes with all its contents, while a plain folder entry goes only when
    // empty.
    AddRecordEntry(Path("Dest\\Product").c_str(), kRecordDestinationFolder);
    AddRecordEntry(Path("Shared").c_str(), kRecordFolder);
    AddRecordEntry(Path("Menu\\Maker\\Model\\Manual.lnk").c_str(), kRecordShortcut);
    AddRecordEntry(Path("Files\\one.txt").c_str(), kRecordFile);
    // A recorded file that no longer exists does not make the removal fail.
    AddRecordEntry(Path("Files\\missing.txt").c_str(), kRecordFile);
    ASSERT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(Exists("Dest"));  // with its contents, then its emptied parent
    EXPECT_TRUE(Exists("Shared\\user.txt"));
    // Removing the shortcut also removes the folders it emptied, but Menu stays because it still
    // holds Other.lnk.
    EXPECT_FALSE(Exists("Menu\\Maker"));
    EXPECT_TRUE(Exists("Menu\\Other.lnk"));
    EXPECT_FALSE(Exists("Files\\one.txt"));
    EXPECT_TRUE(Exists("keep.txt"));
    // An empty or null record key is refused.
    EXPECT_FALSE(RemoveRecorded(""));
    EXPECT_FALSE(RemoveRecorded(nullptr));
}

TEST_F(RecordTest, RecordedPathsThatMustNotBeRemovedAreLoggedAndSkipped) {
    char windows[MAX_PATH] = {}, system[MAX_PATH] = {}, programFiles[MAX_PATH] = {}, profile[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    GetEnvironmentVariableA("ProgramFiles", programFiles, MAX_PATH);
    GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
    MakeFile("outside\\victim.txt");
    const std::string medium = MediumFolder();
    char shortProgramFiles[MAX_PATH] = {};
    // The short form must be refused too, so refusal cannot rest on matching the long text alone.
    GetShortPathNameA(programFiles, shortProgramFiles, MAX_PATH);  // "C:\PROGRA~1"
    // System folders, the profile, the medium, a relative path and a path climbing out with ..
    // must all survive and be logged.
    const std::vector<std::string> refused = {
        "C:\\", windows, system, programFiles, shortProgramFiles, profile, medium, "outside\\victim",
        Path("Dest\\..\\outside"),
    };
    for (const std::string& folder : refused) AddRecordEntry(folder.c_str(), kRecordDestinationFolder);
    AddRecordEntry("victim.txt", kRecordFile);
    // A path holding .. is refused even though it resolves to an existing file.
    AddRecordEntry(Path("x\\..\\outside\\victim.txt").c_str(), kRecordFile);
    ASSERT_TRUE(RemoveRecorded(record_.c_str()));
    for (const std::string& folder : refused) {
        EXPECT_TRUE(Logged(folder + " is not removed")) << folder;
        // Only full drive paths are checked on disk; the relative entry names nothing to look up.
        if (folder.size() > 2 && folder[1] == ':') {
            EXPECT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder;
        }
    }
    EXPECT_TRUE(Exists("outside\\victim.txt"));
    EXPECT_TRUE(Logged("victim.txt is not removed (not a full path)"));
}

TEST_F(RecordTest, OnlyAnInfInTheWindowsInfFolderIsHandedToTheSystem) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string systemInf = std::string(windows) + "\\inf\\oem977.inf";
    const std::string inf = "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Printer\r\n";
    // The same INF content lies in the Windows inf folder and in Dest, so only the location
    // decides how each one is removed.
    test_support::WriteBytes(systemInf, inf);
    MakeFile("Dest\\oem978.inf", inf);
    AddRecordEntry(systemInf.c_str(), kRecordFile);
    AddRecordEntry(Path("Dest\\oem978.inf").c_str(), kRecordFile);
    ASSERT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(Exists("Dest\\oem978.inf"));
    EXPECT_EQ(GetFileAttributesA(systemInf.c_str()), INVALID_FILE_ATTRIBUTES);
    // The system's INF went through SetupUninstallOEMInfA: its success or its error is logged.
    bool told = false;
    for (const std::string& line : LogLines())
        told = told || line.find("oem977.inf") != std::string::npos;
    EXPECT_TRUE(told);
    // The copy in Dest is deleted without any log line naming it.
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("oem978"), std::string::npos) << line;
}

TEST_F(RecordTest, ValueAndKeyEntries) {
    const std::string base = record_ + "Reg";
    RawText(HKEY_LOCAL_MACHINE, base, "Gone", "x");
    RawText(HKEY_LOCAL_MACHINE, base, "Stays", "x");
    RawText(HKEY_CURRENT_USER, base + "\\Leaf", "v", "x");
    RawText(HKEY_LOCAL_MACHINE, base + "\\Lm", "v", "x");
    RawText(HKEY_LOCAL_MACHINE, base + "\\Parent\\Child", "v", "x");
    struct Entry {
        const char* text;
        int kind;
    };
    const std::string gone = "HKEY_LOCAL_MACHINE\\" + base + "\\Gone";
    // A value entry with a single name under the root leaves Stays untouched.
    const std::string onlyOne = "HKEY_LOCAL_MACHINE\\Stays";
    // An unknown root in a value entry removes nothing, unlike an unknown root in a key entry.
    const std::string unknownRootValue = "HKEY_NOWHERE\\" + base + "\\Stays";
    // Root names match in any letter case.
    const std::string userKey = "hkey_current_user\\" + base + "\\Leaf";
    const std::string unknownRootKey = "HKEY_SOMEWHERE\\" + base + "\\Lm";  // stands for HKLM
    const std::string parentKey = "HKEY_LOCAL_MACHINE\\" + base + "\\Parent";  // has a subkey: stays
    // Every entry, even a malformed one, is accepted when added; the checks happen only at
    // removal.
    for (const Entry& e : {Entry{gone.c_str(), kRecordValue}, Entry{onlyOne.c_str(), kRecordValue},
                           Entry{unknownRootValue.c_str(), kRecordValue}, Entry{userKey.c_str(), kRecordKey},
                           Entry{unknownRootKey.c_str(), kRecordKey}, Entry{parentKey.c_str(), kRecordKey},
                           Entry{"NoBackslash", kRecordKey}})
        ASSERT_TRUE(AddRecordEntry(e.text, e.kind)) << e.text;
    ASSERT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(test_support::HasValue(HKEY_LOCAL_MACHINE, base, "Gone"));
    EXPECT_TRUE(test_support::HasValue(HKEY_LOCAL_MACHINE, base, "Stays"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_CURRENT_USER, base + "\\Leaf"));
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, base + "\\Lm"));
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, base + "\\Parent\\Child"));
    // Removes the test keys created under HKEY_CURRENT_USER.
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestRoot);
}

TEST_F(RecordTest, MergeAppendsAfterTheDestinationsEntriesAndDeletesTheSource) {
    const std::string installed = record_ + "Installed";
    AddRecordEntry("old file", kRecordFile, installed.c_str());
    AddRecordEntry("new file", kRecordFile);
    AddRecordEntry("new dir", kRecordFolder);
    AddRecordEntry("HKEY_LOCAL_MACHINE\\k\\v", kRecordValue);
    // An entry past the counter is merged too, after the destination's own entries.
    RawText(HKEY_LOCAL_MACHINE, record_, "File5", "past the counter");
    ASSERT_TRUE(MergeRecord(record_.c_str(), installed.c_str()));
    EXPECT_EQ(Entries("File", installed), (std::vector<std::string>{"old file", "new file", "past the counter"}));
    EXPECT_EQ(Entries("Dir", installed), (std::vector<std::string>{"new dir"}));
    EXPECT_EQ(Entries("Value", installed), (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\k\\v"}));
    EXPECT_EQ(Counter("NumOfFiles", installed), 3u);
    // The source key is deleted once the merge succeeds.
    EXPECT_FALSE(test_support::KeyExists(HKEY_LOCAL_MACHINE, record_));
    // Nothing left to merge: still fine, and nothing changes.
    EXPECT_TRUE(MergeRecord(record_.c_str(), installed.c_str()));
    EXPECT_EQ(Counter("NumOfFiles", installed), 3u);
}

// Each run of an installation on an installed machine records the same files again: the
// installed record must not grow with every run.
TEST_F(RecordTest, MergeAddsOnlyWhatTheDestinationDoesNotList) {
    const std::string installed = record_ + "Installed";
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        {
            RecordBatch batch;
            // Each run records the same 300 files, and the destination must stay at 300 instead of
            // 600 or 900.
            for (int i = 0; i < 300; ++i) ASSERT_TRUE(batch.Add(("C:\\P\\file" + std::to_string(i)).c_str(), kRecordFile));
        }
        AddRecordEntry(run == 0 ? "C:\\P" : "c:\\p\\", kRecordFolder);  // letter case, trailing backslash
        AddRecordEntry("HKEY_LOCAL_MACHINE\\Software\\P", kRecordNewKey);
        ASSERT_TRUE(MergeRecord(record_.c_str(), installed.c_str()));
        EXPECT_EQ(Counter("NumOfFiles", installed), 300u);
        EXPECT_EQ(Entries("Dir", installed), (std::vector<std::string>{"C:\\P"}));
        EXPECT_EQ(Counter("NumOfNewKeys", installed), 1u);
    }
}

TEST_F(RecordTest, AnEntryTheRecordListsIsNotAddedAgain) {
    struct Case {
        int kind;
        const char* first;
        const char* again;
        const char* other;
    } cases[] = {
        {kRecordFile, "C:\\P\\a.txt", "c:\\p\\A.TXT", "C:\\P\\b.txt"},
        {kRecordFolder, "C:\\P\\Sub", "C:\\P\\Sub\\", "C:\\P\\Sub2"},
        {kRecordDestinationFolder, "C:\\P\\Install", "c:\\P\\install", "C:\\Q\\Install"},
        {kRecordShortcut, "C:\\S\\x.lnk", "C:\\s\\X.lnk", "C:\\S\\y.lnk"},
        {kRecordValue, "HKEY_LOCAL_MACHINE\\K\\v", "hkey_local_machine\\k\\V", "HKEY_LOCAL_MACHINE\\K\\w"},
        // A replaced file is listed once, by its path: the first backup holds the original.
        {kRecordReplacedFile, "C:\\W\\x.dll|C:\\B\\x.dll", "C:\\W\\X.DLL|C:\\B\\x.dll.1", "C:\\W\\y.dll|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Entries are looked up by the prefix and counter names the code uses for this kind.
        const char* prefix = record::NamesOf(c.kind).prefix;
        ASSERT_TRUE(AddRecordEntry(c.first, c.kind));
        // Adding an entry the record already lists reports success but writes nothing.
        EXPECT_TRUE(AddRecordEntry(c.again, c.kind));
        {
            RecordBatch batch;
            EXPECT_TRUE(batch.Add(c.again, c.kind));
            EXPECT_TRUE(batch.Add(c.other, c.kind));
            // Inside a batch, the duplicate check also covers entries added earlier in that same
            // batch.
            EXPECT_TRUE(batch.Add(c.other, c.kind));
        }
        // Only first and other are stored, and the counter agrees.
        EXPECT_EQ(Entries(prefix).size(), 2u);
        EXPECT_EQ(Counter(record::NamesOf(c.kind).counter), 2u);
    }
}

TEST_F(RecordTest, NothingInsideTheSystemFolderGoesWithItsContents) {
    char system[MAX_PATH] = {};
    ASSERT_NE(GetSystemDirectoryA(system, MAX_PATH), 0u);
    std::string folder = std::string(system) + "\\" + scratch_.Name();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    std::string file = folder + "\\system.dll";
    test_support::WriteBytes(file, "the system's");
    // The folder is recorded both as a destination folder and as a plain folder, but inside the
    // system folder its contents are never taken.
    AddRecordEntry(folder.c_str(), kRecordDestinationFolder);
    AddRecordEntry(folder.c_str(), kRecordFolder);
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_EQ(test_support::ReadBytes(file), "the system's");
    EXPECT_TRUE(Logged(folder + " is not removed (inside a system folder)"));
    // A folder entry there goes only when empty, as anywhere.
    DeleteFileA(file.c_str());
    // A second removal of the same record now finds the folder empty and removes it.
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    // Cleans up the folder in case it is still there.
    RemoveDirectoryA(folder.c_str());
}

TEST_F(RecordTest, MergeIntoItselfIsRefusedAndLosesNothing) {
    AddRecordEntry("file", kRecordFile);
    // Source and destination are the same key, so the merge is refused and File0 stays.
    EXPECT_FALSE(MergeRecord(record_.c_str(), record_.c_str()));
    EXPECT_EQ(Entries("File"), (std::vector<std::string>{"file"}));
}

// The records are read once and asked many times: every change another writer makes between
// two questions must still be seen, or a file would be deleted that was there before.
TEST_F(RecordTest, QuestionsSeeEveryChangeOfTheRecordSinceTheLastReading) {
    const std::string file = "C:\\P\\kept.txt";
    // IsListedInRecords answers from a kept reading of the records, so each question must notice
    // changes made since that reading.
    auto listed = [&] { return IsListedInRecords(file.c_str(), kRecordFile); };
    auto writeValue = [&](const char* name, const char* text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, record_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
        RegCloseKey(key);
    };
    ASSERT_TRUE(AddRecordEntry("C:\\P\\other.txt", kRecordFile));
    EXPECT_FALSE(listed());
    EXPECT_FALSE(listed());  // asked again: from the reading kept
    // File1 is written straight into the key without a counter, so only the values themselves show
    // the change.
    writeValue("File1", file.c_str());  // another writer, without this process's record code
    EXPECT_TRUE(listed());
    // The number of values is unchanged, so a check on the count alone would miss this.
    writeValue("File1", "C:\\P\\changed.txt");  // the same number of values, another text
    EXPECT_FALSE(listed());
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, record_.c_str()), ERROR_SUCCESS);
    EXPECT_FALSE(listed());
    writeValue("File0", file.c_str());  // made again, as many values as before
    EXPECT_TRUE(listed());
    // ReadEntriesOf gives a reading for an existing key and null for a missing one.
    EXPECT_TRUE(record::ReadEntriesOf(record_) != nullptr);
    EXPECT_TRUE(record::ReadEntriesOf(record_ + "\\Missing") == nullptr);
}

}  // namespace
}  // namespace setup

// The record journal against a registry that loses its latest writes: whatever a recorded copy
// or folder creation made is found again by the next run and removed by the uninstall, and
// nothing that was there before is taken for the installation's.
#include "fileops/record_journal.h"

#include "fileops/copy_file.h"
#include "fileops/journal_text.h"
#include "fileops/replaced_files.h"
#include "fileops_fixture.h"
#include "support/code_page_scope.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

class RecordJournalTest : public FileOpsTest {
protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        installed_ = record_ + "Installed";
        SetInstalledRecordKey(installed_);
        journal_ = Path("journal\\Setup.jnl");
        MakeFolders("journal");
        SetRecordJournalFile(journal_);
        MakeFile("medium\\a.txt", "a");
        MakeFile("medium\\b.txt", "b");
    }
    void TearDown() override {
        SetRecordJournalFile({});
        SetReplacedFileBackupFolder({});
        SetInstalledRecordKey({});
        FileOpsTest::TearDown();
    }
    // What a power cut does to the registry: the run's record is gone, the files are not.
    void LoseRegistryWrites() {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, record_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, record_.c_str());
    }
    // The next run: a new process knows only the file.
    std::size_t NextRunReplays() {
        SetRecordJournalFile(journal_);
        return ReplayRecordJournal();
    }
    std::vector<journal::Entry> JournalEntries() const {
        return journal::Parse(test_support::ReadBytes(journal_), 8).entries;
    }
    bool Journaled(const std::string& text, int kind) const {
        for (const journal::Entry& entry : JournalEntries())
            if (entry.kind == kind && entry.text == text && entry.recordKey == record_) return true;
        return false;
    }

    std::string installed_;
    std::string journal_;
};

TEST_F(RecordJournalTest, WhatACopyMadeIsFoundAgainAfterTheRegistryLostIt) {
    MakeFolders("dest");
    MakeFile("dest\\user.txt", "the user's");
    ASSERT_TRUE(CopyOneFile(Path("medium\\a.txt").c_str(), Path("dest\\Manual\\Hebrew\\a.txt").c_str(), true));
    LoseRegistryWrites();

    EXPECT_EQ(NextRunReplays(), 3u);  // the two folders and the file
    EXPECT_TRUE(Logged("Record journal: 3 entries of an earlier run that did not end were added to the record"));
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(Exists("dest\\Manual"));
    // The folder that was there before is not the installation's.
    EXPECT_TRUE(Exists("dest\\user.txt"));
    EXPECT_FALSE(Journaled(Path("dest"), kRecordFolder));
}

TEST_F(RecordJournalTest, EntriesAreOnDiskBeforeTheFirstJobRuns) {
    CCopyFile copy;
    for (const char* name : {"a.txt", "b.txt"})
        copy.AddFileJob(Path(std::string("medium\\") + name).c_str(), Path(std::string("dest\\sub\\") + name).c_str(),
                        "", true);
    copy.RecordAhead();
    EXPECT_FALSE(Exists("dest"));
    for (const std::string& text : {Path("dest"), Path("dest\\sub")}) EXPECT_TRUE(Journaled(text, kRecordFolder)) << text;
    for (const std::string& text : {Path("dest\\sub\\a.txt"), Path("dest\\sub\\b.txt")})
        EXPECT_TRUE(Journaled(text, kRecordFile)) << text;
    // The copies after it add no line: each entry is journaled once.
    std::size_t lines = JournalEntries().size();
    ASSERT_TRUE(copy.CopyJob(0));
    ASSERT_TRUE(copy.CopyJob(1));
    EXPECT_EQ(JournalEntries().size(), lines);
    EXPECT_EQ(Entries("File").size(), 2u);
}

// A directory copy journals its whole tree before the first file; what was there stays.
TEST_F(RecordJournalTest, ATreeCopyIsFoundAgainAfterTheRegistryLostIt) {
    MakeFile("medium\\tree\\a.txt", "a");
    MakeFile("medium\\tree\\sub\\deep\\b.txt", "b");
    MakeFile("dest\\sub\\user.txt", "the user's");
    ASSERT_TRUE(CopyDirectory(Path("medium\\tree").c_str(), Path("dest").c_str(), true, true));
    for (const std::string& file : {Path("dest\\a.txt"), Path("dest\\sub\\deep\\b.txt")})
        EXPECT_TRUE(Journaled(file, kRecordFile)) << file;
    EXPECT_TRUE(Journaled(Path("dest\\sub\\deep"), kRecordFolder));
    EXPECT_FALSE(Journaled(Path("dest\\sub"), kRecordFolder));
    LoseRegistryWrites();

    EXPECT_EQ(NextRunReplays(), 3u);
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_FALSE(Exists("dest\\a.txt"));
    EXPECT_FALSE(Exists("dest\\sub\\deep"));
    EXPECT_EQ(Content("dest\\sub\\user.txt"), "the user's");
}

TEST_F(RecordJournalTest, AReplacedFileIsPutBackEvenWhenTheRegistryLostItsEntry) {
    SetReplacedFileBackupFolder(Path("dest\\Install\\Backup"));
    MakeFile("sys\\a.txt", "original");
    ASSERT_TRUE(CopyOneFile(Path("medium\\a.txt").c_str(), Path("sys\\a.txt").c_str(), true));
    LoseRegistryWrites();

    NextRunReplays();
    EXPECT_TRUE(Entries("File").empty());
    ASSERT_EQ(Entries("ReplacedFile").size(), 1u);
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_EQ(Content("sys\\a.txt"), "original");
    EXPECT_FALSE(Exists("dest"));
}

TEST_F(RecordJournalTest, ReplayAddsOnlyWhatNeitherRecordLists) {
    ASSERT_TRUE(CopyOneFile(Path("medium\\a.txt").c_str(), Path("dest\\a.txt").c_str(), true));
    ASSERT_TRUE(MergeRecord(record_.c_str(), installed_.c_str()));
    EXPECT_EQ(NextRunReplays(), 0u);
    EXPECT_FALSE(Logged("Record journal:"));
    EXPECT_TRUE(Entries("File").empty());
    // A later run journals no entry twice.
    std::size_t lines = JournalEntries().size();
    ASSERT_TRUE(CopyOneFile(Path("medium\\a.txt").c_str(), Path("dest\\a.txt").c_str(), true));
    EXPECT_EQ(JournalEntries().size(), lines);
}

// A journal is written by a run that may be ended at any byte, and lies on a disk another
// program could write: damage costs the damaged lines, never the run.
TEST_F(RecordJournalTest, DamagedOrForeignJournalsCostOnlyTheirBadLines) {
    std::string good = std::string(journal::kHeader) + journal::EntryLine({record_, kRecordFolder, Path("dest")});
    std::string other = journal::EntryLine({"Software\\Other\\InstHistory", kRecordFolder, Path("medium")});
    std::string cut = journal::EntryLine({record_, kRecordFile, Path("dest\\a.txt")});
    struct Case {
        const char* name;
        std::string text;
        std::size_t added;
        const char* logged;
    } cases[] = {
        {"cut short", good + cut.substr(0, cut.size() / 2), 1, "Record journal: 1 damaged lines skipped"},
        {"another record's entry", good + other, 1, nullptr},
        {"not a journal", std::string("MZ\x90\0\x03", 5), 0, "is not a journal of this program; moved to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoseRegistryWrites();
        test_support::WriteBytes(journal_, c.text);
        EXPECT_EQ(NextRunReplays(), c.added);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_TRUE(Entries("Dir").size() == c.added);
        for (const std::string& entry : Entries("Dir")) EXPECT_EQ(entry, Path("dest"));
    }
}

TEST_F(RecordJournalTest, DiscardRemovesTheJournal) {
    ASSERT_TRUE(CreateDirectoryPath(Path("dest").c_str(), true));
    EXPECT_TRUE(Exists("journal\\Setup.jnl"));
    DiscardRecordJournal();
    EXPECT_FALSE(Exists("journal\\Setup.jnl"));
    // After that nothing is journaled, and the record still works.
    ASSERT_TRUE(CreateDirectoryPath(Path("dest2").c_str(), true));
    EXPECT_FALSE(Exists("journal\\Setup.jnl"));
    EXPECT_EQ(Entries("Dir").size(), 2u);
}

TEST(RecordJournalPath, NamesAFileInTheCommonFilesFolder) {
    std::string path = RecordJournalPathFor("Orvane", "LP-2040 <x>:y");
    EXPECT_NE(path.find("Common Files\\Orvane LP-2040 _x__y Setup.jnl"), std::string::npos) << path;
    // Under code page 932 the trail bytes 0x5C of \x94\x5C and 0x7C of \x83\x7C are kept.
    test_support::CodePageScope japanese(932);
    path = RecordJournalPathFor("\x94\x5C", "\x83\x7C|");
    EXPECT_NE(path.find("\\\x94\x5C \x83\x7C_ Setup.jnl"), std::string::npos) << path;
}

}  // namespace
}  // namespace setup

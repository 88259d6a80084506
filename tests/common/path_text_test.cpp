#include "common/path_text.h"

#include "common/ansi_text.h"

#include "fileops/protected_paths.h"
#include "fileops/text_utils.h"

#include "support/code_page_scope.h"
#include "support/dbcs_paths.h"

#include <gtest/gtest.h>

namespace {

namespace path = setup::path;

// Code page 932 for one test, restored whatever the test's outcome.
struct CodePage932 : test_support::CodePageScope {
    CodePage932() : CodePageScope(932) {}
};

// Code page 932 bytes whose trail byte is 0x5C, the backslash.
#define HYO "\x95\x5C"                  // 表
#define KINOU "\x8B\x40\x94\x5C"        // 機能
#define SO "\x83\x5C"                   // ソ

struct PathCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* withoutTrailing;
    const char* withTrailing;
    bool full;
    bool unc;
    const char* root;
};

TEST(PathText, EveryHelperOnTrailByteNamesUncPathsAndRoots) {
    CodePage932 codePage;
    const PathCase cases[] = {
        {"C:\\Program Files\\" KINOU, "C:\\Program Files", KINOU, "C:\\Program Files\\" KINOU,
         "C:\\Program Files\\" KINOU "\\", true, false, "C:\\"},
        {"C:\\Program Files\\" KINOU "\\", "C:\\Program Files\\" KINOU, "", "C:\\Program Files\\" KINOU,
         "C:\\Program Files\\" KINOU "\\", true, false, "C:\\"},
        {"C:\\" HYO "\\" SO ".txt", "C:\\" HYO, SO ".txt", "C:\\" HYO "\\" SO ".txt", "C:\\" HYO "\\" SO ".txt\\",
         true, false, "C:\\"},
        {HYO, HYO, HYO, HYO, HYO "\\", false, false, ""},
        {SO "\\\\", SO "\\", "", SO, SO "\\", false, false, ""},
        {"\\\\server\\share\\data\\Kxrun.dll", "\\\\server\\share\\data", "Kxrun.dll",
         "\\\\server\\share\\data\\Kxrun.dll", "\\\\server\\share\\data\\Kxrun.dll\\", true, true,
         "\\\\server\\share\\"},
        {"\\\\server\\share\\", "\\\\server\\share", "", "\\\\server\\share", "\\\\server\\share\\", true, true,
         "\\\\server\\share\\"},
        {"\\\\server\\" HYO "\\x", "\\\\server\\" HYO, "x", "\\\\server\\" HYO "\\x", "\\\\server\\" HYO "\\x\\",
         true, true, "\\\\server\\" HYO "\\"},
        {"\\\\" KINOU "\\s", "\\\\" KINOU, "s", "\\\\" KINOU "\\s", "\\\\" KINOU "\\s\\", true, true,
         "\\\\" KINOU "\\s\\"},
        {"C:\\", "C:", "", "C:", "C:\\", true, false, "C:\\"},
        {"C:\\\\", "C:\\", "", "C:", "C:\\", true, false, "C:\\"},
        {"c:/a/b", "c:/a", "b", "c:/a/b", "c:/a/b\\", true, false, "c:\\"},
        {"C:", "C:", "C:", "C:", "C:\\", false, false, ""},
        {"C:x", "C:x", "C:x", "C:x", "C:x\\", false, false, ""},
        {"1:\\x", "1:", "x", "1:\\x", "1:\\x\\", false, false, ""},
        {"\\rel", "", "rel", "\\rel", "\\rel\\", false, false, ""},
        {"\\", "", "", "\\", "\\", false, false, ""},
        {"\\\\", "\\", "", "\\", "\\", false, false, ""},
        {"data\\x.ini", "data", "x.ini", "data\\x.ini", "data\\x.ini\\", false, false, ""},
        {"", "", "", "", "", false, false, ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(path::FolderOf(c.path), c.folder);
        EXPECT_EQ(path::FileNameOf(c.path), c.fileName);
        EXPECT_EQ(path::WithoutTrailingBackslash(c.path), c.withoutTrailing);
        EXPECT_EQ(path::WithTrailingBackslash(c.path), c.withTrailing);
        EXPECT_EQ(path::IsFullPath(c.path), c.full);
        EXPECT_EQ(path::IsUncPath(c.path), c.unc);
        EXPECT_EQ(path::RootOf(c.path), c.root);
    }
}

// The fault this module ends: removing "the trailing backslash" of a folder named 機能 took
// the second byte of 能 and named another folder.
TEST(PathText, DestinationEndingInATrailByteKeepsItsLastByte) {
    CodePage932 codePage;
    const std::string destination = "C:\\Program Files\\" KINOU;
    EXPECT_EQ(path::WithoutTrailingBackslash(destination), destination);
    EXPECT_FALSE(path::EndsWithSeparator(destination));
    EXPECT_EQ(path::LastSeparator(destination), std::string("C:\\Program Files").size());
}

TEST(PathText, SeparatorsAreFoundOnCharacterBoundariesOnly) {
    CodePage932 codePage;
    const std::string text = KINOU "\\" SO "/x";
    EXPECT_EQ(path::NextSeparator(text), 4u);
    EXPECT_EQ(path::NextSeparator(text, 5), 7u);
    EXPECT_EQ(path::NextSeparator(text, 8), std::string::npos);
    EXPECT_EQ(path::NextSeparator(SO), std::string::npos);
    EXPECT_EQ(path::LastSeparator(SO), std::string::npos);
    EXPECT_EQ(path::LastSeparator(""), std::string::npos);
    // A lead byte at the very end has no trail byte: the byte is one character of its own.
    EXPECT_EQ(path::LastSeparator("a\\\x83"), 1u);
}

TEST(PathText, SingleByteCodePageTakesEvery0x5CForASeparator) {
    // The same bytes without the double-byte table: the table is what the rows above rely on.
    test_support::CodePageScope singleByte(0);
    EXPECT_EQ(path::FileNameOf("C:\\" HYO), "");
    EXPECT_EQ(path::WithoutTrailingBackslash("C:\\" HYO), "C:\\\x95");
}

TEST(PathText, JoinPutsOneBackslashBetween) {
    CodePage932 codePage;
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\a", "b.dll", "C:\\a\\b.dll"},
        {"C:\\a\\", "\\b.dll", "C:\\a\\b.dll"},
        {"C:\\" KINOU, "x", "C:\\" KINOU "\\x"},
        {"C:", "x", "C:\\x"},
        {"C:\\", "x", "C:\\x"},
        {"\\\\server\\share", "x", "\\\\server\\share\\x"},
        {"", "x", "x"},
        {"C:\\a", "", "C:\\a\\"},
    };
    for (const auto& [folder, name, expected] : cases) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(path::Join(folder, name), expected);
    }
}

TEST(PathText, DotPiecesAreWholePieces) {
    CodePage932 codePage;
    const std::tuple<const char*, bool> cases[] = {
        {"a\\..\\b", true}, {"..", true},          {"a\\.\\b", true},  {"a/..", true},
        {"a\\...\\b", false}, {"a\\..b", false},   {"C:\\" HYO "\\..", true},
        {"C:\\" SO ".", false},  // "." after ソ's trail byte is part of the name
        {"", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(path::HasDotPieces(text), expected);
    }
}

// One table of double-byte paths (trail byte 0x5C before, after and at the end of a name) in
// code pages 932, 936, 949 and 950 through every text operation on paths; the folder side
// (creation, removal, temporary names) runs the same table in tests/fileops/dbcs_folders_test.cpp.
using test_support::WithCharacter;

// The pieces between separators, as GetToken cuts them.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> pieces;
    char piece[260];
    for (int i = 0; setup::GetToken(text.c_str(), "\\", i, piece, sizeof(piece)); ++i) pieces.push_back(piece);
    return pieces;
}

TEST(DbcsPathTable, EveryTextOperationTakesTheTrailByteForPartOfTheName) {
    for (const test_support::DbcsCharacter& character : test_support::kTrail5CCharacters) {
        test_support::CodePageScope codePage(character.codePage);
        for (const test_support::DbcsPathRow& row : test_support::kDbcsPathRows) {
            const std::string p = WithCharacter(row.path, character.bytes);
            const std::string folder = WithCharacter(row.folder, character.bytes);
            const std::string fileName = WithCharacter(row.fileName, character.bytes);
            const std::string trimmed = WithCharacter(row.trimmed, character.bytes);
            SCOPED_TRACE(std::string(character.name) + ", " + row.where);

            EXPECT_EQ(path::FolderOf(p), folder);
            EXPECT_EQ(path::FileNameOf(p), fileName);
            EXPECT_EQ(path::LastSeparator(p), folder.size());
            EXPECT_EQ(setup::text::FindLast(p, "\\"), folder.size());
            EXPECT_EQ(path::EndsWithSeparator(p), fileName.empty());
            EXPECT_EQ(path::WithoutTrailingBackslash(p), trimmed);
            EXPECT_EQ(path::WithTrailingBackslash(p), trimmed + "\\");
            EXPECT_EQ(path::Join(folder, fileName), path::WithoutTrailingBackslash(folder) + "\\" + fileName);
            EXPECT_EQ(path::RootOf(p), "C:\\");
            EXPECT_TRUE(path::IsFullPath(p));
            EXPECT_FALSE(path::HasDotPieces(p));

            // Splitting into pieces: the character stays whole in its piece, for the
            // separator walk and for GetToken alike.
            std::vector<std::string> walked;
            for (std::size_t start = 0, sep = 0; start <= p.size(); start = sep + 1) {
                sep = path::NextSeparator(p, start);
                if (sep == std::string::npos) sep = p.size();
                if (sep > start) walked.push_back(p.substr(start, sep - start));
            }
            EXPECT_EQ(walked, Tokens(p));
            EXPECT_EQ(walked.back(), path::FileNameOf(trimmed));

            // The protected-folder rule: the folder protects itself and its ancestors only.
            EXPECT_EQ(setup::CheckRecordedPath(p), setup::RemovalRefusal::kNone);
            const std::vector<std::string> protectedFolders{trimmed};
            EXPECT_EQ(setup::CheckTreeRemoval(trimmed, protectedFolders, ""), setup::RemovalRefusal::kProtected);
            EXPECT_EQ(setup::CheckTreeRemoval(trimmed + "\\", protectedFolders, ""), setup::RemovalRefusal::kProtected);
            EXPECT_EQ(setup::CheckTreeRemoval(path::FolderOf(trimmed), protectedFolders, ""),
                      setup::RemovalRefusal::kProtected);
            EXPECT_EQ(setup::CheckTreeRemoval(trimmed + "\\x", protectedFolders, ""), setup::RemovalRefusal::kNone);
        }
    }
}

}  // namespace

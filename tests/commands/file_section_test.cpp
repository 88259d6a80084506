// Copy and delete section lines.
#include "commands/file_section.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(FileSectionTest, CopyLines) {
    // The key must be FILE or DIRECTORY in full, and quotes and blanks are trimmed from both
    // paths. For FILE, the subdirectory flag stays on, and a 0 or non-number in the third or
    // fourth piece turns off recording. For DIRECTORY, the third piece is the subdirectory flag
    // and the fourth the record flag; a fifth piece is ignored. A bare "FILE" gives kFile with
    // empty paths.
    struct Case {
        const char* line;
        FileLineKind kind;
        const char* source;
        const char* destination;
        bool subdirectories;
        bool record;
    } cases[] = {
        {"FILE = .\\data\\readme.txt, C:\\T\\readme.txt", FileLineKind::kFile, ".\\data\\readme.txt",
         "C:\\T\\readme.txt", true, true},
        {"file = a.txt, C:\\T\\a.txt, 0", FileLineKind::kFile, "a.txt", "C:\\T\\a.txt", true, false},
        {"FILE = a, b, 1, 0", FileLineKind::kFile, "a", "b", true, false},  // fourth piece: record too
        {"FILE = a, b, no", FileLineKind::kFile, "a", "b", true, false},    // text counts as 0
        {"FILE = \"C:\\S p\\a\" , \" C:\\T\\a \"", FileLineKind::kFile, "C:\\S p\\a", "C:\\T\\a", true, true},
        {"DIRECTORY = C:\\S, C:\\T, 0", FileLineKind::kDirectory, "C:\\S", "C:\\T", false, true},
        {"DIRECTORY = C:\\S, C:\\T, 0, 0", FileLineKind::kDirectory, "C:\\S", "C:\\T", false, false},
        {"Directory = C:\\S, C:\\T, 2, 5, 0", FileLineKind::kDirectory, "C:\\S", "C:\\T", true, true},
        {"FILES = C:\\x.txt", FileLineKind::kNone, "", "", true, true},  // keys match in full
        {"SUPPORTED_OS = XP", FileLineKind::kNone, "", "", true, true},
        {"FILE", FileLineKind::kFile, "", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        COPY_LINE copy = ParseCopyLine(c.line);
        EXPECT_EQ(copy.kind, c.kind);
        EXPECT_EQ(copy.source, c.source);
        EXPECT_EQ(copy.destination, c.destination);
        EXPECT_EQ(copy.subdirectories, c.subdirectories);
        EXPECT_EQ(copy.record, c.record);
    }
}

// Delete lines look for FILE or DIRECTORY anywhere in the key, ignoring case, so "files" and
// "OLDFILE1" are file lines. When both words appear, FILE is tried first. The path is trimmed.
TEST(FileSectionTest, DeleteLinesSearchTheKey) {
    struct Case {
        const char* line;
        FileLineKind kind;
        const char* path;
    } cases[] = {
        {"FILE = C:\\x.txt", FileLineKind::kFile, "C:\\x.txt"},
        {"files = C:\\x.txt ", FileLineKind::kFile, "C:\\x.txt"},
        {"OLDFILE1 =  C:\\y", FileLineKind::kFile, "C:\\y"},
        {"DIRECTORY = C:\\T", FileLineKind::kDirectory, "C:\\T"},
        {"FILE_DIRECTORY = C:\\T", FileLineKind::kFile, "C:\\T"},  // FILE wins
        {"SUPPORTED_LANG = EN", FileLineKind::kNone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DELETE_LINE entry = ParseDeleteLine(c.line);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.path, c.path);
    }
}

}  // namespace

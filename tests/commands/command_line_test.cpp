// Command lines of command sections: type, parameters, trimming, skipped and extra pieces.
#include "commands/command_line.h"

#include <gtest/gtest.h>

namespace {

using setup::commands::ParseCommandLine;

// One row holds the raw line, the expected type and the first three parameters. Empty text means
// an empty parameter.
struct LineCase {
    const char* line;
    const char* type;
    const char* p1;
    const char* p2;
    const char* p3;
};

TEST(CommandLineTest, SplitsTypeAndParameters) {
    // The type is the trimmed text before the first "=", and the rest is split on every comma with
    // each piece trimmed. A piece with no characters is skipped, but a piece of blanks keeps its
    // slot as an empty parameter. So "CT_X = ,,,a" gives "" then "a", because the space before the
    // first comma is a piece. "CT_X=,,,a" gives only "a".
    const LineCase cases[] = {
        {"CT_EXE_FILE_WAIT = .\\data\\tool.exe, /s", "CT_EXE_FILE_WAIT", ".\\data\\tool.exe", "/s", ""},
        {"CT_DLG_BACK", "CT_DLG_BACK", "", "", ""},                        // no "=": a type alone
        {"  \tCT_DLG_BACK \t", "CT_DLG_BACK", "", "", ""},
        {"CT_COMMAND = a,,b", "CT_COMMAND", "a", "b", ""},                 // empty pieces skipped
        {"CT_X = a, b, c, d", "CT_X", "a", "b", "c"},                      // fourth piece dropped
        {"CT_X = ,,,a", "CT_X", "", "a", ""},                              // the blank before the first comma is a piece
        {"CT_X=,,,a", "CT_X", "a", "", ""},
        {"CT_X = a, ,b", "CT_X", "a", "", "b"},                            // a blank piece keeps its place
        {"CT_X =", "CT_X", "", "", ""},
        {"= p", "", "p", "", ""},
        {"", "", "", "", ""},
        // Only the first "=" splits: the rest is parameter text.
        {"CT_FIND_LOCAL_PRINTER = CT_COMMAND = Found, PageB", "CT_FIND_LOCAL_PRINTER", "CT_COMMAND = Found",
         "PageB", ""},
        {"ct_open_dlg=\tNORMAL.Page1\t", "ct_open_dlg", "NORMAL.Page1", "", ""},
        {"CT_X = \"quoted, text\"", "CT_X", "\"quoted", "text\"", ""},  // commas split even in quotes
    };
    // Parameters 4 and 5 are checked empty on every row. So a fourth piece such as "d" is dropped,
    // even though CountLineParameters still counts it.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        CMD_INFO record = ParseCommandLine(c.line);
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.Param(1), c.p1);
        EXPECT_EQ(record.Param(2), c.p2);
        EXPECT_EQ(record.Param(3), c.p3);
        EXPECT_EQ(record.Param(4), "");
        EXPECT_EQ(record.Param(5), "");
    }
}

TEST(CommandLineTest, ParameterPiecesAreCounted) {
    // Counts follow the same skipping: "a,,b" gives 2, and "a, b, c, d" gives 4 even though
    // ParseCommandLine keeps only three.
    EXPECT_EQ(setup::commands::CountLineParameters("CT_X"), 0u);
    EXPECT_EQ(setup::commands::CountLineParameters("CT_X ="), 0u);
    EXPECT_EQ(setup::commands::CountLineParameters("CT_X = a,,b"), 2u);
    EXPECT_EQ(setup::commands::CountLineParameters("CT_X = a, b, c, d"), 4u);
}

TEST(CommandLineTest, LongParametersAreKeptWhole) {
    // A parameter of 20000 characters must be neither cut short nor run into the next piece.
    std::string longText(20000, 'x');
    CMD_INFO record = ParseCommandLine("CT_X = " + longText + ", b");
    EXPECT_EQ(record.Param(1).size(), longText.size());
    EXPECT_EQ(record.Param(2), "b");
}

TEST(CommandLineTest, RecordParametersOutOfRangeAreEmpty) {
    // MakeCommand fills the type and all five slots. Slots are numbered 1 to 5, so slots 0 and 6
    // read empty and SetParam(7, ...) leaves every readable slot unchanged.
    CMD_INFO record = MakeCommand("CT_X", "1", "2", "3", "4", "5");
    EXPECT_EQ(record.Param(0), "");
    EXPECT_EQ(record.Param(6), "");
    EXPECT_EQ(record.Param(5), "5");
    record.SetParam(7, "ignored");
    record.SetParam(2, "two");
    EXPECT_EQ(record.Param(2), "two");
}

TEST(CommandLineTest, CommaListsTrimAndSkip) {
    using setup::commands::SplitCommaList;
    // Empty pieces are dropped and the others trimmed: " a , b,,c " gives a, b, c. With
    // kBlanksAndQuotes, the quotes are trimmed as well.
    EXPECT_EQ(SplitCommaList(" a , b,,c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitCommaList(""), std::vector<std::string>{});
    EXPECT_EQ(SplitCommaList(",,"), std::vector<std::string>{});
    EXPECT_EQ(SplitCommaList("\"Obj1\", \"Obj2\"", setup::commands::kBlanksAndQuotes),
              (std::vector<std::string>{"Obj1", "Obj2"}));
}

TEST(CommandLineTest, NulListsStopAtTheEndOrTheBufferSize) {
    // The literal adds its own NUL after the two explicit ones, making ten bytes. The split stops
    // at the first empty entry.
    const char list[] = "a = 1\0b\0\0";
    EXPECT_EQ(setup::commands::SplitNulList(list, sizeof(list)), (std::vector<std::string>{"a = 1", "b"}));
    // With no terminating NUL, the last entry "b" ends at the buffer size, so reading must stop at
    // three bytes.
    const char unterminated[3] = {'a', '\0', 'b'};
    EXPECT_EQ(setup::commands::SplitNulList(unterminated, sizeof(unterminated)),
              (std::vector<std::string>{"a", "b"}));
    // A null buffer gives an empty list whatever size is passed.
    EXPECT_TRUE(setup::commands::SplitNulList(nullptr, 10).empty());
}

TEST(CommandLineTest, CommandTargetsBeginWithCt) {
    // The line must start with "CT_" in any letter case. "CT" alone, or "CT_" inside a page name,
    // does not count.
    EXPECT_TRUE(setup::commands::IsCommandTarget("CT_COMMAND = X"));
    EXPECT_TRUE(setup::commands::IsCommandTarget("ct_dlg_back"));
    EXPECT_FALSE(setup::commands::IsCommandTarget("NORMAL.CT_PAGE"));
    EXPECT_FALSE(setup::commands::IsCommandTarget("CT"));
    EXPECT_FALSE(setup::commands::IsCommandTarget(""));
}

}  // namespace

namespace {

// The whole-section read turns backslash-r and backslash-n into CR and LF; paths get them back.
TEST(CommandLineTest, BackslashPairsComeBackInPaths) {
    // The read turned backslash-r into CR and backslash-n into LF. The restore puts back the
    // backslash and the letter, so ".\data" followed by CR then "eeadme.txt" comes back as
    // ".\data\reeadme.txt".
    struct Case {
        std::string read;
        std::string restored;
    } cases[] = {
        {"FILE = .\\data\reeadme.txt", "FILE = .\\data\\reeadme.txt"},
        {"FILE = C:\\users\root\\x, C:\new\\y", "FILE = C:\\users\\root\\x, C:\\new\\y"},
        {"CT_X = plain", "CT_X = plain"},
        {"", ""},
    };
    // Each string is restored in place, so the empty string and a line with no CR or LF must come
    // back unchanged.
    for (Case& c : cases) {
        setup::commands::RestoreBackslashPairs(c.read);
        EXPECT_EQ(c.read, c.restored);
    }
}

}  // namespace

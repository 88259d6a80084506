// The item model's text rules: check words, platform filter, language keys, parameter
// gathering, the printer and port options, templates and the device-ID match.
#include "common/ansi_text.h"
#include "items/item_text.h"

#include <gtest/gtest.h>

using namespace setup::items;

// Matching is exact on the whole word but not on its case: a leading blank, a longer word such as
// CHKX, an unknown word like CHECK and the empty string all decode to 0, the same code as NO.
TEST(ItemText, CheckWordsDecodeWholeWordsInAnyCase) {
    struct Case {
        const char* word;
        unsigned long code;
        bool device;
    } cases[] = {
        {"NO", 0, false},     {"ALL", 1, false},      {"CHK", 2, false},    {"chk", 2, false},
        {"UNCHK", 3, false},  {"GrayChk", 4, false},  {"DEVCHK", 3, true},  {"devchk", 3, true},
        {"CHECK", 0, false},  {"", 0, false},         {" CHK", 0, false},   {"CHKX", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The flag is preset to the opposite of the expected value, so the following check proves
        // DecodeCheckWord writes the flag whether it is true or false rather than leaving it
        // alone.
        bool device = !c.device;
        EXPECT_EQ(DecodeCheckWord(c.word, &device), c.code);
        EXPECT_EQ(device, c.device);
    }
    // A null flag pointer is accepted, and the code is still returned.
    EXPECT_EQ(DecodeCheckWord("ALL", nullptr), 1u);
    // Only states 1, 2 and 4 (ALL, CHK, GrayChk) count as checked; 0 (NO), 3 (UNCHK, and also
    // DEVCHK) and 5 do not.
    for (unsigned long state : {1ul, 2ul, 4ul}) EXPECT_TRUE(IsCheckedState(state));
    for (unsigned long state : {0ul, 3ul, 5ul}) EXPECT_FALSE(IsCheckedState(state));
}

// Pieces are split on commas and trimmed of blanks and tabs, then compared whole and without case:
// the partial key 0X000206 misses 0X00020600, and an empty key matches nothing, even in a list of
// only blanks and commas.
TEST(ItemText, PlatformListIsTrimmedAndCaseInsensitive) {
    struct Case {
        const char* list;
        const char* key;
        bool listed;
    } cases[] = {
        {"0X0001040A, \t0x00020501 \t", "0X00020501", true},
        {"0X0001040A,0X00020501", "0X00020600", false},
        {",,0X00020600,", "0X00020600", true},
        {"", "0X00020600", false},
        {"0X00020600", "", false},
        {" , ", "", false},
        {"0X000206", "0X00020600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.key);
        EXPECT_EQ(ListsPlatform(c.list, c.key), c.listed);
    }
}

// Empty pieces are dropped in both modes; with trimming on, a blank piece becomes empty and is
// dropped too.
TEST(ItemText, SplitListDropsEmptyPieces) {
    EXPECT_EQ(SplitList("COPY_A,,COPY_B", ',', false), (std::vector<std::string>{"COPY_A", "COPY_B"}));
    // Untrimmed pieces keep their blanks; a blank piece stays when not trimming.
    EXPECT_EQ(SplitList(" A , ,B", ',', false), (std::vector<std::string>{" A ", " ", "B"}));
    EXPECT_EQ(SplitList(" A , ,B", ',', true), (std::vector<std::string>{"A", "B"}));
    // An empty input yields no pieces at all, not one empty piece.
    EXPECT_TRUE(SplitList("", ',', true).empty());
}

// For each id in turn, the full id comes first, then the same id with its high bits cleared,
// written as 0X and four upper-case hex digits; 0x0C0A gives 0X0C0A and then 0X000A.
TEST(ItemText, LanguageMapKeysInLookupOrder) {
    EXPECT_EQ(LanguageMapKeys(0x0409, 0x0407), (std::vector<std::string>{"0X0409", "0X0009", "0X0407", "0X0007"}));
    EXPECT_EQ(LanguageMapKeys(0x0c0a, 0x0412), (std::vector<std::string>{"0X0C0A", "0X000A", "0X0412", "0X0012"}));
}

// Every item starts with stale text and a set PARAM2 flag, so the expectations show
// GatherParameters clears all its outputs before reading the lines.
TEST(ItemText, ParameterGatheringRules) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* install;
        const char* install2;
        bool given2;
        const char* uninstall;
    } cases[] = {
        {"two lines, one blank between, none after", {"INST_PARAM = /S", "INST_PARAM = /V"}, "/S /V", "", false, ""},
        {"PARAM2 lines keep the last blank", {"INST_PARAM2 = /S", "INST_PARAM2 = /V"}, "", "/S /V ", true, ""},
        {"12-character line used", {"INST_PARAM=x"}, "x", "", false, ""},
        {"11-character line skipped", {"INST_PARAM="}, "", "", false, ""},
        {"short line skipped before the split", {"INSTPARAM=x"}, "", "", false, ""},
        {"empty value skipped", {"INST_PARAM =   \t"}, "", "", false, ""},
        {"keys any case, trimmed", {"\tinst_param\t= /Q ", " UNINST_PARAM = /U /X "}, "/Q", "", false, "/U /X"},
        {"no equals sign", {"INST_PARAM /S /V /W"}, "", "", false, ""},
        {"value keeps further equals signs", {"INST_PARAM = /D=C:\\x"}, "/D=C:\\x", "", false, ""},
        {"other keys ignored", {"DISPLAY_NAME = Driver", "INST_PARAMS = /Z"}, "", "", false, ""},
        {"PARAM2 given by a line of its own only", {"INST_PARAM2 =    "}, "", "", false, ""},
    };
    // A line needs at least 12 characters before it is split at its first equals sign; key and
    // value are trimmed, keys match without case, and an empty value skips the line. INST_PARAM
    // values are joined with one blank between them, while each PARAM2 value gets a trailing
    // blank, so /S and /V give "/S /V ". The given flag is set only by a PARAM2 line with a
    // non-empty value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITEM_DATA item;
        item.installParams = "stale";
        item.installParams2Given = 1;
        GatherParameters(c.lines, item);
        EXPECT_EQ(item.installParams, c.install);
        EXPECT_EQ(item.installParams2, c.install2);
        EXPECT_EQ(item.installParams2Given != 0, c.given2);
        EXPECT_EQ(item.uninstallParams, c.uninstall);
    }
}

// Because outputs are reset first, a second pass over the same lines gives the same result as one
// pass.
TEST(ItemText, GatheringTwiceDoesNotDuplicate) {
    ITEM_DATA item;
    std::vector<std::string> lines{"INST_PARAM = /S", "REINST_PARAM2 = /R", "REINST_PARAM = /A"};
    GatherParameters(lines, item);
    GatherParameters(lines, item);
    EXPECT_EQ(item.installParams, "/S");
    EXPECT_EQ(item.reinstallParams, "/A");
    EXPECT_EQ(item.reinstallParams2, "/R ");
    EXPECT_EQ(item.reinstallParams2Given, 1);
}

// An old option is cut from its slash to the blank before the next slash, or to the end, leaving
// two blanks behind. The new option is then appended after one blank. An index of -1 stands for
// none; any other index appends /I, ignores the driver and keeps an existing /O. Otherwise a
// non-empty driver, trimmed of blanks, tabs and quotes, is appended as /O in quotes.
TEST(ItemText, PrinterOptionRewriting) {
    struct Case {
        const char* name;
        const char* params;
        long index;
        const char* driver;
        const char* result;
    } cases[] = {
        {"/O replaced, text from the blank before the next /", "/S /O \"Old Name\" /Q", -1, "New Name",
         "/S  /Q /O \"New Name\""},
        {"/I at the end loses everything from /I on", "/S /I 3", 5, "Driver", "/S  /I 5"},
        {"no index, no driver: unchanged", "/S /O \"x\"", -1, "", "/S /O \"x\""},
        {"driver trimmed of blanks, tabs and quotes", "/S", -1, " \t\"Drv X\" ", "/S /O \"Drv X\""},
        {"lower-case option found", "/s /o \"old\"", -1, "New", "/s  /O \"New\""},
        {"an index keeps an /O option", "/O \"Old\" /S", 2, "Drv", "/O \"Old\" /S /I 2"},
        {"empty parameters", "", 0, "", " /I 0"},
        {"option at the very start", "/O \"Old\"", -1, "New", " /O \"New\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppendPrinterOption(c.params, c.index, c.driver), c.result);
    }
    // The fourth argument caps the result's length: "/S /I 12345" is cut to its first six
    // characters, "/S /I ".
    EXPECT_EQ(AppendPrinterOption("/S", 12345, "", 6), "/S /I ");
}

// Port options use the same cut-and-append steps, with the quoted port written straight after /P.
// Removing an option that is not there returns the text unchanged.
TEST(ItemText, PortOptionRewriting) {
    EXPECT_EQ(ReplacePortOption("/S /P\"LPT1:\" /Q", "USB001"), "/S  /Q /P\"USB001\"");
    EXPECT_EQ(ReplacePortOption("/S", "IP_10.0.0.1"), "/S /P\"IP_10.0.0.1\"");
    EXPECT_EQ(ReplacePortOption("", "FILE:"), " /P\"FILE:\"");
    EXPECT_EQ(RemoveOption("/A /B", "/P"), "/A /B");
}

TEST(ItemText, InstallerTemplatesAndFolderReplacement) {
    // Setup folder D:\Drv, destination C:\Prog: the INF's copy lies under C:\Prog\Install.
    std::string dest = ReplaceAll("D:\\Drv\\a.inf", "D:\\Drv", "C:\\Prog\\Install");
    EXPECT_EQ(dest, "C:\\Prog\\Install\\a.inf");
    EXPECT_EQ(SubstituteInfTemplate("-i $INF$ -d $DEST_INF$", "D:\\Drv\\a.inf", dest),
              "-i D:\\Drv\\a.inf -d C:\\Prog\\Install\\a.inf");
    // Only the upper-case $INF$ and $SRC_INF$ take the source path, and $DEST_INF$ takes the
    // destination; a placeholder in another case is left as written.
    EXPECT_EQ(SubstituteInfTemplate("$SRC_INF$|$INF$|$inf$", "a", "b"), "a|a|$inf$");
    // Case-sensitive: a path elsewhere or in another case is left alone.
    EXPECT_EQ(ReplaceAll("E:\\Other\\setup.exe", "D:\\Drv", "C:\\Prog"), "E:\\Other\\setup.exe");
    EXPECT_EQ(ReplaceAll("d:\\drv\\x", "D:\\Drv", "C:\\Prog"), "d:\\drv\\x");
    // An empty search string replaces nothing.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    // Scanning resumes after each inserted text, so a replacement that contains the search string
    // is not replaced again: three a's become six.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
}

// All three parts must match: MFG and MDL must equal the maker and model regardless of case, and
// the CMD list must hold the device string. A CMD of PJL alone fails.
TEST(ItemText, DeviceIdMatchNeedsManufacturerModelAndDeviceString) {
    struct Case {
        const char* id;
        bool match;
    } cases[] = {
        {"MFG:Orvane;MDL:FS-1;CMD:PJL,PCL;", true},
        {"mfg:orvane;mdl:fs-1;cmd:pjl,pcl;", true},
        {"MFG:Other;MDL:FS-1;CMD:PJL,PCL;", false},  // device string there, maker not
        {"MFG:Orvane;MDL:FS-1;CMD:PJL;", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DeviceIdMatches(c.id, "Orvane", "FS-1", "PCL"), c.match);
    }
}

// Blanks and quotes are trimmed, then the target is cut at its last backslash. A target with no
// backslash gives an empty folder, and a root file such as C:\tool.exe gives C: without its
// backslash.
TEST(ItemText, ShortcutStartInFromTarget) {
    EXPECT_EQ(DefaultStartIn("\"C:\\Program Files\\Orvane\\tool.exe\""), "C:\\Program Files\\Orvane");
    EXPECT_EQ(DefaultStartIn("  C:\\tool.exe "), "C:");
    EXPECT_EQ(DefaultStartIn("tool.exe"), "");
    EXPECT_EQ(DefaultStartIn(""), "");
}

TEST(ItemText, CutNeverSplitsADoubleByteCharacter) {
    // Under a double-byte code page, a cut backs off to a character boundary: a limit of 3 falls
    // inside the two-byte character, so only ab is kept, while 4 keeps the character whole. Its
    // trail byte equals a backslash, so DefaultStartIn must not take that byte for a separator.
    setup::text::UseCodePage(932);
    // "ab" then a double-byte character whose trail byte is a backslash.
    std::string text = "ab\x95\x5C" "c";
    EXPECT_EQ(CutToLimit(text, 3), "ab");
    EXPECT_EQ(CutToLimit(text, 4), "ab\x95\x5C");
    EXPECT_EQ(DefaultStartIn("C:\\\x95\x5C.exe"), "C:");
    // Code page 0 restores the default, and without an explicit limit the text is cut to
    // kItemTextLimit bytes.
    setup::text::UseCodePage(0);
    EXPECT_EQ(CutToLimit(std::string(20000, 'x')).size(), kItemTextLimit);
}

TEST(ItemText, EscapedBreaksOfSectionLinesTurnBack) {
    EXPECT_EQ(RestoreEscapedBreaks("INST_PARAM = /D C:\\users\roo\\new\nx"), "INST_PARAM = /D C:\\users\\roo\\new\\nx");
    EXPECT_EQ(RestoreEscapedBreaks("\r\n"), "\\r\\n");
    EXPECT_EQ(RestoreEscapedBreaks("plain \\\\server"), "plain \\\\server");
}

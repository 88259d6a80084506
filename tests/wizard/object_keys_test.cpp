/*
 * Exercises the object-key helpers against fixed tables. FindObjectKey maps a raw configure key to
 * a field, matching in any case after trimming, and honours a .64 suffix only for the command
 * parameters and only when the system is 64-bit. TrimObjectKey strips blanks, tabs and quotes from
 * the ends, CommandParamNumber gives a parameter field's number, NeedsExistingFile picks the
 * command types that launch or open a file, and IsNumberTuple checks that a text starts with
 * enough comma-separated numbers.
 */
#include "wizard/object_keys.h"

#include <gtest/gtest.h>

namespace {

using setup::wizard::CommandParamNumber;
using setup::wizard::FindObjectKey;
using setup::wizard::NeedsExistingFile;
using setup::wizard::ObjectField;
using setup::wizard::TrimObjectKey;

// One row: the raw key text, whether the system is 64-bit, and the field and only64 flag
// FindObjectKey should return.
struct KeyCase {
    const char* raw;
    bool system64;
    ObjectField field;
    bool only64;
};

TEST(ObjectKeysTest, KeysAreFoundInAnyCaseAndTrimmed) {
    // A .64 key resolves only when system64 is true, and then reports only64: CMD_PARAM1.64 gives
    // CmdParam1 with only64 on a 64-bit system but None on a 32-bit one. CMD_PARAM6 lies past the
    // five parameters.
    const KeyCase cases[] = {
        {"POSITION", false, ObjectField::Position, false},
        {"position", false, ObjectField::Position, false},
        {"  \"Size\"\t", false, ObjectField::Size, false},
        {"CMD_PARAM3", false, ObjectField::CmdParam3, false},
        {"CMD_PARAM1.64", true, ObjectField::CmdParam1, true},
        {"cmd_param5.64", true, ObjectField::CmdParam5, true},
        {"CMD_PARAM1.64", false, ObjectField::None, false},  // ignored on 32-bit systems
        {"NAME.64", true, ObjectField::None, false},         // only the parameters have .64 forms
        {"CMD_PARAM6", false, ObjectField::None, false},
        {"BASE_ON", false, ObjectField::None, false},        // read before the lines, not a field
        {"TEXT_ALIGN_CENTER", false, ObjectField::TextAlignCenter, false},
        {"AVI_FILE", false, ObjectField::AviFile, false},
        {"", false, ObjectField::None, false},
        {".64", true, ObjectField::None, false},
    };
    for (const KeyCase& c : cases) {
        const auto found = FindObjectKey(c.raw, c.system64);
        // The message names the raw key and the system flag so a failing row can be told apart.
        EXPECT_EQ(found.field, c.field) << "'" << c.raw << "' 64=" << c.system64;
        EXPECT_EQ(found.only64, c.only64) << "'" << c.raw << "'";
    }
}

TEST(ObjectKeysTest, TrimTakesBlanksTabsAndQuotesOnly) {
    EXPECT_EQ(TrimObjectKey(" \t\"CMD_TYPE\" "), "CMD_TYPE");
    // Inner blanks stay, because trimming works from the ends only.
    EXPECT_EQ(TrimObjectKey("A B"), "A B");
    // Quotes around nothing trim to an empty key.
    EXPECT_EQ(TrimObjectKey("\"\""), "");
}

TEST(ObjectKeysTest, ParameterNumbers) {
    EXPECT_EQ(CommandParamNumber(ObjectField::CmdParam1), 1);
    EXPECT_EQ(CommandParamNumber(ObjectField::CmdParam5), 5);
    // A field that is not a parameter gives 0.
    EXPECT_EQ(CommandParamNumber(ObjectField::CmdType), 0);
}

TEST(ObjectKeysTest, FileLaunchingCommandsNeedTheirFile) {
    // Type names match in any case, as ct_exe_file_wait shows.
    for (const char* type : {"CT_EXE_FILE_NOWAIT", "CT_EXE_FILE_ACTIVE", "ct_exe_file_wait", "CT_EXE_AND_TERMINATE",
                             "CT_RUNDLL", "CT_RUNDLL_AND_TERMINATE", "CT_OPEN_FILE_NOWAIT", "CT_OPEN_FILE_WAIT",
                             "CT_OPEN_MANUAL"}) {
        EXPECT_TRUE(NeedsExistingFile(type)) << type;
    }
    // Only whole type names count: CT_EXE_FILE and CT_RUNDLL_ are close to listed types yet are
    // refused, as is the empty text.
    for (const char* type : {"CT_OPEN_DLG", "CT_OPEN_URL", "CT_EXE_FILE", "", "CT_RUNDLL_"}) {
        EXPECT_FALSE(NeedsExistingFile(type)) << type;
    }
}

}  // namespace

namespace {

// The second argument is how many numbers are needed; more numbers pass, while fewer or words
// fail.
TEST(ObjectKeysTest, NumberTuplesRefuseWordsThatWouldReadAsZero) {
    using setup::wizard::IsNumberTuple;
    EXPECT_TRUE(IsNumberTuple("10,20", 2));
    EXPECT_TRUE(IsNumberTuple(" 10 , -20 ", 2));
    EXPECT_TRUE(IsNumberTuple("0x10,+5,255", 3));
    EXPECT_TRUE(IsNumberTuple("1,2,3", 2));  // extra numbers are not read
    EXPECT_FALSE(IsNumberTuple("left,top", 2));
    EXPECT_FALSE(IsNumberTuple("10", 2));
    EXPECT_FALSE(IsNumberTuple("10,", 2));
    EXPECT_FALSE(IsNumberTuple("1,2", 3));
    EXPECT_FALSE(IsNumberTuple("red", 3));
    // A hex prefix or a sign with no digits after it is not a number.
    EXPECT_FALSE(IsNumberTuple("0x,1", 2));
    EXPECT_FALSE(IsNumberTuple("-,1", 2));
    EXPECT_FALSE(IsNumberTuple("", 2));
}

}  // namespace

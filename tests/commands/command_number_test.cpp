// Numbers and words of command parameters.
#include "commands/command_number.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(CommandNumberTest, HexWithZeroXDecimalOtherwise) {
    // Text without a 0x or 0X prefix is read as decimal, and text that is not a number gives 0.
    // "-1" wraps to all ones, and a hex value longer than eight digits keeps only its low 32 bits.
    struct Case {
        const char* text;
        unsigned long value;
    } cases[] = {
        {"0x0407", 0x0407}, {"0X1f", 0x1F}, {"1033", 1033}, {"0x1F", 31}, {"31", 31},
        {"abc", 0},         {"", 0},        {"0x123456789", 0x23456789},  // last eight digits
        {"-1", 0xFFFFFFFFul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadCommandNumber(c.text), c.value);
    }
}

TEST(CommandNumberTest, RemoteFlagIsADecimalNumber) {
    // Any non-zero decimal value is on, and blanks around it are allowed. Hex is not accepted, so
    // "0x1" is off, while "010" is read as ten and is on.
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"1", true}, {" 7\t", true}, {"0", false}, {"", false}, {"yes", false},
                 {"0x1", false}, {"-3", true}, {"00", false}, {"010", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadRemoteFlag(c.text), c.on);
    }
}

TEST(CommandNumberTest, SetupTypeWords) {
    // Words must match in full, ignoring case but without trimming. " INSTALL" and "UNINSTALL"
    // give 0, like any unknown word.
    struct Case {
        const char* word;
        unsigned long type;
    } cases[] = {{"INSTALL", 1}, {"install", 1}, {"UNINST", 2}, {"reinst", 3}, {"ReInst", 3},
                 {"UPDATE", 0},  {"", 0},        {"UNINSTALL", 0}, {" INSTALL", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SetupTypeOfWord(c.word), c.type);
    }
}

TEST(CommandNumberTest, CancelTypeWords) {
    // Unknown and empty words give 0, the same as RESUME_EXIT.
    EXPECT_EQ(CancelTypeOfWord("RESUME_EXIT"), 0);
    EXPECT_EQ(CancelTypeOfWord("ok_cancel"), 1);
    EXPECT_EQ(CancelTypeOfWord("Null"), 2);
    EXPECT_EQ(CancelTypeOfWord("other"), 0);
    EXPECT_EQ(CancelTypeOfWord(""), 0);
}

}  // namespace

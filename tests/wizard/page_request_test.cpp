/*
 * Exercises ParsePageRequest, which splits a page request at its first dash into a trimmed name
 * and a trimmed parameter, and EndCommandSectionOf, which maps a setup type number to the name of
 * its end-command section.
 */
#include "wizard/page_request.h"

#include <gtest/gtest.h>

using setup::wizard::EndCommandSectionOf;
using setup::wizard::ParsePageRequest;

TEST(PageRequest, NameAndParameterAroundTheFirstDash) {
    struct Case {
        const char* text;
        const char* name;
        const char* parameter;
    } cases[] = {
        {"FINISH.END - retry", "FINISH.END", "retry"},
        {"FINISH.END", "FINISH.END", ""},
        {" \tNORMAL.WELCOME \t", "NORMAL.WELCOME", ""},
        {"\"NORMAL.A\" -  x y ", "NORMAL.A", "x y"},
        {"NORMAL.A-B-C", "NORMAL.A", "B-C"},
        {"NORMAL.A -", "NORMAL.A", ""},
        {"- param", "", "param"},
        {"\"QUOTED\"", "\"QUOTED\"", ""},  // without a dash only blanks and tabs are trimmed
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto request = ParsePageRequest(c.text);
        EXPECT_EQ(request.name, c.name);
        EXPECT_EQ(request.parameter, c.parameter);
    }
}

TEST(PageRequest, EndCommandSectionBySetupType) {
    EXPECT_STREQ(EndCommandSectionOf(1), "INST_END_CMD");
    EXPECT_STREQ(EndCommandSectionOf(2), "UNINST_END_CMD");
    // Types 3, 4 and 5 share one section.
    for (unsigned long type : {3ul, 4ul, 5ul}) EXPECT_STREQ(EndCommandSectionOf(type), "REINST_END_CMD") << type;
    // Any type outside 1 to 5, up to the largest 32-bit value, gives an empty section name.
    for (unsigned long type : {0ul, 6ul, 7ul, 0xFFFFFFFFul}) EXPECT_STREQ(EndCommandSectionOf(type), "") << type;
}

// The OS and language filter of sections.
#include "commands/section_filter.h"

#include <gtest/gtest.h>

namespace {

using namespace setup::commands;

TEST(SectionFilterTest, ListsMatchTrimmedPiecesIgnoringCase) {
    // Pieces are compared whole after trimming, so "XPX" does not match XP. An empty name matches
    // nothing, not even empty pieces.
    EXPECT_TRUE(ListNames("XP, 2K", "xp"));
    EXPECT_TRUE(ListNames(" W7 ,\tXP\t", "XP"));
    EXPECT_FALSE(ListNames("XP, 2K", "ME"));
    EXPECT_FALSE(ListNames("XPX", "XP"));
    EXPECT_FALSE(ListNames("", "XP"));
    EXPECT_FALSE(ListNames("XP", ""));
    EXPECT_FALSE(ListNames(",,", ""));
}

TEST(SectionFilterTest, Decisions) {
    // As the case names show, the fields are supported OS, unsupported OS, supported language and
    // unsupported language. An absent field keeps the section, a present but empty supported list
    // drops it, and an empty unsupported list excludes nothing.
    struct Case {
        const char* name;
        SECTION_FILTER filter;
        bool applies;
    } cases[] = {
        {"no keys", {}, true},
        {"supported os listed", {"XP, 2K", {}, {}, {}}, true},
        {"supported os not listed", {"ME", {}, {}, {}}, false},
        {"supported os present but empty", {"", {}, {}, {}}, false},
        {"unsupported os listed", {{}, "xp", {}, {}}, false},
        {"unsupported os empty", {{}, "", {}, {}}, true},
        {"supported lang listed", {{}, {}, "DE, EN", {}}, true},
        {"supported lang not listed", {{}, {}, "DE", {}}, false},
        {"unsupported lang listed", {{}, {}, {}, "en"}, false},
        {"os fine, language excluded", {"XP", {}, {}, "EN"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row is judged for OS "XP" and language "EN".
        EXPECT_EQ(SectionApplies(c.filter, "XP", "EN"), c.applies);
    }
}

}  // namespace

#include "wizard/item_type.h"

#include <gtest/gtest.h>

using setup::wizard::ItemTypeFromWords;

TEST(ItemTypeTest, OneStateOneCheckModeOneKind) {
    struct Case {
        const char* words;
        unsigned long expected;
    };
    const Case cases[] = {
        {"NOT_INST, UNCHK, TYPE_UNIN", 0x112},
        {"INST CHK", 0x21},
        {"not_inst unchk type_unin", 0x112},  // upper-cased before the search
        {"NORMAL, CHK, TYPE_REIN", 0x220},
        {"ALL UNCHK", 0x13},
        {"ALL, TYPE_REIN", 0x203},
        // The words are found anywhere: TYPE_INST holds INST, so it also picks that state.
        {"CHK, TYPE_INST", 0x21},
        {"", 0},
        {"nothing known", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(ItemTypeFromWords(c.words), c.expected);
    }
}

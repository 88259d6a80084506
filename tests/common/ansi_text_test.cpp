// Cutting ANSI text to a byte limit without splitting a double-byte character.
#include "common/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using setup::text::WholeCharacterLength;

TEST(WholeCharacterLengthTest, CutsBeforeAHalfDoubleByteCharacter) {
    // Under code page 932, a lead byte at the cut is left out: four letters then a two-byte
    // character, cut at 5, give 4. Code page 0 treats every byte as a whole character, so the same
    // cut gives 5.
    struct Case {
        const char* name;
        unsigned codePage;
        std::string text;
        std::size_t limit;
        std::size_t expected;
    } cases[] = {
        {"fits", 932, "abc", 3, 3},
        {"single-byte page", 0, std::string(4, 'x') + "\x82\xA0", 5, 5},
        {"lead byte at the limit", 932, std::string(4, 'x') + "\x82\xA0" + "y", 5, 4},
        {"whole character at the limit", 932, std::string(3, 'x') + "\x82\xA0" + "y", 5, 5},
        {"only double-byte", 932, "\x82\xA0\x82\xA0\x82\xA0", 5, 4},
        {"limit 0", 932, "abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setup::text::UseCodePage(c.codePage);
        EXPECT_EQ(WholeCharacterLength(c.text, c.limit), c.expected);
    }
    // Restores code page 0 so that later tests do not run under 932.
    setup::text::UseCodePage(0);
}

}  // namespace

/*
 * Checks DecodeBoxStyle and ShownBoxText. Decoding reads the icon and button set from the low byte
 * of a style word and returns label keys for both buttons, filling the second key even when only
 * one button shows. ShownBoxText cuts text at 259 bytes. With a double-byte code page set through
 * CodePageScope, it drops any character that would cross that limit.
 */
#include "wizard/message_box_style.h"

#include "support/code_page_scope.h"

#include <gtest/gtest.h>

#include <string>

using namespace setup::wizard;

// Button codes 3 and 5 come back as OkCancel, and icon code 0x40 comes back as Information.
TEST(MessageBoxStyle, IconAndButtonsFromTheLowByte) {
    struct Case {
        unsigned long style;
        BoxIcon icon;
        BoxButtons buttons;
        std::string first, second;
    } cases[] = {
        {0x00, BoxIcon::Information, BoxButtons::Ok, "BUTTON.OK", "BUTTON.CANCEL"},
        {0x24, BoxIcon::Question, BoxButtons::YesNo, "BUTTON.YES", "BUTTON.NO"},
        {0x36, BoxIcon::Warning, BoxButtons::ResumeExit, "BUTTON.RESUME", "BUTTON.EXIT"},
        {0x34, BoxIcon::Warning, BoxButtons::YesNo, "BUTTON.YES", "BUTTON.NO"},
        {0x31, BoxIcon::Warning, BoxButtons::OkCancel, "BUTTON.OK", "BUTTON.CANCEL"},
        {0x10, BoxIcon::Error, BoxButtons::Ok, "BUTTON.OK", "BUTTON.CANCEL"},
        {0x40, BoxIcon::Information, BoxButtons::Ok, "BUTTON.OK", "BUTTON.CANCEL"},
        {0x23, BoxIcon::Question, BoxButtons::OkCancel, "BUTTON.OK", "BUTTON.CANCEL"},  // yes/no/cancel
        {0x1005, BoxIcon::Information, BoxButtons::OkCancel, "BUTTON.OK", "BUTTON.CANCEL"},
        {0x40026, BoxIcon::Question, BoxButtons::ResumeExit, "BUTTON.RESUME", "BUTTON.EXIT"},  // high bits ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const BOX_STYLE s = DecodeBoxStyle(c.style);
        EXPECT_EQ(c.icon, s.icon);
        EXPECT_EQ(c.buttons, s.buttons);
        EXPECT_EQ(c.first, s.firstKey);
        EXPECT_EQ(c.second, s.secondKey);
    }
}

TEST(MessageBoxStyle, ShownTextIsCutAt259Bytes) {
    EXPECT_EQ("", ShownBoxText(""));
    EXPECT_EQ("short", ShownBoxText("short"));
    EXPECT_EQ(std::string(259, 'a'), ShownBoxText(std::string(259, 'a')));
    EXPECT_EQ(std::string(259, 'a'), ShownBoxText(std::string(400, 'a')));
}

TEST(MessageBoxStyle, ShownTextKeepsDoubleByteCharactersWhole) {
    // The code page stays set for the scope's lifetime, so every expectation below reads lead
    // bytes under code page 932.
    test_support::CodePageScope japanese(932);
    // 258 single bytes then a double-byte character: it would end at byte 260 and is dropped.
    const std::string text = std::string(258, 'a') + "\x83\x5C" + "b";
    EXPECT_EQ(std::string(258, 'a'), ShownBoxText(text));
    // Ending exactly at 259 bytes it stays.
    const std::string fits = std::string(257, 'a') + "\x83\x5C" + "b";
    EXPECT_EQ(std::string(257, 'a') + "\x83\x5C", ShownBoxText(fits));
    // A lone lead byte at the very end is not a character.
    EXPECT_EQ("ab", ShownBoxText("ab\x83"));
}

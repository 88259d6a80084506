/*
 * Checks LayOutBox against fixed sizes: a 6-by-25 frame, 75-by-23 buttons and text starting at
 * (66, 14). The tests pin the 300-by-100 smallest box, how the box grows with the text's right and
 * bottom edges, and the centring of one button or a pair.
 */
#include "wizard/message_box_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace setup::wizard;

namespace {

// Only the text's right and bottom edges and the button count vary between tests; the other sizes
// stay fixed.
BOX_LAYOUT_INPUT Input(int textRight, int textBottom, bool twoButtons) {
    BOX_LAYOUT_INPUT in;
    in.text = {66, 14, textRight, textBottom};
    in.frameWidth = 6;
    in.frameHeight = 25;
    in.buttonWidth = 75;
    in.buttonHeight = 23;
    in.twoButtons = twoButtons;
    return in;
}

}  // namespace

TEST(MessageBoxLayout, ShortTextGivesTheSmallestBox) {
    const BOX_LAYOUT l = LayOutBox(Input(90, 27, false));
    EXPECT_EQ(300, l.windowWidth);
    EXPECT_EQ(100, l.windowHeight);
    // One button centred in the 294-pixel client area, 10 pixels above its bottom (75 high).
    EXPECT_EQ((294 - 75) / 2, l.firstLeft);
    EXPECT_EQ(75 - 10 - 23, l.buttonTop);
}

TEST(MessageBoxLayout, WrappedTextSetsWidthAndHeight) {
    const BOX_LAYOUT l = LayOutBox(Input(816, 66, true));
    EXPECT_EQ(6 / 2 + 816 + 10, l.windowWidth);
    EXPECT_EQ(66 + 23 + 25 + 20, l.windowHeight);
    // The buttons stand 10 pixels below the text.
    EXPECT_EQ(66 + 10, l.buttonTop);
}

TEST(MessageBoxLayout, TwoButtonsAreCentredAsAPair) {
    const BOX_LAYOUT l = LayOutBox(Input(600, 40, true));
    // The width drops the 6-pixel frame, so gaps are measured inside it; odd spare space can leave
    // them a pixel apart.
    const int client = l.windowWidth - 6;
    EXPECT_EQ(l.firstLeft + 75 + 10, l.secondLeft);
    const int leftGap = l.firstLeft;
    const int rightGap = client - (l.secondLeft + 75);
    EXPECT_LE(std::abs(leftGap - rightGap), 1);
}

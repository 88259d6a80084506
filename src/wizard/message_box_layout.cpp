/*
 * Derives the box's window size from the measured text, never below the minimum, and centres the
 * buttons one margin above the client's bottom edge.
 */
#include "wizard/message_box_layout.h"

#include <algorithm>

namespace setup::wizard {

BOX_LAYOUT LayOutBox(const BOX_LAYOUT_INPUT& in) {
    BOX_LAYOUT out;
    out.windowWidth = std::max(kBoxMinWidth, in.frameWidth / 2 + in.text.right + kBoxMargin);
    out.windowHeight = std::max(kBoxMinHeight, in.text.bottom + in.buttonHeight + in.frameHeight + 2 * kBoxMargin);

    const int clientWidth = out.windowWidth - in.frameWidth;
    const int clientHeight = out.windowHeight - in.frameHeight;
    out.buttonTop = clientHeight - kBoxMargin - in.buttonHeight;
    if (in.twoButtons) {
        const int pair = 2 * in.buttonWidth + kBoxMargin;
        // Example: client width 290 and buttons 75 wide make a pair 160 wide, so the first button
        // starts at 65 and the second at 150.
        out.firstLeft = (clientWidth - pair) / 2;
        out.secondLeft = out.firstLeft + in.buttonWidth + kBoxMargin;
    } else {
        out.firstLeft = (clientWidth - in.buttonWidth) / 2;
        out.secondLeft = out.firstLeft;
    }
    return out;
}

}  // namespace setup::wizard

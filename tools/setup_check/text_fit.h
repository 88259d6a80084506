#pragma once
// A cautious estimate of whether a text fits its control: average character widths from the
// font height (double-byte characters a full em), word wrap by whole lines. It warns only
// when the text clearly needs more room than the control has.
#include <string_view>

namespace setup_check {

struct TEXT_BOX {
    int width = 0;
    int height = 0;
    int fontHeight = 13;  // pixels of one line; 13 is the system's dialog font
    bool bold = false;
    bool wraps = true;  // static texts and links wrap; buttons keep their lines
};

// False when the text needs clearly more than the box: more lines than it shows, or (without
// wrapping) a line wider than it is; `widest` is the widest line's estimated width in pixels.
bool TextFitsBox(std::string_view text, unsigned codePage, const TEXT_BOX& box, int& neededLines, int& shownLines,
                 int* widest = nullptr);

}  // namespace setup_check

/*
 * Maps a position in a range to the pixel where the bar's filled part ends and to a whole
 * percentage. 64-bit arithmetic keeps maximum minus minimum and width times done from overflowing.
 */
#include "controls/percent_layout.h"

#include <algorithm>
#include <cstdint>

namespace setup::controls {

PERCENT_LAYOUT PercentLayout(int left, int width, int minimum, int maximum, int position) {
    PERCENT_LAYOUT layout;
    layout.boundary = left;
    std::int64_t span = std::int64_t{maximum} - minimum;
    if (span <= 0 || width <= 0) return layout;
    std::int64_t done = std::clamp<std::int64_t>(std::int64_t{position} - minimum, 0, span);
    // Whole numbers: a float fraction would show 28% for 29 of 100.
    layout.boundary = static_cast<int>(left + width * done / span);
    layout.percent = static_cast<int>(100 * done / span);
    return layout;
}

std::string PercentText(int percent) {
    return std::to_string(percent) + "%";
}

}  // namespace setup::controls

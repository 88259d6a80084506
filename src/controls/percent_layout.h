#pragma once
// Where the percent bar's filled part ends and what percentage it shows.
#include <string>

namespace setup::controls {

struct PERCENT_LAYOUT {
    int boundary = 0;  // x of the first pixel of the empty part
    int percent = 0;
};

// A position outside the range counts as its nearest end; an empty or reversed range shows
// an empty bar at 0%.
PERCENT_LAYOUT PercentLayout(int left, int width, int minimum, int maximum, int position);

std::string PercentText(int percent);

}  // namespace setup::controls

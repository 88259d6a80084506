// The percent bar's boundary and text across ranges, including the ends and bad ranges.
#include "controls/percent_layout.h"

#include <gtest/gtest.h>

using namespace setup::controls;

namespace {

struct LayoutCase {
    int left, width, minimum, maximum, position;
    int boundary, percent;
};

TEST(PercentLayoutTest, BoundaryAndPercent) {
    const LayoutCase cases[] = {
        {0, 200, 0, 4, 1, 50, 25},             // a quarter
        {10, 200, 0, 4, 4, 210, 100},          // full at the maximum
        {10, 200, 0, 4, 0, 10, 0},             // empty at the minimum
        {0, 100, 10, 20, 13, 30, 30},          // range not starting at 0
        {0, 99, 0, 3, 1, 33, 33},              // truncated, not rounded
        {0, 100, 0, 100, 29, 29, 29},          // no float error (29 stays 29)
        {0, 100, 0, 10, 15, 100, 100},         // beyond the maximum: full
        {0, 100, 0, 10, -5, 0, 0},             // below the minimum: empty
        {0, 100, 5, 5, 5, 0, 0},               // empty range
        {0, 100, 9, 5, 7, 0, 0},               // reversed range
        {0, 1000, -2147483647, 2147483647, 0, 500, 50},  // no overflow
    };
    for (const LayoutCase& c : cases) {
        PERCENT_LAYOUT l = PercentLayout(c.left, c.width, c.minimum, c.maximum, c.position);
        EXPECT_EQ(l.boundary, c.boundary) << c.minimum << ".." << c.maximum << " at " << c.position;
        EXPECT_EQ(l.percent, c.percent) << c.minimum << ".." << c.maximum << " at " << c.position;
    }
}

TEST(PercentLayoutTest, Text) {
    EXPECT_EQ(PercentText(37), "37%");
    EXPECT_EQ(PercentText(0), "0%");
    EXPECT_EQ(PercentText(100), "100%");
}

}  // namespace

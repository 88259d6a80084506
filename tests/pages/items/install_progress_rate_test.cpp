// The creeping bar of the INSTALL1. page: start rates, the rate learnt from each item, the
// creep per tick and its stop below the end.
#include "pages/items/install_progress_rate.h"

#include <gtest/gtest.h>

using setup::install_page::InstallProgressRate;

TEST(InstallProgressRate, StartRateAndShareFollowTheNumberOfSteps) {
    struct Case {
        int steps, alpha, period;
    } cases[] = {{2, 1998, 50000}, {1, 1998, 100000}, {0, 1998, 100000}, {3, 1332, 33333}, {4, 666, 25000},
                 {9, 666, 11111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        InstallProgressRate rate(c.steps);
        EXPECT_EQ(rate.Alpha(), c.alpha);
        EXPECT_EQ(rate.PeriodSize(), c.period);
        EXPECT_EQ(rate.EndPoint(), c.period);
        EXPECT_EQ(rate.StartPoint(), 0);
    }
}

TEST(InstallProgressRate, TheRateIsLearntFromHowFarTheBarGotDuringTheItem) {
    // Four steps: share 25000, rate 666. Position reached when the item ended -> new rate.
    struct Case {
        int position, alpha;
    } cases[] = {
        {0, 666 * 12},       // under a tenth: four times, and three times
        {2499, 666 * 12},
        {2500, 666 * 3},     // a tenth up to a quarter
        {6250, 666 * 2},     // a quarter up to a half
        {12500, 999},        // a half up to 0.7: 1.5 times
        {17500, 666},        // 0.7 up to the share: unchanged
        {25000, 333},        // the share up to 1.25: half
        {31250, 666},        // exactly 1.25 matches no rule
        {31251, 199},        // over 1.25 below 1.5: 0.3
        {37500, 133},        // exactly 1.5: 0.2
        {40000, 666},        // 1.6 shares: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        InstallProgressRate rate(4);
        rate.ItemEnded(c.position);
        EXPECT_EQ(rate.Alpha(), c.alpha);
        EXPECT_EQ(rate.StartPoint(), c.position);
        EXPECT_EQ(rate.Remaining(), 3);
        EXPECT_EQ(rate.PeriodSize(), (100000 - c.position) / 3);
        EXPECT_EQ(rate.EndPoint(), c.position + (100000 - c.position) / 3);
    }
}

TEST(InstallProgressRate, TheRateNeverDropsBelowTwenty) {
    InstallProgressRate rate(4);
    for (int round = 0; round < 8; ++round) rate.ItemEnded(rate.StartPoint() + rate.PeriodSize() * 3 / 2);
    EXPECT_EQ(rate.Alpha(), 20);
    EXPECT_GE(rate.Remaining(), 1);  // more ends than items never divide by zero
}

TEST(InstallProgressRate, TheBarCreepsSlowerNearTheEndOfItsShareAndStopsAt98000) {
    InstallProgressRate rate(2);  // share 50000, rate 1998
    struct Case {
        int position, next;
    } cases[] = {
        {0, 1998},                          // first half of the share: the full rate
        {24999, 24999 + 1998},
        {25000, 25000 + 999},               // up to 0.7: half
        {35000, 35000 + 599},               // up to the share: 0.3
        {50000, 50000 + 399},               // up to 1.5 shares: 0.2
        {75000, 75000},                     // beyond: waits
        {97999, 97999},                     // beyond 1.5 shares anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(rate.Tick(c.position), c.next);
    }
    InstallProgressRate late(4);
    late.ItemEnded(97000);  // share 1000 from 97000, rate unchanged (666)
    EXPECT_EQ(late.Tick(97100), 97100 + 666);
    EXPECT_EQ(late.Tick(97990), 97990 + 199);
    EXPECT_EQ(late.Tick(98000), 98000);
    EXPECT_EQ(late.Tick(99999), 99999);
}

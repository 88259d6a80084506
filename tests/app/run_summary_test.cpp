/*
 * Checks how a RUN_SUMMARY maps to an exit code and how it becomes the one summary line of a run.
 */
#include "app/run_summary.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSummary, ExitCodes) {
    RUN_SUMMARY ok;
    ok.mode = kRunInstall;
    ok.succeeded = 4;
    EXPECT_EQ(kExitSuccess, ExitCodeOf(ok));
    RUN_SUMMARY restart = ok;
    restart.restartNeeded = true;
    EXPECT_EQ(kExitRestartRequired, ExitCodeOf(restart));
    RUN_SUMMARY failedItem = restart;  // a failure outweighs a pending restart
    failedItem.failed = 1;
    EXPECT_EQ(kExitFailure, ExitCodeOf(failedItem));
    // A failed start alone, with no items counted and the default mode, still ends in failure.
    RUN_SUMMARY failedStart;
    failedStart.initialisationFailed = true;
    EXPECT_EQ(kExitFailure, ExitCodeOf(failedStart));
    RUN_SUMMARY kept = ok;  // every item removed, but the rest could not be
    kept.mode = kRunUninstall;
    // incomplete counts as a failure although failed stays 0.
    kept.incomplete = true;
    EXPECT_EQ(kExitFailure, ExitCodeOf(kept));
}

TEST(RunSummary, OneLine) {
    RUN_SUMMARY s;
    s.mode = kRunUninstall;
    s.succeeded = 1;
    s.failed = 2;
    s.restartNeeded = true;
    // The line says "item" for a count of 1 and "items" for 3, and prints whatever code it is
    // given, here 1603, without asking ExitCodeOf.
    EXPECT_EQ("Summary: 1 item uninstalled, 2 failed, restart needed: yes, exit code 1603", SummaryLine(s, 1603));
    s.mode = kRunInstall;
    s.succeeded = 3;
    s.failed = 0;
    s.restartNeeded = false;
    EXPECT_EQ("Summary: 3 items installed, 0 failed, restart needed: no, exit code 0", SummaryLine(s, 0));
}

}  // namespace

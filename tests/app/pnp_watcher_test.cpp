/*
 * Drives PnpWatcher with a counting callback: it is not running before Start, a second Start while
 * running answers true and leaves it running, Stop returns within a second and no call follows it,
 * a second Stop does nothing, and Start works again after Stop.
 */
#include "app/pnp_watcher.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

namespace {

TEST(PnpWatcher, TicksWhileRunningAndStopsPromptly) {
    std::atomic<int> ticks{0};
    PnpWatcher watcher([&] { ++ticks; }, "watcher start failed");
    EXPECT_FALSE(watcher.Running());
    ASSERT_TRUE(watcher.Start());
    EXPECT_TRUE(watcher.Start());  // already running: stays as it is
    // Once at start, then once per second.
    EXPECT_TRUE(test_support::WaitUntil([&] { return ticks.load() >= 2; }));
    DWORD before = GetTickCount();
    watcher.Stop();
    EXPECT_LT(GetTickCount() - before, 1000u);
    EXPECT_FALSE(watcher.Running());
    int stopped = ticks.load();
    // Longer than one period, so a thread still alive after Stop would have added a call.
    Sleep(1200);
    EXPECT_EQ(stopped, ticks.load());
    watcher.Stop();  // stopping twice is harmless
}

TEST(PnpWatcher, RestartsAfterStop) {
    std::atomic<int> ticks{0};
    PnpWatcher watcher([&] { ++ticks; }, "watcher start failed");
    ASSERT_TRUE(watcher.Start());
    watcher.Stop();
    int first = ticks.load();
    ASSERT_TRUE(watcher.Start());
    EXPECT_TRUE(test_support::WaitUntil([&] { return ticks.load() > first; }));
    watcher.Stop();
}

}  // namespace

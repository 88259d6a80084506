// The two watcher threads of a run, real threads counting their calls: the install progress
// hands over from closing the new-hardware wizard to keeping it in front, a Plug and Play
// refresh pauses only what ran, and an old system gets neither.
#include "app/hardware_wizard_watchers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>

namespace {

class WatchersTest : public ::testing::Test {
protected:
    // Each thread calls at once when it starts; waits for a call after `before`.
    static bool CalledAfter(const std::atomic<int>& calls, int before) {
        for (int i = 0; i < 200 && calls.load() <= before; ++i) Sleep(10);
        return calls.load() > before;
    }

    std::atomic<int> closes{0};
    std::atomic<int> forwards{0};
    bool allowed = true;
    HardwareWizardWatchers watchers{[this] { ++closes; }, [this] { ++forwards; }, [this] { return allowed; }};
};

TEST_F(WatchersTest, InstallProgressStopsClosingAndKeepsTheWizardInFront) {
    watchers.StartCompress();
    ASSERT_TRUE(CalledAfter(closes, 0));
    EXPECT_FALSE(watchers.ActiveRunning());

    watchers.KeepWizardInFront();
    EXPECT_FALSE(watchers.CompressRunning());
    EXPECT_TRUE(watchers.ActiveRunning());
    EXPECT_TRUE(CalledAfter(forwards, 0));
    const int closed = closes.load();
    Sleep(1200);  // a whole period: the closing thread is really gone
    EXPECT_EQ(closes.load(), closed);
    EXPECT_GE(forwards.load(), 2);

    watchers.StopAll();
    EXPECT_FALSE(watchers.ActiveRunning());
}

TEST_F(WatchersTest, RefreshPausesTheClosingThreadAndBringsBackOnlyWhatRan) {
    struct Case {
        const char* name;
        bool compressBefore;
        bool activeBefore;
    } cases[] = {
        {"install with DEVICE_INSTALL: closing ran", true, false},
        {"after the install progress: only the front thread ran", false, true},
        {"re-install: start-up started nothing", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.compressBefore) watchers.StartCompress();
        if (c.activeBefore) watchers.StartActive();
        watchers.PauseCompressForRefresh(false);
        EXPECT_FALSE(watchers.CompressRunning());
        const int closed = closes.load();
        watchers.PauseCompressForRefresh(true);
        EXPECT_EQ(watchers.CompressRunning(), c.compressBefore);
        EXPECT_EQ(watchers.ActiveRunning(), c.activeBefore);
        if (c.compressBefore) {
            EXPECT_TRUE(CalledAfter(closes, closed));
        }
        watchers.StopAll();
    }
}

TEST_F(WatchersTest, OldSystemsGetNoWatcher) {
    allowed = false;
    watchers.StartCompress();
    watchers.KeepWizardInFront();
    EXPECT_FALSE(watchers.CompressRunning());
    EXPECT_FALSE(watchers.ActiveRunning());
    Sleep(100);
    EXPECT_EQ(closes.load() + forwards.load(), 0);
}

}  // namespace

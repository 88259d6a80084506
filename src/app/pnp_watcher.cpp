/*
 * Each watcher owns one Win32 thread, started on demand and joined by Stop. The atomic running_
 * flag is shared with the thread, which calls tick_ about once a second until the flag is cleared.
 */
#include "app/pnp_watcher.h"

#include "common/log.h"

#include <windows.h>

PnpWatcher::PnpWatcher(std::function<void()> tick, std::string errorText)
    : tick_(std::move(tick)), errorText_(std::move(errorText)) {}

// Stopping here keeps the thread from outliving the object whose pointer it uses.
PnpWatcher::~PnpWatcher() { Stop(); }

bool PnpWatcher::Start() {
    if (thread_.valid()) return true;
    // The flag is set before the thread exists, so the thread's first loop check finds it true.
    running_ = true;
    thread_.reset(CreateThread(nullptr, 0, &PnpWatcher::ThreadMain, this, 0, nullptr));
    if (!thread_.valid()) {
        running_ = false;
        LogWriteError(GetLastError(), "%s", errorText_.c_str());
        return false;
    }
    return true;
}

void PnpWatcher::Stop() {
    // The flag is cleared before the wait. This ends the thread's loop within one 100 ms step, or
    // after the tick it is running.
    running_ = false;
    if (!thread_.valid()) return;
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
}

unsigned long __stdcall PnpWatcher::ThreadMain(void* self) {
    auto* watcher = static_cast<PnpWatcher*>(self);
    while (watcher->running_.load()) {
        if (watcher->tick_) watcher->tick_();
        // Sleep in short steps so that Stop never waits a whole second.
        for (int i = 0; i < 10 && watcher->running_.load(); ++i) Sleep(100);
    }
    return 0;
}

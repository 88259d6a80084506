#pragma once
// A background thread that, while it runs, asks the utility module once per second to act on
// the system's new-hardware wizard window (close it, or bring it to the front). Stopping
// clears the run flag; the thread ends within a second and Stop waits for that.
#include "common/unique_handle.h"

#include <atomic>
#include <functional>
#include <string>

class PnpWatcher {
public:
    // errorText: the log line when the thread cannot be started.
    PnpWatcher(std::function<void()> tick, std::string errorText);
    ~PnpWatcher();
    PnpWatcher(const PnpWatcher&) = delete;
    PnpWatcher& operator=(const PnpWatcher&) = delete;

    bool Start();  // a running watcher stays as it is
    void Stop();
    bool Running() const { return running_.load(); }

private:
    static unsigned long __stdcall ThreadMain(void* self);

    std::function<void()> tick_;
    std::string errorText_;
    std::atomic<bool> running_{false};
    setup::UniqueKernelHandle thread_;
};

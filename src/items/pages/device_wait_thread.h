#pragma once
// A worker thread of the device connection page with its stop flag. The thread body polls
// its condition and checks the flag between waits; Stop sets the flag and waits for the end
// while dispatching the calling thread's messages, so the page stays responsive.
#include "common/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <functional>

namespace setup::items {

class DeviceWaitThread {
public:
    // The body gets the stop flag; it returns when done or when the flag is set.
    using Body = std::function<void(const std::atomic<bool>& stop)>;

    DeviceWaitThread() = default;
    ~DeviceWaitThread();
    DeviceWaitThread(const DeviceWaitThread&) = delete;
    DeviceWaitThread& operator=(const DeviceWaitThread&) = delete;

    // False (nothing started) when a thread of this object still runs or cannot be created.
    bool Start(Body body);
    // Sets the stop flag and waits for the thread (100 ms waits, messages dispatched between
    // them, wait cursor). Does nothing when no thread runs.
    void Stop();
    bool Running() const;

private:
    static DWORD WINAPI ThreadMain(void* parameter);

    UniqueKernelHandle thread_;
    std::atomic<bool> stop_{false};
    Body body_;
};

}  // namespace setup::items

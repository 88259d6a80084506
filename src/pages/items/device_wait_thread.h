#pragma once
// A worker thread of the device connection page with its stop flag. The thread body polls
// its condition and checks the flag between waits; Stop sets the flag and waits for the end
// while answering sent messages and repainting; posted messages wait for the program's loop.
#include "common/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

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
    // Sets the stop flag and waits for the thread (wait cursor; sent messages answered and
    // windows repainted meanwhile). Does nothing when no thread runs.
    void Stop();
    bool Running() const;

private:
    static DWORD WINAPI ThreadMain(void* parameter);

    // Each thread owns its body and shares its own stop flag, so a thread that is still ending
    // while a new one starts (Stop dispatches messages) never sees the new one's state.
    UniqueKernelHandle thread_;
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace setup::items

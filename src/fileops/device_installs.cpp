#include "fileops/device_installs.h"

#include "fileops/system_device_wait.h"

namespace setup {

bool WaitForDeviceInstallsWith(const DeviceWaitCalls& calls, bool foreground, void (*whileWaiting)()) {
    std::uint32_t start = calls.tickCount(calls.context);
    if (calls.waitNoPending(kDeviceWaitSlice, calls.context) != kDeviceWaitTimedOut) return false;
    for (;;) {
        // The foreground form keeps the new-hardware wizard in front and has no limit:
        // the system may ask the user questions for as long as it likes.
        if (foreground && whileWaiting != nullptr) whileWaiting();
        if (!foreground && calls.tickCount(calls.context) - start >= kDeviceWaitLimit) break;
        if (calls.waitNoPending(kDeviceWaitSlice, calls.context) != kDeviceWaitTimedOut) break;
    }
    return true;
}

bool WaitForDeviceInstalls(bool foreground, void (*whileWaiting)()) {
    SystemDeviceWait system;
    if (!system.Bound()) return false;
    return WaitForDeviceInstallsWith(system.Calls(), foreground, whileWaiting);
}

}  // namespace setup

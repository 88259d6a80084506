#pragma once
// The system's CMP_WaitNoPendingInstallEvents, bound from setupapi for as long as the object
// lives, as calls for WaitForDeviceInstallsWith.
#include "common/unique_handle.h"
#include "fileops/device_installs.h"

#include <windows.h>

namespace setup {

class SystemDeviceWait {
public:
    SystemDeviceWait();
    // False when this system has no such function: there is then nothing to wait on.
    bool Bound() const { return wait_ != nullptr; }
    // Valid while the object lives, and only when Bound().
    DeviceWaitCalls Calls() const;

private:
    using WaitNoPendingFn = DWORD(WINAPI*)(DWORD);
    UniqueModule library_;
    WaitNoPendingFn wait_ = nullptr;
};

}  // namespace setup

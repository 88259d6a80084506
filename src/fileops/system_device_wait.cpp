/*
 * Loads Setupapi.dll for the object's lifetime and binds CMP_WaitNoPendingInstallEvents from it,
 * handing it out as plain callbacks with a context pointer.
 */
#include "fileops/system_device_wait.h"

namespace setup {
namespace {

using WaitNoPendingFn = DWORD(WINAPI*)(DWORD);

// The context is the bound function pointer that Calls passes along.
std::uint32_t CallWaitNoPending(std::uint32_t milliseconds, void* context) {
    return reinterpret_cast<WaitNoPendingFn>(context)(milliseconds);
}

std::uint32_t SystemTickCount(void*) {
    return GetTickCount();
}

}  // namespace

SystemDeviceWait::SystemDeviceWait() : library_(LoadLibraryA("Setupapi.dll")) {
    if (!library_) return;
    wait_ = reinterpret_cast<WaitNoPendingFn>(
        reinterpret_cast<void*>(GetProcAddress(library_.get(), "CMP_WaitNoPendingInstallEvents")));
}

DeviceWaitCalls SystemDeviceWait::Calls() const {
    return {CallWaitNoPending, SystemTickCount, reinterpret_cast<void*>(wait_)};
}

}  // namespace setup

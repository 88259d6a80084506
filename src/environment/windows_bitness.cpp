/*
 * Answers whether Windows itself is 64-bit: a 64-bit build always is; a 32-bit build asks
 * IsWow64Process, looked up at run time.
 */
#include "environment/windows_bitness.h"

#include <windows.h>

namespace setup {

bool Is64BitWindows() {
    if constexpr (sizeof(void*) == 8) {
        return true;
    } else {
        using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
        HMODULE kernel = GetModuleHandleA("Kernel32.dll");
        // False when the call is unavailable or fails.
        if (kernel == nullptr) return false;
        auto isWow64 = reinterpret_cast<IsWow64ProcessFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
        BOOL wow64 = FALSE;
        return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
    }
}

}  // namespace setup

/*
 * Gives the network printer code the spooler and network-provider functions it needs. Each
 * function is looked up by name the first time it is called, and the table of these wrappers is
 * what NetCalls hands out by default. ReplaceNetSystemCalls swaps in another table atomically, so
 * every caller of NetCalls sees the new functions from then on, until the next swap. A function
 * that cannot be bound makes its wrapper fail with ERROR_PROC_NOT_FOUND instead of crashing.
 */
#include "network/net_system_calls.h"

#include "common/system_library.h"

#include <atomic>
#include <vector>

namespace setup::net {
namespace {

// Bound once, on first use; the libraries stay loaded for the rest of the run.
template <typename Fn>
Fn Bind(const char* library, const char* name) {
    // A library that fails to load yields a null function, so the caller's null check covers both
    // a missing library and a missing export.
    HMODULE module = LoadSystemLibrary(library);
    // The cast goes through void* because a FARPROC cannot be converted straight to an unrelated
    // function pointer type.
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

using OpenPrinterFn = BOOL(WINAPI*)(LPSTR, LPHANDLE, LPPRINTER_DEFAULTSA);
using ClosePrinterFn = BOOL(WINAPI*)(HANDLE);
using XcvDataFn = BOOL(WINAPI*)(HANDLE, PCWSTR, PBYTE, DWORD, PBYTE, DWORD, PDWORD, PDWORD);
using AddPortExFn = BOOL(WINAPI*)(LPWSTR, DWORD, LPBYTE, LPWSTR);
using EnumPortsFn = BOOL(WINAPI*)(LPSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);
using AddConnection3Fn = DWORD(WINAPI*)(HWND, LPNETRESOURCEA, LPCSTR, LPCSTR, DWORD);

BOOL WINAPI SystemOpenPrinter(LPSTR name, LPHANDLE handle, LPPRINTER_DEFAULTSA defaults) {
    // A function-local static is initialised once, even with several threads. A failed lookup
    // stays null, so every later call fails the same way without retrying.
    static const OpenPrinterFn fn = Bind<OpenPrinterFn>("winspool.drv", "OpenPrinterA");
    if (!fn) {
        // Callers read GetLastError after a FALSE return, so the missing function is reported the
        // way the spooler reports its own errors.
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return fn(name, handle, defaults);
}

BOOL WINAPI SystemClosePrinter(HANDLE handle) {
    static const ClosePrinterFn fn = Bind<ClosePrinterFn>("winspool.drv", "ClosePrinter");
    return fn ? fn(handle) : FALSE;
}

BOOL WINAPI SystemXcvData(HANDLE handle, PCWSTR command, PBYTE input, DWORD inputSize, PBYTE output, DWORD outputSize,
                          PDWORD needed, PDWORD status) {
    static const XcvDataFn fn = Bind<XcvDataFn>("winspool.drv", "XcvDataW");
    if (!fn) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return fn(handle, command, input, inputSize, output, outputSize, needed, status);
}

BOOL WINAPI SystemAddPortEx(LPWSTR server, DWORD level, LPBYTE info, LPWSTR monitor) {
    static const AddPortExFn fn = Bind<AddPortExFn>("winspool.drv", "AddPortExW");
    if (!fn) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return fn(server, level, info, monitor);
}

DWORD WINAPI SystemAddConnection3(HWND owner, LPNETRESOURCEA resource, LPCSTR password, LPCSTR user, DWORD flags) {
    static const AddConnection3Fn fn = Bind<AddConnection3Fn>("mpr.dll", "WNetAddConnection3A");
    // WNet functions return their error code rather than setting the last error, so a missing
    // function is reported as the returned value.
    return fn ? fn(owner, resource, password, user, flags) : ERROR_PROC_NOT_FOUND;
}

bool SystemPortExists(const char* port) {
    static const EnumPortsFn fn = Bind<EnumPortsFn>("winspool.drv", "EnumPortsA");
    if (!fn || !port) return false;
    DWORD needed = 0, count = 0;
    // The sizing call passes an empty buffer only to learn the byte count in `needed`; its FALSE
    // return is expected and ignored.
    fn(nullptr, 1, nullptr, 0, &needed, &count);
    // Zero bytes needed means the spooler has no ports, or the sizing call failed outright.
    if (needed == 0) return false;
    std::vector<BYTE> buffer(needed);
    if (!fn(nullptr, 1, buffer.data(), needed, &needed, &count)) return false;
    // Level 1 fills the buffer with `count` PORT_INFO_1A entries at its start, and their name
    // strings are stored later in the same buffer.
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    // The comparison ignores case, so "lpt1:" matches "LPT1:".
    for (DWORD i = 0; i < count; ++i)
        if (ports[i].pName && lstrcmpiA(ports[i].pName, port) == 0) return true;
    return false;
}

const NetSystemCalls kSystemCalls{SystemOpenPrinter, SystemClosePrinter, SystemXcvData, SystemAddPortEx,
                                  SystemAddConnection3, SystemPortExists};
// The atomic pointer starts at the system table, so NetCalls works without any setup.
std::atomic<const NetSystemCalls*> current{&kSystemCalls};

}  // namespace

const NetSystemCalls& SystemNetCalls() { return kSystemCalls; }

const NetSystemCalls* ReplaceNetSystemCalls(const NetSystemCalls* calls) {
    // A null argument restores the system table rather than storing null, so NetCalls never
    // dereferences null.
    return current.exchange(calls ? calls : &kSystemCalls);
}

const NetSystemCalls& NetCalls() { return *current.load(); }

}  // namespace setup::net

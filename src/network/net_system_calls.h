#pragma once
// The system functions the network printer object calls, bound by name from the system folder
// (the spooler and the network provider library are not loaded with Setup), and replaceable
// in tests: Wine has no network provider, so WNetAddConnection3A's answers are scripted.
#include <windows.h>
#include <winnetwk.h>
#include <winspool.h>

namespace setup::net {

struct NetSystemCalls {
    BOOL(WINAPI* openPrinter)(LPSTR name, LPHANDLE handle, LPPRINTER_DEFAULTSA defaults);
    BOOL(WINAPI* closePrinter)(HANDLE handle);
    BOOL(WINAPI* xcvData)(HANDLE handle, PCWSTR command, PBYTE input, DWORD inputSize, PBYTE output,
                          DWORD outputSize, PDWORD needed, PDWORD status);
    BOOL(WINAPI* addPortEx)(LPWSTR server, DWORD level, LPBYTE portInfo, LPWSTR monitor);
    DWORD(WINAPI* addConnection3)(HWND owner, LPNETRESOURCEA resource, LPCSTR password, LPCSTR user, DWORD flags);
    // The spooler knows a port of that name.
    bool (*portExists)(const char* port);
};

// The system's functions. A function the system lacks fails with ERROR_PROC_NOT_FOUND.
const NetSystemCalls& SystemNetCalls();
// Replaces the table until called again; returns the previous one (tests).
const NetSystemCalls* ReplaceNetSystemCalls(const NetSystemCalls* calls);
const NetSystemCalls& NetCalls();

}  // namespace setup::net

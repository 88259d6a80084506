#pragma once
// How a maker's module is loaded: by its full path only, its own imports found in its own
// folder and in the system folder, never in the folder of Setup.exe or the current folder (a
// system library planted beside Setup.exe, such as WINSPOOL.DRV, would run inside it).
//
// Where the system knows the LOAD_LIBRARY_SEARCH_ flags (Windows 8 and later, Vista and 7 with
// KB2533623) exactly those two places are searched. Older systems load with the altered search
// path (the module's folder, then the system folders; the process's SetDllDirectory("") keeps
// the current folder out); there PATH is still searched last, as the older loader always does.
#include <windows.h>

#include <string>

namespace setup {

// The system functions the loading goes through; tests give their own.
struct ModuleLoaderCalls {
    HMODULE(WINAPI* loadLibraryEx)(LPCSTR path, HANDLE reserved, DWORD flags);
    bool (*knowsSearchFlags)();
};

// The running system's functions.
const ModuleLoaderCalls& SystemModuleLoader();

constexpr DWORD kModuleSearchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

// Loads the module at `fullPath` (the caller has checked it is a full path). No "cannot find a
// component" box appears: a failure comes back as nullptr with its Win32 error in `error`.
HMODULE LoadMakerModule(const std::string& fullPath, const ModuleLoaderCalls& calls, DWORD& error);

}  // namespace setup

#pragma once
// How a maker's module is loaded: by its full path only, its own imports found in its own
// folder, in the folder of Setup.exe and in the system folder, never in the current folder.
//
// Where the system knows the LOAD_LIBRARY_SEARCH_ flags (Windows 8 and later, Vista and 7 with
// KB2533623; told apart by kernel32 exporting AddDllDirectory) exactly those three places are
// searched. Older systems load with the altered search path (module's folder, then the system
// folders) while SetDllDirectory names the folder of Setup.exe, which also keeps the current
// folder out; the process's SetDllDirectory("") is put back afterwards. There PATH is still
// searched last, as the older loader always does.
#include <windows.h>

#include <string>

namespace setup {

// The system functions the loading goes through; tests give their own.
struct ModuleLoaderCalls {
    HMODULE(WINAPI* loadLibraryEx)(LPCSTR path, HANDLE reserved, DWORD flags);
    BOOL(WINAPI* setDllDirectory)(LPCSTR folder);
    bool (*knowsSearchFlags)();
    std::string (*programFolder)();
};

// The running system's functions.
const ModuleLoaderCalls& SystemModuleLoader();

constexpr DWORD kModuleSearchFlags =
    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

// Loads the module at `fullPath` (the caller has checked it is a full path). No "cannot find a
// component" box appears: a failure comes back as nullptr with its Win32 error in `error`.
HMODULE LoadMakerModule(const std::string& fullPath, const ModuleLoaderCalls& calls, DWORD& error);

}  // namespace setup

#include "common/system_library.h"

#include <string>

namespace setup {
namespace {

// Resolved at run time: the function came with KB2533623, and a program importing it would
// not start on a system without that update.
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

FARPROC KernelFunction(const char* name) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? GetProcAddress(kernel, name) : nullptr;
}

// The program's activation context (its manifest) names another file for `name`.
bool RedirectedBySideBySide(const char* name) {
    ACTCTX_SECTION_KEYED_DATA data = {};
    data.cbSize = sizeof(data);
    return FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, name, &data) != FALSE;
}

// The older loader: the full path in the system folder; the altered search path looks for
// the library's imports in that folder first, and never in the program's folder.
HMODULE LoadFromSystemFolder(const char* name) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        if (length != 0) SetLastError(ERROR_BUFFER_OVERFLOW);
        return nullptr;
    }
    const std::string path = std::string(folder, length) + "\\" + name;
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void RestrictLibrarySearchToSystemFolder() {
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void (*)()>(KernelFunction("SetDefaultDllDirectories")));
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    SetDllDirectoryA("");
}

bool SystemKnowsLibrarySearchFlags() { return KernelFunction("AddDllDirectory") != nullptr; }

HMODULE LoadSystemLibrary(const char* name) {
    // A plain name is redirected by the manifest before any folder is searched.
    if (SystemKnowsLibrarySearchFlags()) return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (RedirectedBySideBySide(name)) return LoadLibraryA(name);
    return LoadFromSystemFolder(name);
}

}  // namespace setup

#include "modules/module_loader.h"

#include "common/path_text.h"
#include "fileops/system_utils.h"

namespace setup {
namespace {

bool SystemKnowsSearchFlags() {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel && GetProcAddress(kernel, "AddDllDirectory") != nullptr;
}

std::string RunningProgramFolder() { return path::FolderOf(RunningProgramPath()); }

// An error mode without the system's message boxes for the time of one load.
class QuietErrorMode {
public:
    QuietErrorMode() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrorMode() { SetErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    UINT previous_;
};

HMODULE LoadWithOlderLoader(const std::string& fullPath, const ModuleLoaderCalls& calls, DWORD& error) {
    // "C:" alone would name the drive's current folder.
    const std::string programFolder = path::WithTrailingBackslash(calls.programFolder());
    calls.setDllDirectory(programFolder.empty() ? "" : programFolder.c_str());
    HMODULE module = calls.loadLibraryEx(fullPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    error = module ? ERROR_SUCCESS : GetLastError();
    calls.setDllDirectory("");
    return module;
}

}  // namespace

const ModuleLoaderCalls& SystemModuleLoader() {
    static const ModuleLoaderCalls calls{LoadLibraryExA, SetDllDirectoryA, SystemKnowsSearchFlags,
                                         RunningProgramFolder};
    return calls;
}

HMODULE LoadMakerModule(const std::string& fullPath, const ModuleLoaderCalls& calls, DWORD& error) {
    QuietErrorMode quiet;
    if (!calls.knowsSearchFlags()) return LoadWithOlderLoader(fullPath, calls, error);
    HMODULE module = calls.loadLibraryEx(fullPath.c_str(), nullptr, kModuleSearchFlags);
    error = module ? ERROR_SUCCESS : GetLastError();
    return module;
}

}  // namespace setup

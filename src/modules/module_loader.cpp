#include "modules/module_loader.h"

#include "common/system_library.h"

namespace setup {
namespace {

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

}  // namespace

const ModuleLoaderCalls& SystemModuleLoader() {
    static const ModuleLoaderCalls calls{LoadLibraryExA, SystemKnowsLibrarySearchFlags};
    return calls;
}

HMODULE LoadMakerModule(const std::string& fullPath, const ModuleLoaderCalls& calls, DWORD& error) {
    QuietErrorMode quiet;
    const DWORD flags = calls.knowsSearchFlags() ? kModuleSearchFlags : LOAD_WITH_ALTERED_SEARCH_PATH;
    HMODULE module = calls.loadLibraryEx(fullPath.c_str(), nullptr, flags);
    error = module ? ERROR_SUCCESS : GetLastError();
    return module;
}

}  // namespace setup

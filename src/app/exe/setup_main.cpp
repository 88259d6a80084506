#include <windows.h>

#include "environment/global.h"
#include "environment/log.h"

#include <exception>

namespace {

// The run-time environment's start-up; the wizard and the rest of the application object
// come later. Non-zero when start-up must stop (the log says why).
int RunStartUp(CLog& log) {
    CGlobal global;
    if (!global.Initialise()) {
        log.Write("Initilize global variable fail");
        return 1;
    }
    log.Write("Initialization of the run-time environment complete; the wizard is not part of this build yet");
    return 0;
}  // the external modules are freed here, before the log closes

// Nothing may escape WinMain: an unexpected exception ends the run with a log line instead
// of the system's crash dialog.
int RunGuarded(CLog& log) {
    try {
        return RunStartUp(log);
    } catch (const std::exception& error) {
        log.Write("Setup stopped by an unexpected error: %s", error.what());
    } catch (...) {
        log.Write("Setup stopped by an unexpected error");
    }
    return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Load system libraries from the system folder only, never from the medium's or the
    // current folder (DLL hijacking).
    SetDllDirectoryA("");
    CLog log;
    SetActiveLog(&log);
    int exitCode = RunGuarded(log);
    SetActiveLog(nullptr);
    return exitCode;
}

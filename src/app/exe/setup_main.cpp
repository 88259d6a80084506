#include <windows.h>

#include "app/exit_codes.h"
#include "app/setup_app.h"
#include "common/log.h"
#include "common/system_library.h"

#include <exception>

namespace {

// Nothing may escape WinMain: an unexpected exception ends the run with a log line (while the
// application's log is still open) instead of the system's crash dialog.
int RunGuarded(const char* commandLine) {
    try {
        CSetupApp app;
        try {
            return app.Run(commandLine != nullptr ? commandLine : "");
        } catch (const std::exception& error) {
            LogWrite("Setup stopped by an unexpected error: %s", error.what());
        } catch (...) {
            LogWrite("Setup stopped by an unexpected error");
        }
    } catch (...) {
    }  // the external modules are freed and the log closes with the application object
    return kExitFailure;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // Before anything loads a library: system libraries come from the system folder only,
    // never from the medium's or the current folder (DLL hijacking).
    setup::RestrictLibrarySearchToSystemFolder();
    int exitCode = RunGuarded(commandLine);
    SetActiveLog(nullptr);
    return exitCode;
}

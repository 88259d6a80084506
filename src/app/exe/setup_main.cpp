#include <windows.h>

#include "app/setup_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // Load system libraries from the system folder only, never from the medium's or the
    // current folder (DLL hijacking).
    SetDllDirectoryA("");
    int exitCode = 0;
    {
        CSetupApp app;
        exitCode = app.Run(commandLine != nullptr ? commandLine : "");
    }  // the external modules are freed and the log closes here
    SetActiveLog(nullptr);
    return exitCode;
}

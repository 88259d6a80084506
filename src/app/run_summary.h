#pragma once
// What one run did, for the log's last line and the exit code.
#include "app/exit_codes.h"
#include "app/run_mode.h"

#include <string>

struct RUN_SUMMARY {
    RunMode mode = kRunNone;
    bool silent = false;
    int succeeded = 0;         // items installed, re-installed or removed
    int failed = 0;
    bool restartNeeded = false;
    bool initialisationFailed = false;
    bool incomplete = false;   // an uninstall kept the rest of the installation (items remain)
};

// Success, failure or success with a restart needed.
SetupExitCode ExitCodeOf(const RUN_SUMMARY& summary);
// "Summary: 3 items installed, 1 failed, restart needed: no, exit code 1603"
std::string SummaryLine(const RUN_SUMMARY& summary, int exitCode);

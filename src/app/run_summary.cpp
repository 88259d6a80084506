/*
 * Turns a run's summary into the process exit code and into the log's closing line.
 */
#include "app/run_summary.h"

#include <cstdio>

SetupExitCode ExitCodeOf(const RUN_SUMMARY& summary) {
    // Any failure outranks a needed restart. For example, one failed item with restartNeeded set
    // still gives kExitFailure.
    if (summary.initialisationFailed || summary.incomplete || summary.failed > 0) return kExitFailure;
    return summary.restartNeeded ? kExitRestartRequired : kExitSuccess;
}

std::string SummaryLine(const RUN_SUMMARY& summary, int exitCode) {
    const char* done = "installed";
    // Uninstall and remove-everything read "uninstalled", the three re-install modes read
    // "reinstalled", and kRunNone and kRunInstall read "installed".
    if (summary.mode == kRunUninstall || summary.mode == kRunDeleteAll) done = "uninstalled";
    else if (summary.mode == kRunReinstall || summary.mode == kRunReinstallLocal || summary.mode == kRunReinstallCd)
        done = "reinstalled";
    char line[256];
    std::snprintf(line, sizeof(line), "Summary: %d item%s %s, %d failed, restart needed: %s, exit code %d",
                  summary.succeeded, summary.succeeded == 1 ? "" : "s", done, summary.failed,
                  summary.restartNeeded ? "yes" : "no", exitCode);
    return line;
}

#pragma once
// Exit codes of Setup, as deployment tools read them (the Windows Installer's numbers).
enum SetupExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1603,            // initialisation, an item, or the system requirement check
    kExitAnotherInstall = 1618,     // another instance holds the single-instance mutex
    kExitRestartRequired = 3010,    // success; something waits for the next start
};

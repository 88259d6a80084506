#pragma once
// The application object of Setup: owns the log, the run-time environment, the items, the
// printers and the system function table for the whole run; decides from the command line and
// the registry whether this run installs, re-installs, uninstalls or removes everything, with
// or without the wizard; runs the silent runs; ends the run with an exit code a deployment
// tool can read (exit_codes.h).
#include "app/command_line.h"
#include "app/exit_codes.h"
#include "app/hardware_wizard_watchers.h"
#include "app/run_mode.h"
#include "app/run_summary.h"
#include "app/run_timer.h"
#include "common/log.h"
#include "common/unique_handle.h"
#include "environment/global.h"

#include <windows.h>

#include <memory>
#include <string>

class CWizard;
class CMyDialog;
class CWizardProgressWindow;

class CSetupApp {
public:
    CSetupApp();
    ~CSetupApp();
    CSetupApp(const CSetupApp&) = delete;
    CSetupApp& operator=(const CSetupApp&) = delete;

    // The whole run: start-up, the chosen run mode, the exit sequence. commandLine is the
    // text after the program name. Returns the process exit code.
    int Run(const std::string& commandLine);

    CGlobal& Global() { return global_; }
    CLog& Log() { return log_; }
    RunMode Mode() const { return runMode_; }
    bool Silent() const { return commandLine_.silent; }

    // The Plug and Play watcher threads (not on Windows 95 and NT 4.0 and earlier).
    void StartCompressPnp();
    void StopCompressPnp();
    void StartActivePnp();
    void StopActivePnp();
    // An install page's reports through the wizard.
    void KeepHardwareWizardInFront();
    void CountItemResult(bool success);

private:
    // Start-up; false ends the run with exitCode_ set.
    bool InitInstance();
    bool InitialiseEnvironment();
    bool TakeInstanceMutex();
    bool CheckAdministrator();
    void ApplyCommandLine();
    bool CheckFreshInstall();
    int RunSilent();
    bool SilentInstall(bool reinstall);
    bool SilentUninstall();
    bool LoadItemsForSilentRun();
    bool CopyStagedFiles();
    void LogFailureList();
    void ResetLeftoverInstallingKey();
    bool RunCommandLine(const std::string& line);
    // The interactive run: the wizard window, background, init window, pages, message loop.
    bool RunWizard();
    bool CreateWizard();
    void ShowBackground();
    void ApplyDialogColours();
    int MessageLoop();
    bool PumpOneMessage(MSG& message);
    void DestroyWizard();
    bool RunStart();
    void ChooseStartSection();
    void RunPreInstaller(HWND window);
    void EndRun();
    void ExitInstance();
    void WriteSummary();
    void WriteTimes();
    // A message box in an interactive run, a log line in a silent one: a silent run never
    // waits on a window.
    void Notify(const std::string& text);
    bool InstalledHasValue(const char* name) const;
    std::string SystemErrorText(unsigned long code) const;
    bool WatchersAllowed() const;

    CLog log_;  // first: every later member may write to it while it is built and destroyed
    CGlobal global_;
    struct Engine;  // items, printers, system functions and the command interpreter
    std::unique_ptr<Engine> engine_;
    // After the engine: the wizard runs its commands and goes first.
    std::unique_ptr<CWizard> wizard_;
    bool wizardCreated_ = false;
    std::unique_ptr<CMyDialog> background_;
    std::unique_ptr<CWizardProgressWindow> initWindow_;
    std::string startSection_;
    setup::UniqueKernelHandle instanceMutex_;
    std::string rawCommandLine_;
    COMMAND_LINE commandLine_;
    RunMode runMode_ = kRunInstall;
    bool started_ = false;
    HardwareWizardWatchers pnpWatchers_;
    RUN_SUMMARY summary_;
    RunTimer timer_;
    int exitCode_ = kExitSuccess;
};

/*
 * Drives one Setup run. The constructor wires the Plug and Play watchers to the utility module.
 * Run calls InitInstance, then the silent or wizard path, and always ExitInstance. InitInstance
 * builds the environment and engine in a fixed order, takes the single-instance mutex, replays
 * leftover records, and runs the administrator and fresh-install checks. exitCode_ and summary_
 * are filled along the way and written to the log at the end.
 */
#include "app/setup_app.h"

#include "app/app_engine.h"
#include "commands/uninstaller_folder.h"
#include "common/win32_result.h"
#include "common/window_messages.h"
#include "environment/os_version.h"
#include "fileops/administrator.h"
#include "fileops/created_keys.h"
#include "fileops/destination_folder.h"
#include "fileops/file_operations.h"
#include "fileops/record_journal.h"
#include "fileops/run_records.h"
#include "fileops/system_protected_folders.h"
#include "fileops/uninstall_record.h"
#include "network/system_requirement.h"
#include "profile/registry.h"
#include "wizard/my_dialog.h"
#include "wizard/wizard.h"
#include "wizard/wizard_progress_window.h"

#include <windows.h>

// The watcher ticks call into global_'s modules. The permission callback re-reads the system code
// each time it is asked.
CSetupApp::CSetupApp()
    : pnpWatchers_([this] { global_.Modules().RemoveHardwareWizardDialog(); },
                   [this] { global_.Modules().MySetForegroundNHWdDialog(); }, [this] { return WatchersAllowed(); }) {
    // Makes this object's log the one LogWrite targets, before anything else can log.
    SetActiveLog(&log_);
}

// Watchers are stopped first because their ticks use global_'s modules. The wizard goes before the
// engine whose commands it runs.
CSetupApp::~CSetupApp() {
    pnpWatchers_.StopAll();
    DestroyWizard();
    engine_.reset();
}

int CSetupApp::Run(const std::string& commandLine) {
    rawCommandLine_ = commandLine;
    commandLine_ = ParseCommandLine(commandLine);
    summary_.silent = commandLine_.silent;
    // A false InitInstance has already set exitCode_. ExitInstance still runs, so the summary line
    // is written in every case.
    if (InitInstance()) {
        if (commandLine_.silent) {
            exitCode_ = RunSilent();
        } else if (!RunWizard()) {
            summary_.initialisationFailed = true;
            exitCode_ = ExitCodeOf(summary_);
        }
    }
    ExitInstance();
    return exitCode_;
}

// The run's records are set up before its first key or folder: the recorded language and the
// destination folder are the first things the environment makes.
bool CSetupApp::InitialiseEnvironment() {
    // When the start files cannot be read, nothing else in the environment is made.
    if (!global_.ReadStartFiles()) return false;
    setup::StartRunRecords({.installingRoot = global_.InstallingRoot(),
                            .installingHistoryRoot = global_.InstallingHistoryRoot(),
                            .installedRoot = global_.InstalledRoot(),
                            .installedHistoryRoot = global_.InstalledHistoryRoot(),
                            .manufacturer = global_.Manufacturer(),
                            .programName = global_.ProgramName()});
    global_.ChooseLanguageAndTarget();
    setup::PrepareDestination(global_.Destination(), global_.InstallingHistoryRoot());
    global_.LoadModules();
    return true;
}

bool CSetupApp::InitInstance() {
    // Deleting a key climbs only through the keys the installation made.
    setup::InstallCreatedKeyGuard();
    if (!InitialiseEnvironment()) {
        LogWrite("Initilize global variable fail");
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        return false;
    }
    setup::SetMediumFolder(global_.SetupFolder());
    // The engine reports Plug and Play refreshes through this callback: false pauses the compress
    // watcher and true resumes it.
    engine_ = std::make_unique<Engine>(global_, [this](bool run) { pnpWatchers_.PauseCompressForRefresh(run); });
    setup::SetFileOpsFunctionTable(&engine_->api);
    // A command's quit request is replaced by a no-op.
    engine_->commands.Context().requestQuit = [] {};

    // The mutex is taken before the journal replay and the stale-folder removal, so a second
    // instance ends before touching either.
    bool ok = TakeInstanceMutex();
    if (!ok) {
        exitCode_ = kExitAnotherInstall;
        return false;
    }
    // What a run that ended early may have made, before anything asks whose an object is.
    setup::ReplayRecordJournal();
    // The uninstaller copies of earlier removals, left because they still ran when Setup ended.
    setup::commands::RemoveStaleHandOffFolders({global_.TempDir(), global_.WindowsDir()});
    ok = CheckAdministrator();
    if (ok) {
        ApplyCommandLine();
        ok = CheckFreshInstall();
    }
    // Only failures after the mutex reach EndRun. Failures in the environment or at the mutex
    // return before the interpreter's termination.
    if (!ok) {
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        EndRun();
    }
    return ok;
}

// One instance at a time: a second one brings the first one's wizard forward and ends. A
// silent run never runs beside another instance, wizard or not.
bool CSetupApp::TakeInstanceMutex() {
    std::string name = global_.ProgramName() + " Installer Program";
    // Cleared first so that the ERROR_ALREADY_EXISTS test reads CreateMutexA's own result.
    SetLastError(ERROR_SUCCESS);
    setup::UniqueKernelHandle mutex(CreateMutexA(nullptr, TRUE, name.c_str()));
    DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) {
        instanceMutex_ = std::move(mutex);
        return true;
    }
    // When the mutex cannot be created for another reason, the run continues with no
    // single-instance guard.
    if (error != ERROR_ALREADY_EXISTS) {
        LogWriteError(error, "Create mutex [%s] fail; the run goes on without it", name.c_str());
        return true;
    }
    // Looks for a window whose class name is the mutex name. If there is none, this instance just
    // ends.
    HWND running = FindWindowA(name.c_str(), nullptr);
    if (running == nullptr) {
        LogWrite("There is a previous running instance of this application, so it is terminated.");
        return false;
    }
    // A silent second instance sends nothing, so it brings no wizard forward.
    if (!commandLine_.silent) SendMessageA(running, setup::messages::kBringForward, 0, 0);
    LogWrite("The installer is already running");
    return false;
}

bool CSetupApp::CheckAdministrator() {
    // Only DEVICE_INSTALL runs need administrator rights, and family 10 is exempt.
    if (!global_.DeviceInstall()) return true;
    unsigned long code = 0;
    unsigned long family = 0;
    setup::GetOsCode(&code, &family);
    if (family == 10 || setup::IsAdministrator()) return true;
    std::string text;
    // Without an MSG_IS_NOT_ADMIN text the check passes, so a non-administrator goes on.
    if (!global_.DataSet().GetString("SYSTEM_REQUIREMENT", "MSG_IS_NOT_ADMIN", text)) return true;
    LogWrite("The user is not an administrator");
    Notify(text);
    return false;
}

void CSetupApp::ApplyCommandLine() {
    LogWrite("Parameter : %s", rawCommandLine_.c_str());
    if (commandLine_.destinationGiven) setup::ChangeDestination(global_, commandLine_.destination);
    if (commandLine_.languageGiven) global_.SetLanguage(commandLine_.language, false);
    runMode_ = commandLine_.runMode;
    summary_.mode = runMode_;
}

bool CSetupApp::InstalledHasValue(const char* name) const {
    setup::UniqueKey key;
    if (setup::Failed(
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, global_.InstalledRoot().c_str(), 0, KEY_QUERY_VALUE, key.put())))
        return false;
    return setup::Succeeded(RegQueryValueExA(key.get(), name, nullptr, nullptr, nullptr, nullptr));
}

bool CSetupApp::CheckFreshInstall() {
    // Only an install with no Dest_Dir in the Installed key, a first install, checks the system
    // requirements. A re-run over an installed product returns true at once.
    if (runMode_ != kRunInstall || InstalledHasValue("Dest_Dir")) return true;
    CSystemRequirement requirement(global_, [this](const std::string& text, const std::string&) { Notify(text); });
    if (requirement.CheckSystem(global_.UsbOnly())) return true;
    LogWrite("This system could not satisfy the installer Minimum Requirement!");
    return false;
}

void CSetupApp::Notify(const std::string& text) {
    if (commandLine_.silent) {
        LogWrite("Message : %s", text.c_str());
        return;
    }
    MessageBoxA(nullptr, text.c_str(), global_.ProgramName().c_str(), MB_OK);
}

std::string CSetupApp::SystemErrorText(unsigned long code) const {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // If FormatMessageA gives nothing, the text becomes "Error " and the number, such as "Error
    // 87". The trailing CR/LF of system texts is trimmed below.
    std::string result = length != 0 && text != nullptr ? std::string(text, length) : "Error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

bool CSetupApp::RunCommandLine(const std::string& line) {
    // False before InitInstance has built the engine.
    return engine_ && engine_->commands.RunCommandLine(line);
}

bool CSetupApp::WatchersAllowed() const {
    unsigned long code = 0;
    unsigned long family = 0;
    setup::GetOsCode(&code, &family);
    // Four system codes refuse the watchers; every other code allows them.
    return code != 3 && code != 4 && code != 11 && code != 12;
}

void CSetupApp::StartCompressPnp() { pnpWatchers_.StartCompress(); }
void CSetupApp::StopCompressPnp() { pnpWatchers_.StopCompress(); }
void CSetupApp::StartActivePnp() { pnpWatchers_.StartActive(); }
void CSetupApp::StopActivePnp() { pnpWatchers_.StopActive(); }
void CSetupApp::KeepHardwareWizardInFront() { pnpWatchers_.KeepWizardInFront(); }

// The install pages' results, counted as the silent runs count theirs.
void CSetupApp::CountItemResult(bool success) {
    if (success) ++summary_.succeeded;
    else ++summary_.failed;
}

// The end of every run that got past initialisation, as the wizard's termination does it:
// the running record is merged into the installed one, everything is rolled back when nothing
// counts as installed (a killed or failed first install leaves nothing behind), and the
// Installing key goes.
void CSetupApp::EndRun() {
    // Terminate(false) is the interpreter's end of the run; without an engine there is nothing to
    // end.
    if (engine_) engine_->commands.Terminate(false);
}

void CSetupApp::ExitInstance() {
    LogWrite("End of installation");
    DestroyWizard();
    instanceMutex_.reset();
    // Only DEVICE_INSTALL runs stop the watchers here; the destructor's StopAll covers every run.
    if (global_.DeviceInstall()) {
        StopCompressPnp();
        StopActivePnp();
    }
    // Timing is logged for silent runs only; the summary is logged for every run.
    if (commandLine_.silent) WriteTimes();
    WriteSummary();
}

void CSetupApp::WriteTimes() {
    double total = timer_.TotalSeconds();
    double installers = timer_.InstallerSeconds();
    double copy = timer_.CopySeconds();
    // Whatever the two measured parts leave over. For example, 10 s in total with 4 s of
    // installers and 3 s of copying gives 3 s, which is 30.0% of the run.
    double rest = total - installers - copy;
    LogWrite("Run time %.3f s: item installers %.3f s, copying %.3f s, the rest %.3f s (%.1f%% of the run)", total,
             installers, copy, rest, total > 0 ? 100.0 * rest / total : 0.0);
}

void CSetupApp::WriteSummary() {
    std::string line = SummaryLine(summary_, exitCode_);
    LogWrite("%s", line.c_str());
}

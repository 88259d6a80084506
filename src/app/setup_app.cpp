#include "app/setup_app.h"

#include "app/install_facts.h"
#include "app/start_section.h"
#include "fileops/system_utils.h"
#include "modules/api_function.h"
#include "network/system_requirement.h"
#include "profile/registry.h"

#include <windows.h>

#include <vector>

namespace {

constexpr UINT kMsgBringForward = 2050;  // to the window of an instance already running

}  // namespace

struct CSetupApp::Engine {
    CAPIFunction api;
};

CSetupApp::CSetupApp()
    : log_(),
      engine_(std::make_unique<Engine>()),
      compressPnp_([this] { global_.Modules().RemoveHardwareWizardDialog(); }, "Create Compress PnP Thread error!!"),
      activePnp_([this] { global_.Modules().MySetForegroundNHWdDialog(); }, "Create Active PnP Thread error!!") {
    SetActiveLog(&log_);
    engine_->api.Bind();
}

CSetupApp::~CSetupApp() {
    compressPnp_.Stop();
    activePnp_.Stop();
    engine_.reset();
}

int CSetupApp::Run(const std::string& commandLine) {
    rawCommandLine_ = commandLine;
    commandLine_ = ParseCommandLine(commandLine);
    summary_.silent = commandLine_.silent;
    if (InitInstance()) {
        if (commandLine_.silent) {
            exitCode_ = RunSilent();
        } else if (!RunWithoutWizard()) {
            exitCode_ = kExitFailure;
        }
    }
    ExitInstance();
    return exitCode_;
}

bool CSetupApp::InitInstance() {
    if (!global_.Initialise()) {
        LogWrite("Initilize global variable fail");
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        return false;
    }
    if (!TakeInstanceMutex()) {
        exitCode_ = kExitAnotherInstall;
        return false;
    }
    if (!CheckAdministrator()) {
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        return false;
    }
    ApplyCommandLine();
    if (!CheckFreshInstall()) {
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        return false;
    }
    return true;
}

// One instance at a time: a second one brings the first one's wizard forward and ends. A
// silent run never runs beside another instance, wizard or not.
bool CSetupApp::TakeInstanceMutex() {
    std::string name = global_.ProgramName() + " Installer Program";
    SetLastError(ERROR_SUCCESS);
    setup::UniqueKernelHandle mutex(CreateMutexA(nullptr, TRUE, name.c_str()));
    DWORD error = GetLastError();
    if (mutex && error != ERROR_ALREADY_EXISTS) {
        instanceMutex_ = std::move(mutex);
        return true;
    }
    if (error != ERROR_ALREADY_EXISTS) {
        LogWriteError(error, "Create mutex [%s] fail; the run goes on without it", name.c_str());
        return true;
    }
    HWND running = FindWindowA(name.c_str(), nullptr);
    if (running == nullptr) {
        LogWrite("There is a previous running instance of this application, so it is terminated.");
        return false;
    }
    if (!commandLine_.silent) SendMessageA(running, kMsgBringForward, 0, 0);
    LogWrite("The installer is already running");
    return false;
}

bool CSetupApp::CheckAdministrator() {
    if (!global_.DeviceInstall()) return true;
    unsigned long code = 0;
    unsigned long family = 0;
    setup::GetOsCode(&code, &family);
    if (family == 10 || setup::IsAdministrator()) return true;
    std::string text;
    if (!global_.DataSet().GetString("SYSTEM_REQUIREMENT", "MSG_IS_NOT_ADMIN", text)) return true;
    LogWrite("The user is not an administrator");
    Notify(text);
    return false;
}

void CSetupApp::ApplyCommandLine() {
    LogWrite("Parameter : %s", rawCommandLine_.c_str());
    if (commandLine_.destinationGiven) global_.SetDestination(commandLine_.destination);
    if (commandLine_.languageGiven) global_.SetLanguage(commandLine_.language, false);
    runMode_ = commandLine_.runMode;
    summary_.mode = runMode_;
}

bool CSetupApp::InstalledHasValue(const char* name) const {
    char buffer[MAX_PATH] = {};
    return CRegistry::GetValue(global_.InstalledRoot().c_str(), name, buffer, HKEY_LOCAL_MACHINE, sizeof(buffer)) ==
           ERROR_SUCCESS;
}

bool CSetupApp::CheckFreshInstall() {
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

int CSetupApp::RunSilent() {
    LogWrite("Silent run: not available in this build");
    summary_.initialisationFailed = true;
    return ExitCodeOf(summary_);
}

bool CSetupApp::RunWithoutWizard() {
    LogWrite("The wizard is not part of this build: the run ends after its start");
    return true;
}

bool CSetupApp::WatchersAllowed() const {
    unsigned long code = 0;
    unsigned long family = 0;
    setup::GetOsCode(&code, &family);
    return code != 3 && code != 4 && code != 11 && code != 12;
}

void CSetupApp::StartCompressPnp() {
    if (WatchersAllowed()) compressPnp_.Start();
}
void CSetupApp::StopCompressPnp() { compressPnp_.Stop(); }
void CSetupApp::StartActivePnp() {
    if (WatchersAllowed()) activePnp_.Start();
}
void CSetupApp::StopActivePnp() { activePnp_.Stop(); }

void CSetupApp::ExitInstance() {
    LogWrite("End of installation");
    instanceMutex_.reset();
    if (global_.DeviceInstall()) {
        StopCompressPnp();
        StopActivePnp();
    }
    WriteSummary();
}

void CSetupApp::WriteSummary() {
    std::string line = SummaryLine(summary_, exitCode_);
    LogWrite("%s", line.c_str());
}

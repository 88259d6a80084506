// Start-up of an interactive run after the checks: the init window with the loading of the
// items, the start section, the wizard's pages, the pre-installer.
#include "app/app_engine.h"
#include "app/install_facts.h"
#include "app/setup_app.h"
#include "app/start_section.h"
#include "environment/wait_cursor.h"
#include "fileops/medium_type.h"
#include "profile/registry.h"
#include "wizard/wizard.h"
#include "wizard/wizard_progress_window.h"

#include <windows.h>

#include <cstdio>

namespace {

// Adapts the configure set to the lookup ChooseStartSection asks for. It only holds a reference,
// so the set must outlive it.
class ConfigureSetLookup : public StartSectionLookup {
public:
    explicit ConfigureSetLookup(const CProfileSet& set) : set_(set) {}
    bool FindVariant(const char* base, std::string& variant) const override { return set_.FindSection(base, variant); }
    bool Exists(const char* name) const override { return set_.SectionExists(name); }

private:
    const CProfileSet& set_;
};

// Lives on RunPreInstaller's stack and is read by the worker thread. This is why RunPreInstaller
// waits for that thread before returning.
struct PreInstallCall {
    const CExternalFnt* modules;
    std::string command;
    int window;  // the init window's handle as the module's 32-bit number
};

// Runs on the worker thread, or on the calling thread when no thread could be created.
unsigned long __stdcall PreInstallThread(void* argument) {
    auto* call = static_cast<PreInstallCall*>(argument);
    call->modules->Preinstall(call->command.c_str(), call->window);
    return 0;
}

}  // namespace

bool CSetupApp::RunStart() {
    // The wait cursor stays for the whole start-up, including item loading and page creation.
    WaitCursor cursor;
    CItem& items = engine_->items;
    initWindow_ = std::make_unique<CWizardProgressWindow>(wizard_->Context());
    initWindow_->SetSection("INIT_WINDOW");
    // The init window gets the background as owner only when the background exists and is visible;
    // otherwise it has no owner.
    HWND owner = background_ && background_->Window() != nullptr && IsWindowVisible(background_->Window())
                     ? background_->Window()
                     : nullptr;
    if (!initWindow_->ShowStandalone(owner)) LogWrite("The init window [INIT_WINDOW] is not shown");
    HWND progress = initWindow_->Window();
    bool loaded = items.LoadItems(nullptr, progress);
    // Item loading may have brought other windows forward, so the init window is put back on top.
    if (progress != nullptr) SetWindowPos(progress, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!loaded) {
        LogWrite("Initialize installed item information fail");
        // A failed load ends the run, except under MAIN_ONLY, which goes on.
        if (!global_.MainOnly()) return false;
    }
    // This may change runMode_, so it runs before the kRunNone and empty-item checks that depend
    // on the chosen mode.
    ChooseStartSection();
    // MAIN_ONLY always installs and skips the printer list, the network information and both
    // checks below.
    if (global_.MainOnly()) {
        runMode_ = kRunInstall;
    } else {
        items.FillPrinterList(false);
        engine_->network.LoadNetworkInfo("NETWORK_PRINTER_INFO");
        if (runMode_ == kRunNone) {
            Notify(SystemErrorText(ERROR_INVALID_PARAMETER));
            LogWrite("Invalid Parameter");
            return false;
        }
        // An install with no items shows MSG_NOT_SUPPORTED_OS from SYSTEM_REQUIREMENT, or an empty
        // text if that string is missing.
        if (runMode_ == kRunInstall && items.GetCount() == 0) {
            std::string text;
            global_.DataSet().GetString("SYSTEM_REQUIREMENT", "MSG_NOT_SUPPORTED_OS", text);
            Notify(text);
            LogWrite("There is no valid item!!!");
            return false;
        }
    }
    // The pages are created from the chosen start section, with the init window as their progress
    // window.
    if (!wizard_->CreatePages(startSection_, progress)) {
        Notify(SystemErrorText(ERROR_INVALID_PARAMETER));
        LogWrite("Init Wizard fail!! [%s]", startSection_.c_str());
        return false;
    }
    if (runMode_ == kRunInstall) {
        RunPreInstaller(progress);
    } else if (runMode_ == kRunDeleteAll) {
        // Remove-everything marks all items for uninstall and records the setup type through the
        // command interpreter.
        items.PrepareUninstallAll();
        RunCommandLine("CT_SET_SETUP_TYPE = UNINST");
    }
    summary_.mode = runMode_;
    // The background is raised before the init window is destroyed. An early false return keeps
    // the init window in initWindow_.
    if (background_ && background_->Window() != nullptr)
        SetWindowPos(background_->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    initWindow_.reset();
    return true;
}

void CSetupApp::ChooseStartSection() {
    CItem& items = engine_->items;
    START_FACTS facts;
    facts.hasInstalledItems = items.HasInstalledItems();
    facts.langCodeRecorded = InstalledHasValue("LangCode");
    facts.network = global_.Network();
    facts.fromCd = setup::GetMediumType(global_.SetupFolder().c_str()) == 3;
    facts.agfa = global_.Agfa();
    // The chosen section can also change the run mode and whether the product counts as already
    // installed.
    START_SECTION chosen = ::ChooseStartSection(runMode_, facts, ConfigureSetLookup(global_.ConfigureSet()));
    if (chosen.countsInstalled) global_.SetAlreadyInstalled(true);
    runMode_ = chosen.mode;
    // The mode is stored as its RunMode number. The write's result is not checked.
    CRegistry::SetValue(global_.InstallingRoot().c_str(), "Setup_Type", static_cast<unsigned long>(runMode_),
                        HKEY_LOCAL_MACHINE);
    startSection_ = chosen.name;
    LogWrite("Start Section is [%s]", chosen.name.c_str());
}

// The pre-installer runs on a worker thread while this thread keeps dispatching messages.
void CSetupApp::RunPreInstaller(HWND window) {
    // snprintf cuts a longer command at the buffer's end rather than writing past it.
    char command[4 * MAX_PATH + 512];
    std::snprintf(command, sizeof(command), "/P %s /S %s /D %s /R %s /L %s /A %s", global_.DataFilePath().c_str(),
                  global_.SetupFolder().c_str(), global_.Expand(global_.Destination()).c_str(),
                  global_.InstallingHistoryRoot().c_str(), global_.LanguageDir().c_str(),
                  global_.LanguageAbbrText().c_str());
    // The module receives the window handle narrowed to a 32-bit int.
    PreInstallCall call{&global_.Modules(), command,
                        static_cast<int>(reinterpret_cast<INT_PTR>(window))};
    LogWrite("Call Pre-Installer : Command ==> %s", call.command.c_str());
    setup::UniqueKernelHandle thread(CreateThread(nullptr, 0, &PreInstallThread, &call, 0, nullptr));
    // Without a worker thread, the pre-installer runs here and no messages are dispatched until it
    // returns.
    if (!thread) {
        PreInstallThread(&call);
        return;
    }
    // Polls the thread every 100 ms and empties this thread's message queue in between, so its
    // windows keep responding while the pre-installer runs.
    while (WaitForSingleObject(thread.get(), 100) == WAIT_TIMEOUT) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

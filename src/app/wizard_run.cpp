// The interactive run: the wizard window and the windows around it, the message loop and the
// wizard's part of the exit.
#include "app/app_engine.h"
#include "app/install_facts.h"
#include "app/page_factory.h"
#include "app/setup_app.h"
#include "common/window_messages.h"
#include "fileops/device_installs.h"
#include "fileops/file_operations.h"
#include "wizard/my_dialog.h"
#include "wizard/wizard.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_progress_window.h"

#include <windows.h>

namespace {

// Escape on a page is the cancel request, unless a drop-down list is open (Escape closes it).
bool IsCancelKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE) return false;
    HWND focus = GetFocus();
    char className[32] = {};
    if (focus != nullptr && GetClassNameA(focus, className, sizeof(className)) > 0 &&
        lstrcmpiA(className, "ComboBox") == 0 && SendMessageA(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return false;
    return true;
}

bool BelongsTo(HWND window, HWND ancestor) {
    return window != nullptr && ancestor != nullptr && (window == ancestor || IsChild(ancestor, window));
}

}  // namespace

bool CSetupApp::RunWizard() {
    if (!CreateWizard()) return exitCode_ == kExitAnotherInstall;
    LogWrite("Wait for pending device installations");
    setup::WaitForDeviceInstalls(false);
    ShowBackground();
    ApplyDialogColours();
    ResetLeftoverInstallingKey();
    if (!RunStart()) {
        initWindow_.reset();
        LogWrite("Initialize fail");
        EndRun();
        return false;
    }
    if (global_.DeviceInstall() && runMode_ == kRunInstall) StartCompressPnp();
    RecordInstallationFacts(global_);
    started_ = true;
    if (background_ && background_->Window() != nullptr) RedrawWindow(background_->Window(), nullptr, nullptr,
                                                                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    exitCode_ = MessageLoop();
    return true;
}

bool CSetupApp::CreateWizard() {
    wizard_ = std::make_unique<CWizard>(global_, engine_->items, engine_->printers, engine_->api, engine_->commands);
    wizard_->Context().network = &engine_->network;
    RegisterPageKinds(*wizard_);
    CommandContext& commands = engine_->commands.Context();
    commands.wizard = wizard_.get();
    commands.requestQuit = [] { PostQuitMessage(0); };
    wizard_->SetRunHooks({[this] { KeepHardwareWizardInFront(); }, [this](bool success) { CountItemResult(success); }});
    global_.SetLanguageChangeWindow(wizard_.get());
    switch (wizard_->CreateWizardWindow(global_.ProgramName())) {
    case CWizard::kCreated:
        wizardCreated_ = true;
        return true;
    case CWizard::kAlreadyRunning:
        LogWrite("The installer is already running");
        exitCode_ = kExitAnotherInstall;
        break;
    default:
        LogWrite("The installer initializing fail");
        Notify("The installer initializing fail");
        summary_.initialisationFailed = true;
        exitCode_ = kExitFailure;
        break;
    }
    wizardCreated_ = false;
    instanceMutex_.reset();
    DestroyWizard();
    return false;
}

void CSetupApp::ShowBackground() {
    std::string section;
    if (!global_.ConfigureSet().GetString("DLG_COMMON", "BACKGROUND_DLG", section) || section.empty()) return;
    std::string found;
    if (!global_.ConfigureSet().FindSection(section.c_str(), found)) {
        LogWrite("Background window section [%s] does not exist: no background", section.c_str());
        return;
    }
    section = found;
    background_ = std::make_unique<CMyDialog>(IDD_PAGE_NORMAL, wizard_->Context());
    background_->SetSection(section);
    if (!background_->ShowStandalone(nullptr) || background_->Window() == nullptr) {
        LogWrite("Background window [%s] is not shown", section.c_str());
        background_.reset();
        return;
    }
    wizard_->SetBackgroundPage(background_.get());
}

void CSetupApp::ApplyDialogColours() {
    std::string text;
    if (!global_.ConfigureSet().GetString("DLG_COMMON", "DLG_BACK_COLOR", text)) return;
    unsigned long colour = 0;
    if (!global_.ConfigureSet().GetControl("DLG_COMMON", "DLG_BACK_COLOR", &colour)) {
        LogWrite("DLG_BACK_COLOR [%s] is no colour (r,g,b): the dialogs keep the system's colour", text.c_str());
        return;
    }
    CMyDialog::SetDialogBackColor(true, static_cast<COLORREF>(colour));
}

// One message: false on WM_QUIT. Keys go to the current page's dialog manager first so Tab,
// Enter, the mnemonics and Escape work as on any dialog.
bool CSetupApp::PumpOneMessage(MSG& message) {
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return false;
    HWND wizardWindow = wizard_ ? wizard_->Window() : nullptr;
    CMyDialog* page = wizard_ ? wizard_->CurrentPage() : nullptr;
    HWND pageWindow = page != nullptr ? page->Window() : nullptr;
    if (BelongsTo(message.hwnd, wizardWindow) && IsWindowEnabled(wizardWindow)) {
        // While a page blocks closing, Escape is the page's own (the copy page's Cancel).
        if (IsCancelKey(message) && !wizard_->CloseBlocked()) {
            wizard_->PostWizardMessage(setup::messages::kCancelRequest);
            return true;
        }
        if (pageWindow != nullptr && IsDialogMessageA(pageWindow, &message)) return true;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

// The first moment the queue is empty after start-up, the wizard is started (once). Once it
// runs, each idle moment makes the window of one more page, so the first page is painted
// without waiting for the others and the user never waits for more than one.
int CSetupApp::MessageLoop() {
    MSG message{};
    bool startPosted = false;
    bool pagesPending = true;
    for (;;) {
        if (started_ && (!startPosted || pagesPending) && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!startPosted) {
                startPosted = true;
                LogWrite("Start installation");
                PostMessageA(wizard_->Window(), setup::messages::kStartWizard, 1, 0);
            } else if (pagesPending) {
                pagesPending = wizard_->CreateNextPageWindow();
                continue;
            }
        }
        if (!PumpOneMessage(message)) break;
    }
    summary_.restartNeeded = setup::RestartNeeded();
    return ExitCodeOf(summary_);
}

void CSetupApp::DestroyWizard() {
    if (engine_) {
        CommandContext& commands = engine_->commands.Context();
        commands.wizard = nullptr;
    }
    global_.SetLanguageChangeWindow(nullptr);
    // The windows around the wizard use its page context: they go first.
    initWindow_.reset();
    if (wizard_) wizard_->SetBackgroundPage(nullptr);
    background_.reset();
    wizard_.reset();
}

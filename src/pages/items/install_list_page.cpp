/*
 * Enter clears the result list, the state line and the bar, sizes the progress rate, starts two
 * timers and starts the pass. Item reports add rows and finish them. kPassFinished posts
 * kRunClosingCommands, and after the base class has run the closing commands it calls OnFinished,
 * which fills the bar and starts the end timer. When that timer fires, LeavePage lets the pass go,
 * shows the failures if configured and moves on.
 */
#include "pages/items/install_list_page.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "items/item.h"
#include "pages/items/install_failure_message.h"
#include "pages/items/install_page_text.h"
#include "pages/items/install_pages_ids.h"
#include "pages/items/install_result_list.h"
#include "wizard/dialog_object.h"

#include <windows.h>

#include <commctrl.h>

using namespace setup::messages;
using namespace setup::install_page;

namespace {

// Once a second the bar creeps forward by the rate's current increment.
constexpr UINT_PTR kProgressTimer = 102;
constexpr UINT kProgressMs = 1000;
// Every 300 ms the result list's Animate is called.
constexpr UINT_PTR kAnimationTimer = 1584;
constexpr UINT kAnimationMs = 300;
// The finished bar stays a moment before the page moves on.
constexpr UINT_PTR kEndTimer = 1585;
constexpr UINT kEndPauseMs = 1000;

}  // namespace

CInstall1Dlg::CInstall1Dlg(PageContext& context)
    : CInstallProgressPage(IDD_INSTALL_LIST_PAGE, context, InstallPassKind::kResultList),
      results_(std::make_unique<CInstallResultList>()) {}

CInstall1Dlg::~CInstall1Dlg() {
    // The bar is detached only after the pass has been waited for.
    WaitForPass();
    progress_.Detach();
}

HWND CInstall1Dlg::StateText() const { return GetDlgItem(Window(), IDC_INSTALL_STATE); }
HWND CInstall1Dlg::ProgressBar() const { return GetDlgItem(Window(), IDC_INSTALL_PROGRESS); }
const CInstallResultList& CInstall1Dlg::Results() const { return *results_; }

void CInstall1Dlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_INSTALL_STATE, "FIXED_STATIC_STATE");
    ApplyFixedControl(IDC_INSTALL_RESULTS, "FIXED_LIST_RESULT");
    results_->Attach(GetDlgItem(Window(), IDC_INSTALL_RESULTS), RightAlign());
    PlaceProgressBar();
}

// PROGRESS_BAR names a section that gives the bar's position, size and visibility. Without a given
// size the bar is only moved (SWP_NOSIZE). A missing or invalid section is logged, and the bar
// keeps its template layout.
void CInstall1Dlg::PlaceProgressBar() {
    HWND bar = ProgressBar();
    if (bar == nullptr) return;
    std::string section;
    setup::wizard::OBJECT_DATA object;
    if (setup::wizard::GetPageOrBaseString(Global().ConfigureSet(), Description(), "PROGRESS_BAR", section) &&
        !section.empty()) {
        if (setup::wizard::ReadObject(object, section, setup::wizard::ObjectSourceOf(Global()))) {
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (object.sizeGiven ? 0 : SWP_NOSIZE);
            SetWindowPos(bar, nullptr, object.position.x, object.position.y, object.size.cx, object.size.cy, flags);
            ShowWindow(bar, object.shown ? SW_SHOW : SW_HIDE);
        } else {
            LogWrite("Install page [%s]: PROGRESS_BAR = [%s] is missing or invalid", SectionName().c_str(),
                     section.c_str());
        }
    }
    // The bar is attached again only when the window differs, so a second Configure does not
    // attach it twice.
    if (progress_.Window() != bar) {
        progress_.Detach();
        progress_.Attach(bar);
    }
    SendMessageA(bar, PBM_SETRANGE32, 0, InstallProgressRate::kRange);
    SendMessageA(bar, PBM_SETPOS, 0, 0);
}

std::string CInstall1Dlg::PageText(const char* key, const char* fallback) const {
    // const_cast is needed because Global() is not const.
    return setup::install_page::PageText(const_cast<CInstall1Dlg*>(this)->Global(), *this, key, fallback);
}

std::string CInstall1Dlg::ItemText(const char* key, int index) const {
    const CItem& items = const_cast<CInstall1Dlg*>(this)->Context().Items();
    // An invalid index gives an empty name, so the format's "%s" becomes empty.
    std::string name = items.IsValidIndex(index) ? items.GetItem(index).displayName : std::string();
    // The "%s" fallback makes the row show just the item's name when no text is configured.
    return FillFormat(PageText(key, "%s"), name);
}

int CInstall1Dlg::Position() const {
    return static_cast<int>(SendMessageA(ProgressBar(), PBM_GETPOS, 0, 0));
}

void CInstall1Dlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    // A page entered again during the pass keeps its rows, bar and timers.
    if (PassRunning()) return;  // shown again while the pass runs
    CItem& items = Context().Items();
    results_->Clear();
    SetWindowTextA(StateText(), "");
    int selected = 0;
    for (int i = 0; i < items.GetCount(); ++i)
        if (items.GetItem(i).selected) ++selected;
    // One share beyond the selected items is kept for the system update: with three selected
    // items, InstallProgressRate(4) starts each share at kRange / 4.
    rate_ = InstallProgressRate(selected + 1);
    SendMessageA(ProgressBar(), PBM_SETRANGE32, 0, InstallProgressRate::kRange);
    SendMessageA(ProgressBar(), PBM_SETPOS, 0, 0);
    if (Global().DeviceInstall()) Wizard().KeepHardwareWizardInFront();
    SetTimer(Window(), kProgressTimer, kProgressMs, nullptr);
    SetTimer(Window(), kAnimationTimer, kAnimationMs, nullptr);
    StartPass();
}

INT_PTR CInstall1Dlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == WM_TIMER) {
        handled = true;
        if (wParam == kProgressTimer)
            SendMessageA(ProgressBar(), PBM_SETPOS, rate_.Tick(Position()), 0);
        else if (wParam == kAnimationTimer)
            results_->Animate();
        else if (wParam == kEndTimer)
            LeavePage();
        else
            handled = false;
        // An unknown timer id leaves handled false and falls through to the base class.
        if (handled) return TRUE;
    }
    return CInstallProgressPage::PageMessage(message, wParam, lParam, handled);
}

void CInstall1Dlg::OnItemReport(WPARAM what, int index) {
    switch (what) {
    case kItemStarted: {
        std::string text = ItemText("STR_INSTALLING", index);
        SetWindowTextA(StateText(), text.c_str());
        results_->AddRow(text);
        return;
    }
    case kItemSucceeded:
    case kItemFailed: {
        const bool success = what == kItemSucceeded;
        std::string text = ItemText(success ? "STR_COMPLETED" : "STR_FAIL", index);
        // A failure is recorded in the failure list; the installed flag stays as it was.
        ApplyResult(index, success, FailurePolicy::kRecordFailure);
        // The rate learns from how far the bar got within the share this item had, before the next
        // share begins.
        rate_.ItemEnded(Position());
        results_->FinishRow(text, success);
        return;
    }
    case kPassFinished: {
        std::string text = PageText("STR_SYSTEMUPDATE", "STR_SYSTEMUPDATE");
        SetWindowTextA(StateText(), text.c_str());
        results_->AddRow(text);
        // The message is posted so the closing commands run from the message loop after this
        // report returns; the base class then waits for the worker.
        PostMessageA(Window(), kRunClosingCommands, 0, 0);
        return;
    }
    default: return;
    }
}

void CInstall1Dlg::OnFinished() {
    if (HWND wizard = Wizard().WizardWindow()) SetForegroundWindow(wizard);
    // The bar is set to the full range whatever the rate had reached.
    SendMessageA(ProgressBar(), PBM_SETPOS, InstallProgressRate::kRange, 0);
    // The system update row opened at kPassFinished is closed as a success.
    results_->FinishRow(PageText("STR_SYSTEMUPDATE", "STR_SYSTEMUPDATE"), true);
    KillTimer(Window(), kProgressTimer);
    KillTimer(Window(), kAnimationTimer);
    SetTimer(Window(), kEndTimer, kEndPauseMs, nullptr);
}

void CInstall1Dlg::LeavePage() {
    // The end timer is killed first, so LeavePage runs once.
    KillTimer(Window(), kEndTimer);
    EndPass();
    // FailureMessageText is empty when nothing failed, and then no box is shown.
    if (Global().ShowInstallError())
        ShowFailureMessage(Window(), Global(), FailureMessageText(Context().Items(), PageText("STR_INST_ERROR", "STR_INST_ERROR")));
    // MoveOn does nothing when the end commands already opened another page.
    MoveOn();
}

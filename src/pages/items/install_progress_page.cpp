/*
 * StartPass marks the pass running, blocks the wizard's close and starts the worker; when no
 * thread can be made, the pass runs with a MessageSink before StartPass returns. Reports arrive as
 * kInstallStatus and go to the kind's OnItemReport. kRunClosingCommands waits for the worker, runs
 * the closing commands and posts kInstallPassFinished, which calls OnFinished. The kind then calls
 * EndPass and MoveOn.
 */
#include "pages/items/install_progress_page.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "items/item.h"
#include "pages/items/install_page_text.h"
#include "wizard/page_context.h"

#include <windows.h>

using namespace setup::messages;
using namespace setup::install_page;

CInstallProgressPage::CInstallProgressPage(int templateId, PageContext& context, InstallPassKind kind)
    : CMyDialog(templateId, context), kind_(kind) {}

// The kinds wait in their own destructors too; this is the last wait.
CInstallProgressPage::~CInstallProgressPage() { pass_.Wait(); }

bool CInstallProgressPage::StartPass() {
    // This guard keeps a page entered again from starting a second pass.
    if (running_) return false;
    running_ = true;
    Wizard().SetCloseBlocked(true);
    CItem& items = Context().Items();
    if (!StartInstallPass(pass_, items, Window(), kind_)) {
        LogWrite("Install page: the install thread could not be started (error %lu); installing on the page's thread",
                 GetLastError());
        MessageSink sink(Window());
        // On this path the whole pass runs on the page's thread before StartPass returns.
        InstallPass(items, sink, kind_);
    }
    return true;
}

void CInstallProgressPage::ApplyResult(int index, bool success, FailurePolicy policy) {
    ApplyItemResult(Context().Items(), index, success, policy);
    Wizard().CountItemResult(success);
}

void CInstallProgressPage::EndPass() {
    running_ = false;
    Wizard().SetCloseBlocked(false);
}

void CInstallProgressPage::MoveOn() {
    // The end commands may already have switched pages; then this page must not move the wizard.
    if (Wizard().CurrentPage() != this) return;
    FinishNext(false);
}

INT_PTR CInstallProgressPage::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case kInstallStatus:
        handled = true;
        OnItemReport(wParam, static_cast<int>(lParam));
        return TRUE;
    case WM_COMMAND:
        // Escape cannot leave the page while the items are installed.
        if (LOWORD(wParam) == IDCANCEL && running_) {
            handled = true;
            return TRUE;
        }
        break;
    case kRunClosingCommands:
        handled = true;
        // The worker must have ended before the closing commands run.
        pass_.Wait();
        RunClosingCommands(Wizard(), Context().Items());
        // The message is posted, so OnFinished runs only after this handler has returned.
        PostMessageA(Window(), kInstallPassFinished, 0, 0);
        return TRUE;
    case kInstallPassFinished:
        handled = true;
        OnFinished();
        return TRUE;
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

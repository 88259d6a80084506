/*
 * Bridges the install pass to the page's window. MessageSink turns each progress callback into
 * kInstallStatus, with wParam the report kind and lParam the item index (-1 for reports about the
 * whole pass).
 */
#include "pages/items/install_worker.h"

#include "common/window_messages.h"

namespace setup::install_page {

using setup::messages::kInstallStatus;

void MessageSink::PassStarted() { SendMessageA(page_, kInstallStatus, kItemStarted, -1); }
void MessageSink::ItemStarted(int index) { SendMessageA(page_, kInstallStatus, kItemStarted, index); }
void MessageSink::ItemFinished(int index, bool success) {
    SendMessageA(page_, kInstallStatus, success ? kItemSucceeded : kItemFailed, index);
}
void MessageSink::PassFinished() { PostMessageA(page_, kInstallStatus, kPassFinished, -1); }

bool StartInstallPass(setup::WorkerThread& thread, CItem& items, HWND page, InstallPassKind kind) {
    // items is captured by reference, so it must outlive the thread.
    return thread.Start([&items, page, kind] {
        MessageSink sink(page);
        InstallPass(items, sink, kind);
    });
}

}  // namespace setup::install_page

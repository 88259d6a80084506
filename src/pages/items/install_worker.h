#pragma once
// The install pages' worker threads. The pass thread runs InstallPass and reports each step to
// the page by message 2037 (sent: the pass waits until the page has applied the item), the
// end of the pass by 2037 with wParam 6 (posted). The finishing thread runs the closing
// commands and posts 2052. Neither touches a window.
#include "common/worker_thread.h"
#include "items/install_pass.h"

#include <windows.h>

namespace setup::install_page {

// wParam of message 2037.
inline constexpr WPARAM kItemFailed = 0;
inline constexpr WPARAM kItemSucceeded = 1;
inline constexpr WPARAM kItemStarted = 2;
inline constexpr WPARAM kPassFinished = 6;

// Posted by a page to itself after the pass: the closing commands run on the page's thread
// (the command interpreter and the windows it opens belong to it), then 2052 ends the page.
inline constexpr UINT kRunClosingCommands = WM_APP + 0x652;

// Reports the pass to a window: every report but the last is sent.
class MessageSink : public InstallProgressSink {
public:
    explicit MessageSink(HWND page) : page_(page) {}
    void PassStarted() override;
    void ItemStarted(int index) override;
    void ItemFinished(int index, bool success) override;
    void PassFinished() override;

private:
    HWND page_;
};

// The pass on `thread`, reporting to `page`.
bool StartInstallPass(setup::WorkerThread& thread, CItem& items, HWND page, InstallPassKind kind);

}  // namespace setup::install_page

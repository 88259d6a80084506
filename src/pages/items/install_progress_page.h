#pragma once
// What both install pages (INSTALL., INSTALL1.) do around the install pass: start it on a
// worker thread (on the page's own thread when no thread can be made), keep the page from
// being left while it runs, hand its reports to the page kind, run the closing commands
// after it and let the page go. Each result is applied to the item list and counted for the
// run's summary.
#include "items/install_pass.h"
#include "pages/items/install_worker.h"
#include "wizard/my_dialog.h"

class CInstallProgressPage : public CMyDialog {
public:
    ~CInstallProgressPage() override;

    bool Working() const { return pass_.Running(); }

protected:
    CInstallProgressPage(int templateId, PageContext& context, InstallPassKind kind);

    // A kind's destructor calls this first: the pass may still send reports, which need the
    // whole page.
    void WaitForPass() { pass_.Wait(); }
    // True while a pass started by this page has not been let go (EndPass).
    bool PassRunning() const { return running_; }
    // Starts the pass and blocks the wizard's close; false (nothing done) while one runs.
    bool StartPass();
    // Applies item `index`'s result to the item list and counts it for the run's summary.
    void ApplyResult(int index, bool success, FailurePolicy policy);
    // After the closing commands: the page may be left again.
    void EndPass();
    // The page's next step, unless the end commands already opened another page.
    void MoveOn();

    // Message 2037 of the pass (wParam kItemStarted ... kPassFinished, lParam the item).
    virtual void OnItemReport(WPARAM what, int index) = 0;
    // The closing commands have run (message 2052).
    virtual void OnFinished() = 0;
    // The pass's messages and Escape; a kind handles its own messages and hands the rest here.
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    InstallPassKind kind_;
    bool running_ = false;
    setup::WorkerThread pass_;
};

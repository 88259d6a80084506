#pragma once
// The install progress page with a result list (kind INSTALL1.): a state line, a list with one
// row per item (running, succeeded, failed) and a creeping percent bar; the install pass runs
// on a worker thread and the finishing commands after it. Failures are recorded and, with
// SHOW_INST_ERROR, listed in a message box at the end.
#include "controls/percent_progress.h"
#include "pages/items/install_progress_page.h"
#include "pages/items/install_progress_rate.h"

#include <memory>
#include <string>

class CInstallResultList;

class CInstall1Dlg : public CInstallProgressPage {
public:
    explicit CInstall1Dlg(PageContext& context);
    ~CInstall1Dlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    const setup::install_page::InstallProgressRate& Rate() const { return rate_; }
    HWND StateText() const;
    HWND ProgressBar() const;
    const CInstallResultList& Results() const;

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void OnItemReport(WPARAM what, int index) override;
    void OnFinished() override;
    void LeavePage();
    void PlaceProgressBar();
    int Position() const;
    std::string PageText(const char* key, const char* fallback) const;
    std::string ItemText(const char* key, int index) const;

    std::unique_ptr<CInstallResultList> results_;
    setup::controls::CPercentProgress progress_;
    setup::install_page::InstallProgressRate rate_{1};
};

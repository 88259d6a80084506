#pragma once
// The install progress page with rows (kind INSTALL.): one configured row per selected item and
// one for the system update, each with a state icon; the install pass runs on a worker thread
// and the finishing commands after it. The page cannot be left while either runs.
#include "pages/items/install_progress_page.h"

#include <string>
#include <vector>

class CInstallDlg : public CInstallProgressPage {
public:
    explicit CInstallDlg(PageContext& context);
    ~CInstallDlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    HWND RowText(int row) const;
    HWND RowIcon(int row) const;

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct Row {
        RECT rect{};
        HWND text = nullptr;
        HWND icon = nullptr;
    };
    void CreateRows();
    void DestroyRows();
    void OnItemReport(WPARAM what, int index) override;
    void OnFinished() override;
    void SetRowIcon(int row, int iconId);
    void DrawRow(const DRAWITEMSTRUCT& item);
    std::string PageText(const char* key, const char* fallback) const;

    std::vector<Row> rows_;
    std::vector<int> rowItems_;      // the item shown on each row
    COLORREF rowColor_ = 0;
    bool rowColorGiven_ = false;
    HBRUSH rowBrush_ = nullptr;
    int currentRow_ = -1;
    int frame_ = 0;
};

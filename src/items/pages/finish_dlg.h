#pragma once
// The finish page (page kind FINISH.): offers the configured web page and a test page on the
// newly installed printer, shows the restart choices, and ends the installer with End.
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>

struct PageContext;

class CFinishDlg : public CMyDialog {
public:
    explicit CFinishDlg(PageContext& context);
    ~CFinishDlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    // End's work: false when the page is not shown (nothing done).
    bool PressEnd();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void SetUpCheckBox(int controlId, const char* key);
    void SetUpRadios();
    void PrintTestPage();
    std::string TestPrinterName() const;
    HBRUSH ControlBrush(HWND control, HDC dc);

    PageContext& context_;
    std::string onlineUrl_;
    std::string testPageType_;
};

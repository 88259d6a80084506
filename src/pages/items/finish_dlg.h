#pragma once
// The finish page (page kind FINISH.): offers the configured web page and a test page on the
// newly installed printer, shows the restart choices, and ends the installer with End.
#include "common/unique_handle.h"
#include "pages/items/forward_exit.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>
#include <vector>

struct PageContext;

class CFinishDlg : public CMyDialog {
public:
    explicit CFinishDlg(PageContext& context);
    ~CFinishDlg() override;

    void Enter(const std::string& parameter) override;
    void Leave() override;
    void Configure() override;

    // End's work: false when the page is not shown (nothing done).
    bool PressEnd();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct CONTROL_BRUSH {
        int controlId;
        COLORREF color;
        setup::UniqueGdi brush;
    };

    void SetUpControl(int controlId, const char* key);
    void SetUpCheckBox(int controlId, const char* key);
    void SetUpRadios();
    void PrintTestPage();
    std::string TestPrinterName() const;
    std::string PageValue(const char* key) const;
    INT_PTR ControlColor(HWND control, HDC dc, bool& handled);

    std::string onlineUrl_;
    std::string testPageType_;
    std::vector<CONTROL_BRUSH> brushes_;
    setup::items::CForwardExit exit_;  // End works once per visit
};

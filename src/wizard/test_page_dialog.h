#pragma once
// The test page page (kind TEST_PAGE., template 137): offers a test page after the
// installation by a check box or Yes/No radios. On Next it runs the diagnosis and the test
// page for the installed printer, asking the user to connect the printer first when it is not.
#include "wizard/my_dialog.h"

#include <string>

class CTestPageDlg : public CMyDialog {
public:
    explicit CTestPageDlg(PageContext& context);
    ~CTestPageDlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    // Runs the diagnosis and the test page (asking for the printer while it is not
    // connected): true when printed, false when the user gave up.
    bool RunTestPage();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void OnNext();
    bool PrinterConnected() const;
    void PrintNow(const std::string& printer);
    std::string ChosenPrinter() const;
    std::string PageValue(const char* key) const;

    HBRUSH checkBrush_ = nullptr;
    HBRUSH radioBrush_ = nullptr;
};

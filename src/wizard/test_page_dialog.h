#pragma once
// The test page page (kind TEST_PAGE., template 137): offers a test page after the
// installation by a check box or Yes/No radios. On Next it runs the diagnosis and the test
// page for the installed printer, asking the user to connect the printer first when it is not.
#include "commands/cmd_info.h"
#include "wizard/my_dialog.h"

#include <string>

// TEST_PAGE_TYPE: "PRN" a printer-language file, "WMF" a metafile, anything else the standard
// page; blanks, tabs and double quotes around it and the letter case do not count.
enum class TestPageType { kStandard, kPrn, kWmf };
TestPageType TestPageTypeOf(const std::string& text);

struct TEST_PAGE_CONTENT {
    std::string bitmap, url, text;  // the standard page
    std::string file;               // PRN and WMF
};

// The print command for the type: CT_PRINT_TEST_PAGE (printer, text, URL, bitmap),
// CT_PRINT_PRN_TEST_PAGE or CT_PRINT_META_TEST_PAGE (printer, file).
CMD_INFO TestPageCommand(TestPageType type, const std::string& printer, const TEST_PAGE_CONTENT& content);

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
    bool Wanted() const;
    bool PrinterConnected();
    void PrintNow(const std::string& printer);
    std::string ChosenPrinter();
    std::string PageValue(const char* key);

    HBRUSH checkBrush_ = nullptr;
    HBRUSH radioBrush_ = nullptr;
    COLORREF checkColor_ = 0;
    COLORREF radioColor_ = 0;
};

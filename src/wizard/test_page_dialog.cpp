/*
 * Runs the test page page: it reads its fixed check box and Yes/No radios from the configuration,
 * and colours them. On Next, whichever of them is shown and set decides whether to print. Printing
 * runs the diagnosis command and then the print command that TestPageCommand builds for
 * TEST_PAGE_TYPE, with the wizard's close request blocked meanwhile. While no printer is
 * connected, the user is asked with OK/Cancel boxes in a loop. The page then finishes normally
 * when a page was printed and by the alternative path otherwise.
 */
#include "wizard/test_page_dialog.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "printers/my_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"
#include "wizard/message_box.h"
#include "wizard/test_page_ids.h"

#include <windows.h>

#include <utility>

namespace {

// Page keys that name the fixed controls' own sections; the radio settings are read from the Yes
// radio's section alone.
constexpr const char* kCheckBoxKey = "FIXED_CHECKBOX";
constexpr const char* kRadioYesKey = "FIXED_RADIO_0";
constexpr const char* kRadioNoKey = "FIXED_RADIO_1";
constexpr unsigned long kWarningOkCancel = MB_ICONWARNING | MB_OKCANCEL;
// The IDOK answer; only it makes the loop check the connection again.
constexpr int kOkButton = 1;

// Tests the WS_VISIBLE style bit, not whether the control is on screen, so the answer does not
// depend on whether the page itself is shown.
bool Shown(HWND control) { return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// Example: the text  "prn"  with blanks and quotes around it gives prn; only blanks, tabs and
// quotes are stripped.
std::string TrimmedType(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\"");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\"");
    return text.substr(first, last - first + 1);
}

}  // namespace

TestPageType TestPageTypeOf(const std::string& text) {
    std::string type = TrimmedType(text);
    // Letter case is ignored, so "wmf" and "Wmf" both give kWmf; an empty or unknown text gives
    // the standard page.
    if (setup::text::EqualsNoCase(type, "PRN")) return TestPageType::kPrn;
    if (setup::text::EqualsNoCase(type, "WMF")) return TestPageType::kWmf;
    return TestPageType::kStandard;
}

CMD_INFO TestPageCommand(TestPageType type, const std::string& printer, const TEST_PAGE_CONTENT& content) {
    switch (type) {
    case TestPageType::kPrn: return MakeCommand("CT_PRINT_PRN_TEST_PAGE", printer, content.file);
    case TestPageType::kWmf: return MakeCommand("CT_PRINT_META_TEST_PAGE", printer, content.file);
    default: return MakeCommand("CT_PRINT_TEST_PAGE", printer, content.text, content.url, content.bitmap);
    }
}

CTestPageDlg::CTestPageDlg(PageContext& context) : CMyDialog(IDD_TEST_PAGE, context) {}

CTestPageDlg::~CTestPageDlg() {
    if (checkBrush_) DeleteObject(checkBrush_);
    if (radioBrush_) DeleteObject(radioBrush_);
}

std::string CTestPageDlg::PageValue(const char* key) {
    std::string value;
    // A failed read yields an empty string, never a partly filled one.
    if (!setup::wizard::GetPageOrBaseString(Global().ConfigureSet(), Description(), key, value)) value.clear();
    return value;
}

// A key of the fixed control's own section (the section the page key names).
static bool FixedSectionNumber(const CProfileSet& configure, const setup::wizard::FIXED_CONTROL& control,
                               const char* key) {
    unsigned long value = 0;
    // True only when the control names a section, the key can be read there and its number is not
    // 0.
    return !control.section.empty() && configure.GetDword(control.section.c_str(), key, &value) && value != 0;
}

void CTestPageDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_TEST_PAGE_NEXT, setup::wizard::kFixedNext);
    ApplyFixedControl(IDC_TEST_PAGE_CHECKBOX, kCheckBoxKey);
    ApplyFixedControl(IDC_TEST_PAGE_RADIO_YES, kRadioYesKey);
    ApplyFixedControl(IDC_TEST_PAGE_RADIO_NO, kRadioNoKey);
    const CProfileSet& configure = Global().ConfigureSet();
    const auto check = setup::wizard::ReadFixedControl(configure, Description(), kCheckBoxKey);
    const auto radio = setup::wizard::ReadFixedControl(configure, Description(), kRadioYesKey);
    CheckDlgButton(Window(), IDC_TEST_PAGE_CHECKBOX,
                   FixedSectionNumber(configure, check, "CHECK_BOX_INIT") ? BST_CHECKED : BST_UNCHECKED);
    // A nonzero RADIO_INIT checks No; otherwise, including when the key or section is missing, Yes
    // is checked.
    const bool no = FixedSectionNumber(configure, radio, "RADIO_INIT");
    CheckRadioButton(Window(), IDC_TEST_PAGE_RADIO_YES, IDC_TEST_PAGE_RADIO_NO,
                     no ? IDC_TEST_PAGE_RADIO_NO : IDC_TEST_PAGE_RADIO_YES);
    // Configure may run more than once: the old brushes are deleted before new ones are made, and
    // a control without a back colour is left with no brush.
    for (HBRUSH* brush : {&checkBrush_, &radioBrush_})
        if (*brush) DeleteObject(std::exchange(*brush, nullptr));
    if (check.hasBackColor) {
        checkColor_ = check.backColor;
        checkBrush_ = CreateSolidBrush(checkColor_);
    }
    if (radio.hasBackColor) {
        radioColor_ = radio.backColor;
        radioBrush_ = CreateSolidBrush(radioColor_);
    }
}

void CTestPageDlg::Enter(const std::string& parameter) {
    if (HWND wizard = Wizard().WizardWindow()) RedrawWindow(wizard, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CMyDialog::Enter(parameter);
    // Enter presses Next (the base makes only its own template's Next the default).
    if (HWND next = GetDlgItem(Window(), IDC_TEST_PAGE_NEXT); next && (GetWindowLongA(next, GWL_STYLE) & WS_VISIBLE))
        SendMessageA(Window(), DM_SETDEFID, IDC_TEST_PAGE_NEXT, 0);
}

INT_PTR CTestPageDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_TEST_PAGE_NEXT && HIWORD(wParam) == BN_CLICKED) {
            handled = true;
            OnNext();
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        HBRUSH brush = id == IDC_TEST_PAGE_CHECKBOX ? checkBrush_
                       : (id == IDC_TEST_PAGE_RADIO_YES || id == IDC_TEST_PAGE_RADIO_NO) ? radioBrush_
                                                                                       : nullptr;
        // A control without a configured brush keeps the base class's colouring.
        if (brush == nullptr) break;
        handled = true;
        // A transparent text background lets the brush show behind the label text.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(brush);
    }
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

// Either shown control being set asks for a test page; when neither is shown the answer is no.
bool CTestPageDlg::Wanted() const {
    HWND check = GetDlgItem(Window(), IDC_TEST_PAGE_CHECKBOX);
    HWND yes = GetDlgItem(Window(), IDC_TEST_PAGE_RADIO_YES);
    // A control the configuration does not show has no say.
    return (Shown(check) && IsDlgButtonChecked(Window(), IDC_TEST_PAGE_CHECKBOX) == BST_CHECKED) ||
           (Shown(yes) && IsDlgButtonChecked(Window(), IDC_TEST_PAGE_RADIO_YES) == BST_CHECKED);
}

void CTestPageDlg::OnNext() {
    // A Next that arrives while the page is hidden or not yet entered is ignored.
    if (!IsWindowVisible(Window()) || !IsEntered()) return;
    bool printed = false;
    if (Wanted()) {
        // The close request is blocked only around the printing and released again whatever
        // RunTestPage returns.
        Wizard().SetCloseBlocked(true);
        printed = RunTestPage();
        Wizard().SetCloseBlocked(false);
    }
    // Only a printed page goes to FinishNormal; no wish to print and giving up both go to
    // FinishAlternative.
    if (printed)
        FinishNormal();
    else
        FinishAlternative();
}

std::string CTestPageDlg::ChosenPrinter() {
    CMyPrinter& printers = Context().Printers();
    // The default printer comes first; otherwise the first installed name, or an empty name when
    // none is installed.
    std::string name = printers.GetDefaultPrinterName();
    if (!name.empty()) return name;
    std::string installed;
    if (printers.GetInstalledPrinterNames(&installed) > 0) name = installed.c_str();  // the first name
    return name;
}

// Connected means that at least one connected device port is counted.
bool CTestPageDlg::PrinterConnected() { return Global().ConnectedDevicePorts() > 0; }

void CTestPageDlg::PrintNow(const std::string& printer) {
    // Only the keys the type uses are read: bitmap, URL and string for the standard page, the file
    // for PRN and WMF.
    TestPageType type = TestPageTypeOf(PageValue("TEST_PAGE_TYPE"));
    TEST_PAGE_CONTENT content;
    if (type == TestPageType::kStandard) {
        content.bitmap = PageValue("TESTPAGE_BITMAP");
        content.url = PageValue("TESTPAGE_URL");
        content.text = PageValue("TESTPAGE_STRING");
    } else {
        content.file = PageValue("TESTPAGE_FILE");
    }
    // The wait cursor lasts through both commands, and the diagnosis always runs before the print
    // command.
    WaitCursor busy;
    Wizard().RunCommand(MakeCommand("CT_DIAGNOSIS"));
    Wizard().RunCommand(TestPageCommand(type, printer, content));
}

bool CTestPageDlg::RunTestPage() {
    // The printer and the question are read once; the loop checks the connection again after each
    // OK until the printer is there.
    const std::string printer = ChosenPrinter();
    const std::string question = PageValue("DEVICE_CONNECT_MSG");
    for (;;) {
        if (PrinterConnected()) {
            PrintNow(printer);
            return true;
        }
        // Without a question the user could never get past the box: it counts as Cancel.
        if (question.empty()) {
            LogWrite("Test page [%s]: the printer is not connected and DEVICE_CONNECT_MSG is empty; no test page",
                     SectionName().c_str());
            return false;
        }
        // Cancel or any answer other than OK ends without printing.
        if (setup::wizard::AskMessage(Window(), setup::wizard::MessageBoxSettingsOf(Global()), question,
                                      Global().ProgramName(), kWarningOkCancel) != kOkButton)
            return false;
    }
}

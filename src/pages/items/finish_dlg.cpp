/*
 * Runs the finish page. Configure places the fixed controls and keeps a solid brush for each one
 * that has a back color. It sets the check boxes and the restart radios from their sections, and
 * reads the online URL and the test page type. Enter arms the one-shot exit and blocks closing the
 * wizard; Leave undoes both. End reads the two check boxes, opens the URL and prints the test page
 * as asked, then posts the terminate command.
 */
#include "pages/items/finish_dlg.h"

#include "commands/cmd_info.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "pages/items/item_pages_ids.h"
#include "pages/items/test_page_kind.h"
#include "printers/my_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <windows.h>

namespace {

constexpr const char* kEndKey = "FIXED_END";
constexpr const char* kOnlineKey = "FIXED_CHECKBOX";
constexpr const char* kTestPrintKey = "FIXED_CHECKBOX_TESTPRINT";
constexpr const char* kRebootKey = "FIXED_CHECKBOX_REBOOT";
constexpr const char* kRadioRebootKey = "FIXED_RADIO_REBOOT";
constexpr const char* kRadioNoRebootKey = "FIXED_RADIO_NO_REBOOT";

// An indeterminate box counts as unchecked.
bool Checked(HWND page, int controlId) { return IsDlgButtonChecked(page, controlId) == BST_CHECKED; }

}  // namespace

CFinishDlg::CFinishDlg(PageContext& context) : CMyDialog(IDD_ITEM_FINISH, context) {}

CFinishDlg::~CFinishDlg() = default;

std::string CFinishDlg::PageValue(const char* key) const {
    std::string value;
    // Global() is reached only through a non-const object, hence the cast; the value starts empty.
    setup::wizard::GetPageOrBaseString(const_cast<CFinishDlg*>(this)->Global().ConfigureSet(), Description(), key,
                                       value);
    return value;
}

void CFinishDlg::Configure() {
    CMyDialog::Configure();
    // Cleared first, so a second Configure does not keep the earlier entries or their brushes.
    brushes_.clear();
    SetUpControl(IDC_FINISH_END, kEndKey);
    SetUpCheckBox(IDC_FINISH_ONLINE, kOnlineKey);
    SetUpCheckBox(IDC_FINISH_TEST_PRINT, kTestPrintKey);
    SetUpCheckBox(IDC_FINISH_REBOOT, kRebootKey);
    SetUpRadios();
    onlineUrl_ = PageValue("ONLINE_REG_URL");
    testPageType_ = PageValue("TEST_PAGE_TYPE");
}

// Places the control and keeps a brush for its BACK_COLOR.
void CFinishDlg::SetUpControl(int controlId, const char* key) {
    ApplyFixedControl(controlId, key);
    const setup::wizard::FIXED_CONTROL control =
        setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), key);
    // Controls without BACK_COLOR get no entry, so ControlColor leaves them to the base handling.
    if (!control.hasBackColor) return;
    setup::UniqueGdi brush(CreateSolidBrush(control.backColor));
    if (!brush) {
        LogWriteError(GetLastError(), "[%s] Create brush fail", key);
        return;
    }
    // Color and brush are kept together, and ControlColor finds them by control id.
    brushes_.push_back(CONTROL_BRUSH{controlId, control.backColor, std::move(brush)});
}

void CFinishDlg::SetUpCheckBox(int controlId, const char* key) {
    SetUpControl(controlId, key);
    const setup::wizard::FIXED_CONTROL control =
        setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), key);
    // Starts at 0, so a box with no section stays unchecked; any nonzero CHECK_BOX_INIT checks it.
    unsigned long initial = 0;
    if (!control.section.empty()) Global().ConfigureSet().GetDword(control.section.c_str(), "CHECK_BOX_INIT", &initial);
    CheckDlgButton(Window(), controlId, initial ? BST_CHECKED : BST_UNCHECKED);
}

// RADIO_INIT in the first radio's section: 0 selects it, 1 the second; missing or another
// number selects neither.
void CFinishDlg::SetUpRadios() {
    SetUpControl(IDC_FINISH_RADIO_REBOOT, kRadioRebootKey);
    SetUpControl(IDC_FINISH_RADIO_NO_REBOOT, kRadioNoRebootKey);
    const setup::wizard::FIXED_CONTROL first =
        setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), kRadioRebootKey);
    unsigned long selected = 0xFFFFFFFF;
    if (!first.section.empty()) Global().ConfigureSet().GetDword(first.section.c_str(), "RADIO_INIT", &selected);
    CheckDlgButton(Window(), IDC_FINISH_RADIO_REBOOT, selected == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Window(), IDC_FINISH_RADIO_NO_REBOOT, selected == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Example: RADIO_INIT 2 selects neither radio and is logged; 0 or 1 selects one and logs
    // nothing.
    if (selected != 0xFFFFFFFF && selected > 1)
        LogWrite("[%s] RADIO_INIT %lu selects no restart choice", SectionName().c_str(), selected);
}

void CFinishDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    exit_.Arm();
    // End is the only way out: closing the wizard here would ask to cancel a finished setup.
    Wizard().SetCloseBlocked(true);
    // Only SWP_FRAMECHANGED takes effect: the frame is recalculated without moving, sizing or
    // activating the wizard.
    if (HWND wizard = Wizard().WizardWindow())
        SetWindowPos(wizard, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CFinishDlg::Leave() {
    CMyDialog::Leave();
    exit_.Disarm();
    // Closing the wizard is allowed again once the page is left any other way.
    Wizard().SetCloseBlocked(false);
}

bool CFinishDlg::PressEnd() {
    if (!Window() || !IsWindowVisible(Window()) || !exit_.Armed()) return false;
    // Disarmed before any work, so a second click while the commands below run does nothing.
    exit_.Disarm();
    const bool online = Checked(Window(), IDC_FINISH_ONLINE);
    const bool testPrint = Checked(Window(), IDC_FINISH_TEST_PRINT);
    // A checked online box with no URL configured opens nothing.
    if (online && !onlineUrl_.empty()) Wizard().RunCommand(MakeCommand("CT_OPEN_URL", onlineUrl_));
    if (testPrint) PrintTestPage();
    // Posted last, after the URL and the test page have run through RunCommand; the program ends
    // later from its loop.
    Wizard().PostCommand(MakeCommand("CT_APP_TERMINATE"));
    return true;
}

// The default record's printer, else the first printer this run installed.
std::string CFinishDlg::TestPrinterName() const {
    const CMyPrinter& printers = const_cast<CFinishDlg*>(this)->Context().Printers();
    std::string name = printers.GetDefaultPrinterName();
    if (!name.empty()) return name;
    std::string names;
    // Building the string from c_str stops at the first terminator, so only the first name of the
    // list is kept.
    if (printers.GetInstalledPrinterNames(&names) > 0) name = names.c_str();  // the first of the list
    return name;
}

void CFinishDlg::PrintTestPage() {
    WaitCursor cursor;
    const std::string printer = TestPrinterName();
    // The empty name is logged but still passed to the print command below.
    if (printer.empty()) LogWrite("Test page: no printer of this run");
    // Each kind passes the printer name and only the page keys it needs: a file, or the string,
    // URL and bitmap.
    switch (setup::items::TestPageKindOf(testPageType_)) {
    case setup::items::TestPageKind::PrinterReadyFile:
        Wizard().RunCommand(MakeCommand("CT_PRINT_PRN_TEST_PAGE", printer, PageValue("TESTPAGE_FILE")));
        break;
    case setup::items::TestPageKind::Metafile:
        Wizard().RunCommand(MakeCommand("CT_PRINT_META_TEST_PAGE", printer, PageValue("TESTPAGE_FILE")));
        break;
    case setup::items::TestPageKind::BuiltIn:
        Wizard().RunCommand(MakeCommand("CT_PRINT_TEST_PAGE", printer, PageValue("TESTPAGE_STRING"),
                                        PageValue("TESTPAGE_URL"), PageValue("TESTPAGE_BITMAP")));
        break;
    }
}

INT_PTR CFinishDlg::ControlColor(HWND control, HDC dc, bool& handled) {
    const int id = GetDlgCtrlID(control);
    for (const CONTROL_BRUSH& entry : brushes_) {
        if (entry.controlId != id) continue;
        handled = true;
        // The text is drawn without an opaque background, so the brush shows around the glyphs.
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, entry.color);
        // The brush stays owned by brushes_; the dialog only uses it for painting.
        return reinterpret_cast<INT_PTR>(entry.brush.get());
    }
    // Returning 0 with handled left false lets PageMessage pass the message on to the base class.
    return 0;
}

INT_PTR CFinishDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_FINISH_END && HIWORD(wParam) == BN_CLICKED) {
            handled = true;
            PressEnd();
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        INT_PTR brush = ControlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), handled);
        if (handled) return brush;
        break;
    }
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

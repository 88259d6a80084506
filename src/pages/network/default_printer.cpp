/*
 * Runs the default printer page. Configure reads the description's fixed controls, colours and
 * messages and limits the name edit. Enter loads the current default queue's name and decides
 * whether the Yes/No question shows. Each edit is filtered of characters the spooler refuses. Next
 * renames the queue through the printer object and gives the default either to the new name or
 * back to the printer that was default at the start. oldName_ carries the queue being renamed from
 * Enter to PressNext, and settingName_ keeps the page's own writes to the edit from being filtered
 * again.
 */
#include "pages/network/default_printer.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "environment/wait_cursor.h"
#include "pages/network/default_printer_ids.h"
#include "printers/my_printer.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <vector>

namespace {

constexpr const char* kNameKey = "FIXED_EDIT_SETDEFAULT";
constexpr const char* kQuestionKey = "FIXED_STATIC_SETDEFAULT";
constexpr const char* kYesKey = "FIXED_RADIO_0";
constexpr const char* kNoKey = "FIXED_RADIO_1";
// The OS family from GetOsCode that selects kNameLimit9x instead of kNameLimit.
constexpr unsigned long kFamily9x = 10;

// The names of a NUL-separated list.
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\0', start);
        if (end == std::string::npos) end = list.size();
        // Empty pieces are skipped, so "A\0\0B\0" gives A and B, and an empty list gives none.
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The spooler refuses these in a queue name. A trail byte of a double-byte character is no
// backslash.
bool RemoveForbidden(std::string& name) {
    std::string kept;
    kept.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A lead byte that has a following byte keeps both bytes unchecked, so a trail byte equal
        // to '\\' survives. A lead byte at the very end falls through to the normal check.
        if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < name.size()) {
            kept += c;
            kept += name[++i];
            continue;
        }
        if (c == '!' || c == ',' || c == '\\') continue;
        kept += c;
    }
    // Only removals change the length, so a size difference tells whether anything was dropped.
    // For example, "HP!1,2" becomes "HP12" and the call returns true.
    const bool changed = kept.size() != name.size();
    name = std::move(kept);
    return changed;
}

}  // namespace

CDefaultPrinterDlg::CDefaultPrinterDlg(PageContext& context) : CMyDialog(IDD_DEFAULT_PRINTER, context) {}

CDefaultPrinterDlg::~CDefaultPrinterDlg() = default;

void CDefaultPrinterDlg::Configure() {
    CMyDialog::Configure();
    const CProfileSet& configure = Global().ConfigureSet();
    ApplyFixedControl(IDC_DEFPRN_NEXT, setup::wizard::kFixedNext);
    ApplyFixedControl(IDC_DEFPRN_NAME, kNameKey);
    ApplyFixedControl(IDC_DEFPRN_QUESTION, kQuestionKey);
    ApplyFixedControl(IDC_DEFPRN_YES, kYesKey);
    ApplyFixedControl(IDC_DEFPRN_NO, kNoKey);
    const char* questionKeys[] = {kQuestionKey, kYesKey, kNoKey};
    // present_ keeps the order of questionKeys, which matches the ids in ShowQuestion: question,
    // Yes, No.
    for (int n = 0; n < 3; ++n)
        present_[n] = setup::wizard::ReadFixedControl(configure, Description(), questionKeys[n]).present;

    unsigned long code = 0, family = 0;
    setup::GetOsCode(&code, &family);
    // Family 10 limits typing to 30 characters; every other family limits it to 220.
    SendDlgItemMessageA(Window(), IDC_DEFPRN_NAME, EM_LIMITTEXT, family == kFamily9x ? kNameLimit9x : kNameLimit, 0);

    SetColor(questionColor_, kQuestionKey);
    SetColor(radioColor_, kYesKey);
    const setup::wizard::FIXED_CONTROL yes = setup::wizard::ReadFixedControl(configure, Description(), kYesKey);
    unsigned long no = 0;
    // RADIO_INIT is read from the Yes control's section. A missing section or value leaves 0,
    // which checks Yes; any non-zero value checks No.
    if (!yes.section.empty()) configure.GetDword(yes.section.c_str(), "RADIO_INIT", &no);
    CheckDlgButton(Window(), IDC_DEFPRN_YES, no == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Window(), IDC_DEFPRN_NO, no != 0 ? BST_CHECKED : BST_UNCHECKED);

    msgForbidden_.clear();
    msgNameUsed_.clear();
    setup::wizard::GetPageOrBaseString(configure, Description(), "FIXED_MSG_PRINTERNAME", msgForbidden_);
    setup::wizard::GetPageOrBaseString(configure, Description(), "FIXED_MSG_SAMEPRINTER", msgNameUsed_);
}

void CDefaultPrinterDlg::SetColor(CONTROL_COLOR& color, const char* key) {
    const setup::wizard::FIXED_CONTROL control = setup::wizard::ReadFixedControl(Global().ConfigureSet(), Description(), key);
    color.given = control.hasBackColor;
    color.color = static_cast<COLORREF>(control.backColor);
    // Replaces any brush from an earlier Configure. With no colour given the brush is emptied, and
    // ControlColor then leaves the page's own colouring.
    color.brush.reset(color.given ? CreateSolidBrush(color.color) : nullptr);
    if (color.given && !color.brush) LogWriteError(GetLastError(), "[%s] Create brush fail", key);
}

void CDefaultPrinterDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    // Without a printer object the name starts empty. A longer name is cut to MAX_PATH - 1, that
    // is 259 characters.
    oldName_ = Context().printers != nullptr ? Context().Printers().GetDefaultQueueName() : std::string();
    if (oldName_.size() > MAX_PATH - 1) oldName_.resize(MAX_PATH - 1);
    SetNameText(oldName_);
    // The question is hidden only when every local queue came from this run.
    ShowQuestion(!EveryPrinterFromThisRun());
}

// True when each local queue is one this run installed; also with no queue at all. A list that
// cannot be read asks the question.
bool CDefaultPrinterDlg::EveryPrinterFromThisRun() {
    if (Context().printers == nullptr) return false;
    const CMyPrinter& printers = Context().Printers();
    std::string local;
    std::string installed;
    // Both calls fill NUL-separated name lists for SplitNames, and a negative count means the list
    // could not be read.
    const int localCount = printers.MyGetPrinterInPC(&local);
    const int installedCount = printers.GetInstalledPrinterNames(&installed);
    if (localCount < 0 || installedCount < 0) return false;
    if (localCount == 0) return true;
    const std::vector<std::string> ours = SplitNames(installed);
    for (const std::string& name : SplitNames(local)) {
        bool found = false;
        for (const std::string& mine : ours)
            if (setup::text::EqualsNoCase(name, mine)) found = true;
        if (!found) return false;
    }
    return true;
}

// Shows only what the description has: a control without its key stays hidden.
void CDefaultPrinterDlg::ShowQuestion(bool show) {
    questionShown_ = show;
    const int ids[] = {IDC_DEFPRN_QUESTION, IDC_DEFPRN_YES, IDC_DEFPRN_NO};
    for (int n = 0; n < 3; ++n)
        ShowWindow(GetDlgItem(Window(), ids[n]), show && present_[n] ? SW_SHOW : SW_HIDE);
}

std::string CDefaultPrinterDlg::NameText() const {
    HWND edit = GetDlgItem(Window(), IDC_DEFPRN_NAME);
    if (edit == nullptr) return {};
    // The buffer is the length plus one for the terminator. It is then resized to what
    // GetWindowTextA copied, so the string holds no trailing NUL.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text with the caret at its end.
void CDefaultPrinterDlg::SetNameText(const std::string& text) {
    HWND edit = GetDlgItem(Window(), IDC_DEFPRN_NAME);
    if (edit == nullptr) return;
    // SetWindowTextA makes the edit send EN_CHANGE, and the flag makes OnNameChanged ignore that
    // echo.
    settingName_ = true;
    SetWindowTextA(edit, text.c_str());
    settingName_ = false;
    const int end = GetWindowTextLengthA(edit);
    // Puts the caret after the last character, so typing continues at the end.
    SendMessageA(edit, EM_SETSEL, end, end);
}

void CDefaultPrinterDlg::Warn(const std::string& text) {
    SimpleMessageBox(Window(), text, Global().ProgramName(), MB_OK | MB_ICONWARNING);
}

void CDefaultPrinterDlg::OnNameChanged() {
    if (settingName_) return;
    std::string name = NameText();
    std::string cleaned = name;
    // With nothing forbidden, the typed text stays as it is and no warning shows.
    if (!RemoveForbidden(cleaned)) return;
    // The page gives the focus back to what had it when the box took it: the name field.
    HWND edit = GetDlgItem(Window(), IDC_DEFPRN_NAME);
    SetFocus(edit);
    Warn(msgForbidden_);
    // The cleaned name is written under settingName_, so this write does not start a second check.
    SetNameText(cleaned);
    SetFocus(edit);
}

bool CDefaultPrinterDlg::PressNext() {
    if (!IsEntered() || Context().printers == nullptr) return false;
    CMyPrinter& printers = Context().Printers();
    const std::string name = NameText();
    if (printers.IsPrinterNameUsed(name.c_str(), oldName_.c_str())) {
        // Focused before the box, so that its return (also a late activation) lands there.
        HWND edit = GetDlgItem(Window(), IDC_DEFPRN_NAME);
        SetFocus(edit);
        Warn(msgNameUsed_);
        // A taken name keeps the page open with the whole text selected, ready to be retyped.
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SetFocus(edit);
        return false;
    }
    WaitCursor cursor;
    // The queue is renamed before the default is set, because the default is then given by the new
    // name.
    printers.MySetPrinterName(oldName_.c_str(), name.c_str());
    printers.UpdatePrinterName(oldName_.c_str(), name.c_str());
    // "No" gives the default back to the printer that was default when the run started. This also
    // holds when the question was hidden and RADIO_INIT checked No.
    if (IsDlgButtonChecked(Window(), IDC_DEFPRN_NO) == BST_CHECKED)
        printers.MySetDefaultPrinter(printers.DefaultAtStart().c_str());
    else
        printers.MySetDefaultPrinter(name.c_str());
    FinishNormal();
    return true;
}

INT_PTR CDefaultPrinterDlg::ControlColor(HWND control, HDC dc, bool& handled) {
    const int id = GetDlgCtrlID(control);
    const CONTROL_COLOR* color = nullptr;
    if (id == IDC_DEFPRN_QUESTION) color = &questionColor_;
    else if (id == IDC_DEFPRN_YES || id == IDC_DEFPRN_NO) color = &radioColor_;
    // Other controls are left to the dialog's own handling.
    if (color == nullptr) return 0;
    // The question and the radios get a transparent background mode even when no colour is given.
    SetBkMode(dc, TRANSPARENT);
    // Without a colour the page's own colouring stays.
    if (!color->given || !color->brush) return 0;
    // Returning the brush with handled set makes the dialog paint the control's background with
    // it.
    handled = true;
    SetBkColor(dc, color->color);
    return reinterpret_cast<INT_PTR>(color->brush.get());
}

INT_PTR CDefaultPrinterDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_COMMAND:
        // EN_CHANGE arrives for every change, whether typed or pasted, so each change is filtered
        // at once.
        if (LOWORD(wParam) == IDC_DEFPRN_NAME && HIWORD(wParam) == EN_CHANGE) {
            handled = true;
            OnNameChanged();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_DEFPRN_NEXT && HIWORD(wParam) == BN_CLICKED) {
            handled = true;
            PressNext();
            return TRUE;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The colour messages carry the device context in wParam and the control in lParam.
        const INT_PTR brush = ControlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), handled);
        if (handled) return brush;
        break;
    }
    default: break;
    }
    // Everything not handled here goes to the base page, including colour messages for controls
    // without a colour.
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

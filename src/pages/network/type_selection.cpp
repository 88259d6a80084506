/*
 * Runs the type selection page. Configure applies the fixed-control settings to the five radios
 * and to Next, builds a brush for each radio that has a back color, and checks the radio named by
 * FIXED_RADIO_INIT. PageMessage sends radio clicks to Select, which checks one radio and clears
 * the rest, and sends Next clicks to PressNext. PressNext reads the checked radio, builds the
 * command with CommandFor and posts it, then refuses further posts until Enter clears posted_.
 * Color messages from radios with a configured color are answered with that radio's brush.
 */
#include "pages/network/type_selection.h"

#include "common/log.h"
#include "environment/global.h"
#include "pages/network/type_selection_ids.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <windows.h>

#include <cstdlib>

namespace {

// Configuration keys, one per radio: entry n belongs to the control IDC_TYPE_RADIO_0 + n.
constexpr const char* kRadioKeys[CTypeSelectionDlg::kRadioCount] = {
    "FIXED_RADIO_0", "FIXED_RADIO_1", "FIXED_RADIO_2", "FIXED_RADIO_3", "FIXED_RADIO_4"};
constexpr const char* kInitKey = "FIXED_RADIO_INIT";

// Relies on the radio ids being consecutive from IDC_TYPE_RADIO_0.
int RadioId(int radio) { return IDC_TYPE_RADIO_0 + radio; }

}  // namespace

CTypeSelectionDlg::CTypeSelectionDlg(PageContext& context) : CMyDialog(IDD_TYPE_SELECTION, context) {}

CTypeSelectionDlg::~CTypeSelectionDlg() = default;

void CTypeSelectionDlg::Configure() {
    CMyDialog::Configure();
    const CProfileSet& configure = Global().ConfigureSet();
    for (int n = 0; n < kRadioCount; ++n) {
        ApplyFixedControl(RadioId(n), kRadioKeys[n]);
        const setup::wizard::FIXED_CONTROL radio = setup::wizard::ReadFixedControl(configure, Description(), kRadioKeys[n]);
        RADIO_COLOR& color = colors_[static_cast<std::size_t>(n)];
        color.given = radio.hasBackColor;
        // Without a configured color the button face color is kept and no brush is made, so
        // RadioColor leaves that radio to default painting.
        color.color = radio.hasBackColor ? static_cast<COLORREF>(radio.backColor) : GetSysColor(COLOR_BTNFACE);
        color.brush.reset(radio.hasBackColor ? CreateSolidBrush(color.color) : nullptr);
        // A failed brush leaves given true but brush empty; RadioColor checks both, so the radio
        // falls back to default painting.
        if (color.given && !color.brush) LogWriteError(GetLastError(), "[%s] Create brush fail", kRadioKeys[n]);
    }
    ApplyFixedControl(IDC_TYPE_NEXT, setup::wizard::kFixedNext);
    // Any number is taken: one beyond the radios leaves none checked and Next keeps CMD_PARAM1.
    std::string init;
    int radio = 0;
    // A missing key keeps radio 0, and text that is not a number also gives 0 from strtol.
    if (setup::wizard::GetPageOrBaseString(configure, Description(), kInitKey, init))
        radio = static_cast<int>(std::strtol(init.c_str(), nullptr, 10));
    // If the page window does not exist yet, Select only records the number.
    Select(radio);
}

void CTypeSelectionDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    // Reset on each visit so Next can post once more after the page is entered again.
    posted_ = false;
}

// Checks `radio` and clears the others, hidden ones included: a hidden radio may hold the
// start choice, and a click elsewhere must take it away.
void CTypeSelectionDlg::Select(int radio) {
    selected_ = radio;
    HWND page = Window();
    // With no window there are no buttons to check, so only selected_ changes.
    if (page == nullptr) return;
    for (int n = 0; n < kRadioCount; ++n) CheckDlgButton(page, RadioId(n), n == radio ? BST_CHECKED : BST_UNCHECKED);
}

int CTypeSelectionDlg::CheckedRadio() const {
    HWND page = const_cast<CTypeSelectionDlg*>(this)->Window();
    if (page == nullptr) return -1;
    // Radios are scanned from 0 up, so if several were checked the lowest one wins.
    for (int n = 0; n < kRadioCount; ++n)
        if (IsDlgButtonChecked(page, RadioId(n)) == BST_CHECKED) return n;
    return -1;
}

CMD_INFO CTypeSelectionDlg::CommandFor(int radio) const {
    CGlobal& global = const_cast<CTypeSelectionDlg*>(this)->Global();
    CMD_INFO command = FixedControlCommand(setup::wizard::kFixedNext);
    // No configured Next command: returned empty so PressNext logs it and posts nothing.
    if (command.Empty()) return command;
    // The framework reads three parameters; radios 3 and 4 need the fourth and fifth too.
    const setup::wizard::FIXED_CONTROL next =
        setup::wizard::ReadFixedControl(global.ConfigureSet(), Description(), setup::wizard::kFixedNext);
    // CMD_PARAM4 onward are read from the FIXED_NEXT section; a key that is missing leaves that
    // parameter as it was.
    for (int n = 4; n <= CMD_INFO::kParamCount; ++n) {
        std::string value;
        const std::string key = "CMD_PARAM" + std::to_string(n);
        if (global.ConfigureSet().GetString(next.section.c_str(), key.c_str(), value)) command.SetParam(n, value);
    }
    // Example: radio 2 copies Param(3) into Param(1), radio 4 copies Param(5). Radio 0, -1 and
    // out-of-range numbers leave Param(1) as configured.
    if (radio >= 1 && radio < kRadioCount) command.SetParam(1, command.Param(radio + 1));
    return command;
}

bool CTypeSelectionDlg::PressNext() {
    // Refuses before the page is entered and after a post in this visit, so a double click posts
    // one command.
    if (!IsEntered() || posted_) return false;
    const int radio = CheckedRadio();
    const CMD_INFO command = CommandFor(radio);
    if (command.Empty()) {
        LogWrite("[%s] has no next command", SectionName().c_str());
        return false;
    }
    LogWrite("[%s] choice %d: %s %s", SectionName().c_str(), radio, command.type.c_str(), command.Param(1).c_str());
    // Set before posting, so a click that arrives while the command is being posted is refused.
    posted_ = true;
    Wizard().PostCommand(command);
    return true;
}

INT_PTR CTypeSelectionDlg::RadioColor(HWND control, HDC dc, bool& handled) {
    const int id = GetDlgCtrlID(control);
    // Other controls return 0 with handled left false, so PageMessage passes the message on to the
    // base page.
    if (id < IDC_TYPE_RADIO_0 || id >= IDC_TYPE_RADIO_0 + kRadioCount) return 0;
    const RADIO_COLOR& color = colors_[static_cast<std::size_t>(id - IDC_TYPE_RADIO_0)];
    if (!color.given || !color.brush) return 0;
    handled = true;
    // Transparent text background lets the radio's brush show behind its label; the brush handle
    // is returned as the message result.
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, color.color);
    return reinterpret_cast<INT_PTR>(color.brush.get());
}

INT_PTR CTypeSelectionDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_COMMAND: {
        // Only button clicks are handled here; every other notification goes on to the base page.
        if (HIWORD(wParam) != BN_CLICKED) break;
        const int id = LOWORD(wParam);
        if (id == IDC_TYPE_NEXT) {
            handled = true;
            PressNext();
            return TRUE;
        }
        if (id >= IDC_TYPE_RADIO_0 && id < IDC_TYPE_RADIO_0 + kRadioCount) {
            handled = true;
            Select(id - IDC_TYPE_RADIO_0);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    // Both color messages go to RadioColor, which sets handled only for a radio that has its own
    // brush.
    case WM_CTLCOLORBTN: {
        const INT_PTR brush = RadioColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), handled);
        if (handled) return brush;
        break;
    }
    default: break;
    }
    // Anything not handled above, including clicks on other controls, reaches the base page.
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}

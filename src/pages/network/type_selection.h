#pragma once
// The type selection page (page kind SELECT_TYPE.): up to five radio buttons, one choice. The
// choice picks the parameter the page's Next command runs with, so a configuration can branch
// the wizard: radio 0 keeps CMD_PARAM1, radio n (1..4) puts CMD_PARAM<n+1> of the FIXED_NEXT
// section in its place. The configured command itself never changes, so a later visit starts
// from it again.
#include "commands/cmd_info.h"
#include "common/unique_handle.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <array>
#include <string>

struct PageContext;

class CTypeSelectionDlg : public CMyDialog {
public:
    static constexpr int kRadioCount = 5;

    explicit CTypeSelectionDlg(PageContext& context);
    ~CTypeSelectionDlg() override;

    void Configure() override;
    void Enter(const std::string& parameter) override;

    // The radio checked now (the first checked one), -1 when none is.
    int CheckedRadio() const;
    // The command Next posts for `radio` (-1 or any other number: the configured one).
    CMD_INFO CommandFor(int radio) const;
    // Next: posts CommandFor(CheckedRadio()) once per visit. False when nothing was posted.
    bool PressNext();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct RADIO_COLOR {
        bool given = false;
        COLORREF color = 0;
        setup::UniqueGdi brush;
    };

    void Select(int radio);
    INT_PTR RadioColor(HWND control, HDC dc, bool& handled);

    int selected_ = -1;  // -1 until the keys are read
    std::array<RADIO_COLOR, kRadioCount> colors_;
    bool posted_ = false;  // Next posts once per visit
};

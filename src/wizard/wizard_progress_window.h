#pragma once
// A small window that shows how far a long step is: the init window while the items load
// (INIT_WINDOW) and the language change window (CHANGE_LANG_WIN). A normal page shown for
// itself, plus a progress bar placed by the object section its PROGRESS_BAR key names (hidden
// without it). Message 2043: (percent, count) spreads that share of the bar over count steps,
// (0, 0) is one step. Its close command is ignored.
#include "wizard/my_dialog.h"

class CWizardProgressWindow : public CMyDialog {
public:
    explicit CWizardProgressWindow(PageContext& context);
    ~CWizardProgressWindow() override;

    void Configure() override;
    // Destroys the window (the object may live on).
    void Close();
    // The bar's position, 0 to 100.
    int Position() const { return static_cast<int>(position_); }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void Step(WPARAM total, LPARAM count);

    HWND bar_ = nullptr;
    double step_ = 0;
    double position_ = 0;
};

#pragma once
// The default printer page (page kind SET_PRINTER1.), shown after one printer was installed:
// the queue's name may be changed, and the user answers whether it becomes the default
// printer ("No" gives the default back to the printer that had it when Setup started). The
// question is not asked when every printer of the machine was installed in this run; the
// start choice (RADIO_INIT) then decides. Works on the queue through the printer object.
#include "common/unique_handle.h"
#include "wizard/my_dialog.h"

#include <windows.h>

#include <string>

struct PageContext;

class CDefaultPrinterDlg : public CMyDialog {
public:
    // Name lengths the edit accepts.
    static constexpr int kNameLimit = 220;
    static constexpr int kNameLimit9x = 30;

    explicit CDefaultPrinterDlg(PageContext& context);
    ~CDefaultPrinterDlg() override;

    void Configure() override;
    // Shows the queue's name and asks the question unless every printer is this run's.
    void Enter(const std::string& parameter) override;

    const std::string& OldName() const { return oldName_; }
    bool QuestionShown() const { return questionShown_; }
    // Next: false when the page stays (the name is taken) or is not entered.
    bool PressNext();

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct CONTROL_COLOR {
        bool given = false;
        COLORREF color = 0;
        setup::UniqueGdi brush;
    };

    void SetColor(CONTROL_COLOR& color, const char* key);
    bool EveryPrinterFromThisRun();
    void ShowQuestion(bool show);
    void OnNameChanged();
    std::string NameText() const;
    void SetNameText(const std::string& text);
    void Warn(const std::string& text);
    INT_PTR ControlColor(HWND control, HDC dc, bool& handled);

    std::string oldName_;
    std::string msgForbidden_;
    std::string msgNameUsed_;
    CONTROL_COLOR questionColor_;
    CONTROL_COLOR radioColor_;
    bool questionShown_ = false;
    bool present_[3] = {};  // the question and the two radios have their keys
    bool settingName_ = false;  // the page writes the edit itself: no check
};

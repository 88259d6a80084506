#pragma once
// CMyDialog: every window of the wizard — the pages, the background window, the init window
// and the language change window — is a dialog described by a section of the configure file
// (dialog_description.h) and filled with that description's objects (dialog_objects.h).
//
// Life of a page: construct (template id, context) -> SetSection(section) -> Create(parent)
// -> Refresh / Enter(parameter) ... Leave, repeatedly -> Reload() on a language change ->
// destroyed with the wizard. The page window is created from the template, made a child of
// the wizard (or a captioned popup when shown modally, or a popup window of its own when
// shown for itself), with WS_EX_CONTROLPARENT so Tab walks into and out of it.
//
// A page kind derives from CMyDialog and overrides only what it needs:
//   Configure()    read the kind's further keys; runs after the description and the objects
//                  are in place: on Create, on SetSection of a created page and on every
//                  Reload, so it must cope with running again. Call the base first.
//   Enter(p)       the page is shown with the parameter text; call the base first (it sets the
//                  entered mark, shows the description text, focuses the first control).
//   Leave()        the wizard moves away; stop timers and workers here. Base: nothing.
//   Refresh()      just before showing; false tells the wizard the page cannot be shown now.
//   BlocksCancel() true: the wizard shows no close box while the page is shown (base:
//                  BLOCK_CANCEL of the page's section).
//   PageMessage()  every message of the page window first: control notifications, WM_COMMAND
//                  of the kind's own controls, WM_TIMER, worker messages (2037, 2047, ...).
//                  Set `handled` and return the dialog result to stop the base's handling.
// A kind ends its part by FinishNormal() (the FIXED_NEXT command) or FinishAlternative(); each
// posts at most once per entering.
#include "commands/cmd_info.h"
#include "common/unique_handle.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <memory>
#include <string>

namespace setup::wizard {
class CDialogObjects;
}  // namespace setup::wizard

class CMyDialog {
public:
    // templateId: the dialog template of the page kind (IDD_PAGE_NORMAL for a normal page).
    CMyDialog(int templateId, PageContext& context);
    virtual ~CMyDialog();
    CMyDialog(const CMyDialog&) = delete;
    CMyDialog& operator=(const CMyDialog&) = delete;

    // --- the operations a page kind may override (see above) ---
    virtual void Leave();
    virtual void Enter(const std::string& parameter);
    virtual bool Refresh();
    // Rereads the description after a language change: layout direction by RIGHT_ALIGN, the
    // objects destroyed, read and created again, Configure, the page hidden.
    virtual void Reload();
    // Creates the page window from the template as a child of `parent` (null: the wizard
    // window); the objects' controls, the fixed controls and Configure follow. False when the
    // window cannot be created (logged).
    virtual bool Create(HWND parent);
    // Reads the description of `section` (and, when the window exists, rebuilds the objects).
    // False when the description has no objects count; the page still works with defaults.
    virtual bool SetSection(const std::string& section);
    virtual bool BlocksCancel() const;
    virtual void Configure();

    // --- shown on its own (background, init and language windows) ---
    // Creates the window as a popup owned by `owner` (may be null), sized to Rect() plus the
    // frame and placed by PositionType(): centred on the screen, the whole screen, or at the
    // rectangle's position (FREE). Shows it and enters it with an empty parameter.
    bool ShowStandalone(HWND owner);

    // --- shown modally (command CT_DO_MODAL) ---
    // Creates the page as a captioned popup over `owner` (null: the wizard window) with the
    // four modal buttons (IDC_MODAL_NEXT .. IDC_MODAL_CANCEL from FIXED_BTN_MODAL_*; a button
    // without its key is hidden), disables `owner` and `alsoDisable` (the background window;
    // may be null), runs its own message loop until a modal button, Escape or the close box
    // ends it, then re-enables both and destroys the window. Returns the ending button's id
    // (Escape and the close box give IDC_MODAL_CANCEL); 0 when the window could not be
    // created. A pressed button also posts its fixed control's command, when it has one.
    int DoModal(HWND owner, HWND alsoDisable = nullptr);
    bool IsModal() const { return modal_; }
    // Ends a running DoModal with `result` (a kind's own controls may end it too).
    void EndModal(int result);

    // --- what the wizard reads ---
    HWND Window() const { return window_; }
    const std::string& SectionName() const { return description_.section; }
    const std::string& Caption() const { return description_.caption; }
    // DLG_RECT came from the page or its base: the wizard resizes to it.
    bool HasOwnRect() const { return description_.ownRect; }
    // The page rectangle (client area): DLG_RECT, else the background picture's size at 0,0,
    // else the template's size.
    RECT Rect() const;
    setup::wizard::PositionType PositionType() const { return description_.positionType; }
    unsigned long ItemType() const { return description_.itemType; }
    const setup::wizard::DIALOG_DESCRIPTION& Description() const { return description_; }

    // The command of the fixed control `key` (FIXED_NEXT, ...): empty without its section or
    // its CMD_TYPE.
    CMD_INFO FixedControlCommand(const char* key) const;
    // BACK_COLOR of the fixed control `key`; the button-face colour when none is given.
    COLORREF FixedControlBackColor(const char* key) const;

    // Finishing: posts the next command (FIXED_NEXT), or the alternative (its CMD_PARAM2 as
    // the page to open; the next command when CMD_PARAM2 is empty). Only while entered, and
    // clears the entered mark, so a double click posts once. False when nothing was posted.
    bool FinishNormal();
    bool FinishAlternative();
    // The next-step rule of the progress and item pages: the next command when there is one
    // and `forceNext` is off, else the wizard's next page (2042 with -2). At most once per
    // entering, like the two above; false when the page is not entered.
    bool FinishNext(bool forceNext);
    bool IsEntered() const { return entered_; }
    const std::string& Parameter() const { return parameter_; }

    // Shows or hides the object named `name` (CT_SHOW_OBJ and friends); false when the page
    // has no such object.
    bool ToggleObject(const std::string& name);

    // The text of the description control (NORMAL_DESC); message 2036 sets it too.
    void SetDescriptionText(const std::string& text);
    const std::string& DescriptionText() const { return descriptionText_; }

    // The system's message box over `owner`, right to left when RIGHT_ALIGN is on.
    int SimpleMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) const;

    // DLG_BACK_COLOR of DLG_COMMON (set once by the application): the background of every
    // page, with black text. Without it pages use the button-face colour.
    static void SetDialogBackColor(bool given, COLORREF color);

protected:
    // The kind's hook for every message of the page window (see the top of this file).
    virtual INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    PageContext& Context() { return context_; }
    CGlobal& Global() { return context_.global; }
    WizardServices& Wizard() { return context_.wizard; }
    setup::wizard::CDialogObjects* Objects() { return objects_.get(); }
    int TemplateId() const { return templateId_; }
    bool RightAlign() const;

    // Applies the fixed control `key` of the description to the template's control `controlId`
    // (position, size, text, enabled state, layout direction); hides the control when the
    // key is missing. Kinds call it for the fixed controls of their own templates.
    void ApplyFixedControl(int controlId, const char* key);
    HWND RecreateControl(HWND control, int x, int y, int width, int height);
    // A field of addresses, MACs or port names reads left to right also on a right-to-left page.
    void KeepLeftToRight(int controlId);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleCommand(WPARAM wParam, LPARAM lParam);
    // mode: 0 child of `parent`, 1 modal popup owned by it, 2 popup shown for itself.
    bool CreatePageWindow(int mode, HWND parent);
    void Initialise(HWND window);
    void ReadDescription();
    void BuildContent();
    void ApplyLayoutDirection();
    void SizeToRect();
    void CreateModalButtons();
    void PlaceModalButtons();
    void ApplyDescriptionControl();
    void UpdateDescriptionControl();
    void DrawDescription(const DRAWITEMSTRUCT& item);
    void PaintBackground(HDC dc);
    void FocusFirstControl();
    HWND DefaultButton() const;
    void SetDefaultButton();
    void OnDestroy();
    bool Finish(const CMD_INFO& command);
    HMODULE ResourceModule();

    int templateId_;
    PageContext& context_;
    HWND window_ = nullptr;
    int windowMode_ = 0;
    bool modal_ = false;
    bool modalRunning_ = false;
    int modalResult_ = 0;
    bool entered_ = false;
    std::string parameter_;
    std::string descriptionText_;
    CMD_INFO nextCommand_;
    setup::wizard::DIALOG_DESCRIPTION description_;
    SIZE pictureSize_{};   // the background picture's size; 0,0 when it cannot be loaded
    setup::UniqueGdi background_;  // the picture while the page is shown
    SIZE templateSize_{};  // the page window's size as the template made it
    setup::UniqueGdi descriptionBrush_;  // BACK_COLOR of NORMAL_DESC, when given
    std::unique_ptr<setup::wizard::CDialogObjects> objects_;
};

#pragma once
// The program's own message box: the questions that steer the wizard (cancel the setup?,
// connect the printer?) with button captions from the language's string file instead of the
// system's language. Sized to its text, modal to its owner, beeps when shown.
//
// It is shown only over a window: a run without one (silent run) never reaches it, and
// ShowMessage without an owner window returns 0 at once instead of blocking.
#include "common/window_messages.h"  // kLockMessageBox: wParam 0 locks, other unlocks
#include "wizard/message_box_layout.h"
#include "wizard/message_box_style.h"

#include <windows.h>

#include <atomic>
#include <string>

class CGlobal;
class CProfileSet;


namespace setup::wizard {

inline constexpr int kBoxDialogId = 133;
inline constexpr int kBoxFirstButtonId = 1079;
inline constexpr int kBoxSecondButtonId = 1080;
inline constexpr int kBoxIconId = 1006;
inline constexpr int kBoxTextId = 1008;  // hidden: the text is painted, not shown through it

struct MESSAGE_BOX_SETTINGS {
    const CProfileSet* strings = nullptr;  // section MESSAGES: the BUTTON. captions; may be null
    std::string programName;               // the caption when none is given
    bool rightAlign = false;               // lay the box out right to left
};

// The settings of the running configuration: the string set, PROGRAM_NAME and RIGHT_ALIGN.
MESSAGE_BOX_SETTINGS MessageBoxSettingsOf(CGlobal& global);

class CMyMessageBox {
public:
    CMyMessageBox(HWND owner, MESSAGE_BOX_SETTINGS settings);
    CMyMessageBox(const CMyMessageBox&) = delete;
    CMyMessageBox& operator=(const CMyMessageBox&) = delete;

    // False for an empty text: the box must not be shown then. An empty caption means the
    // program name. Style: a system MessageBox style word (low byte used).
    bool SetMessage(const std::string& text, const std::string& caption, unsigned long style);

    // Beeps and runs the box modally: 1 for the first button (OK, Yes, Resume), 2 for the
    // second (Cancel, No, Exit) or the close box. 0 when nothing could be shown (no message,
    // no owner window, or the dialog could not be created).
    int ShowMessage();

    // The box's window while it is open, else null. Any thread may ask.
    HWND Window() const { return window_.load(); }
    // Ends the open box with `result` whether locked or not (a page that no longer needs the
    // answer). Call on the box's thread; does nothing when it is not open.
    void End(int result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise(HWND window);
    void SetCaptions(HWND window) const;
    void LayOut(HWND window);
    void Paint(HWND window) const;
    void Answer(HWND window, int result);
    void Lock(HWND window, bool locked);

    HWND owner_;
    MESSAGE_BOX_SETTINGS settings_;
    std::string text_;
    std::string caption_;
    BOX_STYLE style_;
    bool hasMessage_ = false;
    bool locked_ = false;
    RECT textRect_{};
    std::atomic<HWND> window_{nullptr};
};

// Asks with the program's own box over `owner`: 1 or 2 as ShowMessage, 0 when not shown.
int AskMessage(HWND owner, const MESSAGE_BOX_SETTINGS& settings, const std::string& text,
               const std::string& caption, unsigned long style);

}  // namespace setup::wizard

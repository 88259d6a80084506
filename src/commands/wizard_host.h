#pragma once
// What the commands need of the wizard window. The wizard implements it; a run without a
// wizard (silent run) passes no host, and then page navigation and posted commands are
// dropped with a log line, and message boxes become log lines.
#include "commands/cmd_info.h"

#include <windows.h>

#include <string>
#include <vector>

// Private window messages shared by the commands, the wizard window, its pages and the worker
// threads. One list, so every sender and receiver agrees on the numbers.
namespace setup::messages {
inline constexpr UINT kRunPostedCommand = 2035;    // lParam: the posted CMD_INFO
inline constexpr UINT kShowDescription = 2036;     // lParam: a row's or link's description text
inline constexpr UINT kInstallStatus = 2037;       // worker status of an install pass
inline constexpr UINT kSearchFinished = 2038;      // wParam 1: something found
inline constexpr UINT kCancelRequest = 2039;       // runs CT_DLG_CANCEL
inline constexpr UINT kProgramEnded = 2040;        // wParam 1: bring the wizard to the front
inline constexpr UINT kNavigate = 2042;            // wParam -2 next, -1 back, 0 page (lParam text)
inline constexpr WPARAM kNavigateNext = static_cast<WPARAM>(-2);
inline constexpr WPARAM kNavigateBack = static_cast<WPARAM>(-1);
inline constexpr WPARAM kNavigatePage = 0;
inline constexpr UINT kProgressTotal = 2043;       // wParam 10/60/70/90 with lParam count, or 0,0 one step
inline constexpr UINT kPnpWaitFinished = 2044;
inline constexpr UINT kParallelPrinterFound = 2045;
inline constexpr UINT kLockMessageBox = 2046;      // wParam 0 lock, other unlock
inline constexpr UINT kCopyEnd = 2047;
inline constexpr UINT kCopyText = 2048;
inline constexpr UINT kCopyCancelButton = 2049;
inline constexpr UINT kBringForward = 2050;        // sent by a second instance
inline constexpr UINT kStartWizard = 2051;         // wParam 1 start, 0 failed start-up
inline constexpr UINT kInstallPassFinished = 2052;
inline constexpr UINT kStartupDone = 2053;
inline constexpr UINT kWizardStart = 2055;
inline constexpr UINT kRefillResultList = 2056;    // to a normal page's children
inline constexpr UINT kEndOfDialog = 2057;         // to a page's children
}  // namespace setup::messages

class WizardHost {
public:
    virtual ~WizardHost() = default;

    // The wizard window (owner of shell calls, receiver of 2040) and the application's second
    // top-level window (the background window; null when there is none).
    virtual HWND MainWindow() const = 0;
    virtual HWND SecondWindow() const = 0;

    // Page navigation (message 2042): a page by name, one page back, one page on.
    virtual void OpenPage(const std::string& pageName) = 0;
    virtual void GoBack() = 0;
    virtual void GoNext() = 0;

    // Shows the page as a modal dialog with the wizard and the second window disabled;
    // false when no page kind matches the name.
    virtual bool DoModal(const std::string& pageName) = 0;

    // Hands each object name to the current page's object toggle; false when there is no
    // current page.
    virtual bool ToggleObjects(const std::vector<std::string>& objectNames) = 0;

    // The program's own message box (button texts from the string file's BUTTON. messages):
    // 1 for the first button, 2 for the second. Style: the system's MessageBox style word.
    virtual int AskMessage(const std::string& text, const std::string& caption, unsigned long style) = 0;
    // The system's message box with the wizard as owner.
    virtual int ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) = 0;

    // Posts a command for the wizard's message loop (message 2035); a second post before the
    // first is handled replaces it.
    virtual void PostCommand(const CMD_INFO& command) = 0;
};

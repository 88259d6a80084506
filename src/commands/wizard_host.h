#pragma once
// What the commands need of the wizard window. The wizard implements it; a run without a
// wizard (silent run) passes no host, and then page navigation and posted commands are
// dropped with a log line, and message boxes become log lines.
#include "commands/cmd_info.h"

#include <windows.h>

#include <string>
#include <vector>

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

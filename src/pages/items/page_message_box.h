#pragma once
// The program's own message box (BUTTON. captions of the string file) as the item pages use
// it: a question asked once, or a box the page keeps so that it can lock or end it while it
// is open (the device connection page's warning).
#include <windows.h>

#include <memory>
#include <string>

class CGlobal;
namespace setup::wizard {
class CMyMessageBox;
}

namespace setup::items {

// 1 first button (OK, Yes), 2 second (Cancel, No), 0 not shown (empty text, no owner).
// An empty caption is the program name.
int AskPageMessage(CGlobal& global, HWND owner, const std::string& text, unsigned long style);

class CPageMessageBox {
public:
    CPageMessageBox(CGlobal& global, HWND owner);
    ~CPageMessageBox();
    CPageMessageBox(const CPageMessageBox&) = delete;
    CPageMessageBox& operator=(const CPageMessageBox&) = delete;

    // Runs the box modally; results as AskPageMessage.
    int Show(const std::string& text, unsigned long style);
    HWND Window() const;
    // Disables the open box's buttons (message 2046): the page will end it itself.
    void Lock() const;
    // Ends the open box with `result`, locked or not.
    void End(int result);

private:
    std::unique_ptr<setup::wizard::CMyMessageBox> box_;
};

}  // namespace setup::items

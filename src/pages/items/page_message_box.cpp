/*
 * Wraps the wizard's message box for the item pages. AskPageMessage asks one question through the
 * wizard's AskMessage. CPageMessageBox owns one box, so the page can show it, reach its window,
 * and lock or end it while it is open.
 */
#include "pages/items/page_message_box.h"

#include "environment/global.h"
#include "wizard/message_box.h"

namespace setup::items {

int AskPageMessage(CGlobal& global, HWND owner, const std::string& text, unsigned long style) {
    return setup::wizard::AskMessage(owner, setup::wizard::MessageBoxSettingsOf(global), text, global.ProgramName(),
                                     style);
}

CPageMessageBox::CPageMessageBox(CGlobal& global, HWND owner)
    : box_(std::make_unique<setup::wizard::CMyMessageBox>(owner, setup::wizard::MessageBoxSettingsOf(global))) {}

CPageMessageBox::~CPageMessageBox() = default;

int CPageMessageBox::Show(const std::string& text, unsigned long style) {
    // A message the box refuses to take returns 0, the same result as a box that was not shown.
    if (!box_->SetMessage(text, {}, style)) return 0;
    return box_->ShowMessage();
}

HWND CPageMessageBox::Window() const { return box_->Window(); }

void CPageMessageBox::Lock() const {
    if (HWND window = box_->Window()) SendMessageA(window, setup::messages::kLockMessageBox, 0, 0);
}

void CPageMessageBox::End(int result) { box_->End(result); }

}  // namespace setup::items

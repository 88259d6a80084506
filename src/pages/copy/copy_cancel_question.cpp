/*
 * Asks the copy page's cancel question. It reads CANCEL_MSG from the CANCEL_DLG section and falls
 * back to the built-in text when the key is missing or empty. It shows the text in the program's
 * own message box and returns true only when the answer equals kExitButton; any other result
 * counts as staying.
 */
#include "pages/copy/copy_cancel_question.h"

#include "environment/global.h"
#include "wizard/message_box.h"

#include <string>

namespace setup::copy_page {
namespace {

// The same text the cancel command asks with when the configuration has none.
constexpr const char* kDefaultCancelText =
    "Setup is not complete. If you quit the setup program now, the components you requested to add/remove will "
    "not be installed/uninstalled.\r\nYou may run the setup program at a later time to complete the operations."
    "\r\nAre you sure you want to quit the setup?";
constexpr unsigned long kWarningResumeExit = MB_ICONWARNING | 0x06;
constexpr int kExitButton = 2;

}  // namespace

bool AskCancelCopy(HWND owner, CGlobal& global) {
    std::string text;
    if (!global.ConfigureSet().GetString("CANCEL_DLG", "CANCEL_MSG", text) || text.empty()) text = kDefaultCancelText;
    return setup::wizard::AskMessage(owner, setup::wizard::MessageBoxSettingsOf(global), text, {},
                                     kWarningResumeExit) == kExitButton;
}

}  // namespace setup::copy_page

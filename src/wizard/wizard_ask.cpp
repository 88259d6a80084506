/*
 * Shows the program's own message box over the given owner, using the message box settings taken
 * from the global state.
 */
#include "wizard/wizard_ask.h"

#include "wizard/message_box.h"

namespace setup::wizard {

int AskWithOwnBox(HWND owner, CGlobal& global, const std::string& text, const std::string& caption,
                  unsigned long style) {
    return AskMessage(owner, MessageBoxSettingsOf(global), text, caption, style);
}

}  // namespace setup::wizard

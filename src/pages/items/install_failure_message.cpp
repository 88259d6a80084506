/*
 * Builds and shows the end-of-install list of failed items; an empty text means nothing failed,
 * and then no box appears.
 */
#include "pages/items/install_failure_message.h"

#include "environment/global.h"
#include "items/item.h"
#include "wizard/message_box.h"

namespace setup::install_page {

std::string FailureMessageText(const CItem& items, const std::string& head) {
    const unsigned long count = items.GetFailureCount();
    if (count == 0) return {};
    std::string text = head + "\r\n\r\n";
    // The failure list is read by index from 0 to count - 1, with one name per line.
    for (unsigned long n = 0; n < count; ++n) text += items.GetFailedItemName(n) + "\r\n";
    return text;
}

void ShowFailureMessage(HWND owner, CGlobal& global, const std::string& text) {
    if (text.empty()) return;
    setup::wizard::AskMessage(owner, setup::wizard::MessageBoxSettingsOf(global), text, global.ProgramName(), MB_OK);
}

}  // namespace setup::install_page

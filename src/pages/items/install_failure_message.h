#pragma once
// The INSTALL1. page's summary of failed items (option SHOW_INST_ERROR), in the program's own
// message box with an OK button.
#include <windows.h>

#include <string>

class CGlobal;
class CItem;

namespace setup::install_page {

// "<head>\r\n\r\n" and each failed item's display name with "\r\n"; empty when nothing failed.
std::string FailureMessageText(const CItem& items, const std::string& head);

// Shows the text when it is not empty; caption: the program name.
void ShowFailureMessage(HWND owner, CGlobal& global, const std::string& text);

}  // namespace setup::install_page

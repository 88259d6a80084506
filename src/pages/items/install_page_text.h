#pragma once
// Texts and steps the two install pages share: the configured formats filled with an item's
// display name, and the closing commands after the pass.
#include <string>

class CItem;
class CMyDialog;
class CGlobal;
class WizardServices;

namespace setup::install_page {

// The format with its first "%s" replaced by `value`; the format is configuration, never
// handed to printf.
std::string FillFormat(const std::string& format, const std::string& value);

// The page's text `key` (page section, then its base), or `fallback` when neither has it.
std::string PageText(CGlobal& global, const CMyDialog& page, const char* key, const char* fallback);

// The commands that close a pass, on the wizard's interpreter: CT_DELETE_ALL after an
// uninstall (Setup_Type 2), else CT_INSTALL_UPDATE; then the wizard's end command section.
void RunClosingCommands(WizardServices& wizard, CItem& items);

}  // namespace setup::install_page

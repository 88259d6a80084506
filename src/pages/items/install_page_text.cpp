/*
 * Helpers both install pages use: filling a configured format, looking up a page text with a
 * fallback, and running the commands that close a pass.
 */
#include "pages/items/install_page_text.h"

#include "common/log.h"
#include "environment/global.h"
#include "items/item.h"
#include "wizard/dialog_description.h"
#include "wizard/my_dialog.h"

namespace setup::install_page {

std::string FillFormat(const std::string& format, const std::string& value) {
    std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

std::string PageText(CGlobal& global, const CMyDialog& page, const char* key, const char* fallback) {
    std::string value;
    // The fallback is returned as it is; the list page passes the key name itself, so a missing
    // text shows as its key.
    if (!setup::wizard::GetPageOrBaseString(global.ConfigureSet(), page.Description(), key, value)) return fallback;
    return value;
}

void RunClosingCommands(WizardServices& wizard, CItem& items) {
    constexpr unsigned long kSetupTypeUninstall = 2;
    // Setup type 2 means uninstall, and any other value gets the install-update command.
    const bool uninstall = items.ReadSetupType(1) == kSetupTypeUninstall;
    LogWrite("Install pass done: running %s and the end commands", uninstall ? "CT_DELETE_ALL" : "CT_INSTALL_UPDATE");
    wizard.RunCommand(MakeCommand(uninstall ? "CT_DELETE_ALL" : "CT_INSTALL_UPDATE"));
    // The end command section always runs after the chosen command.
    wizard.RunEndCommand();
}

}  // namespace setup::install_page

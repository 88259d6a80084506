/*
 * Keeps three values in step: the run's port, its chosen mark and every printer record's port. The
 * printer records are changed only when the context holds them.
 */
#include "pages/network/port_choice.h"

#include "environment/global.h"
#include "printers/my_printer.h"

namespace setup::network_pages {

void UndoPortChoice(PageContext& context, bool recordsTakeDefault) {
    CGlobal& global = context.global;
    if (context.printers != nullptr) context.Printers().ClearSetPortFlags();
    global.SetPortChosen(false);
    global.SetPort({});
    // The port is read back after it has been cleared, so the records take whatever the global
    // reports for an empty port.
    if (recordsTakeDefault && context.printers != nullptr)
        context.Printers().SetAllPrinterPort(global.Port().c_str(), false);
    global.SetIp({});
}

void ChoosePort(PageContext& context, const std::string& port) {
    CGlobal& global = context.global;
    global.SetPort(port);
    global.SetPortChosen(true);
    if (context.printers != nullptr) context.Printers().SetAllPrinterPort(port.c_str(), true);
}

}  // namespace setup::network_pages

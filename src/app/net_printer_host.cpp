/*
 * Answers the network printer object through the command interpreter's context, where the wizard
 * pointer is null in a silent run.
 */
#include "app/net_printer_host.h"

#include "commands/cmd_operator.h"
#include "commands/wizard_host.h"
#include "common/log.h"

int AppNetPrinterHost::ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) {
    WizardHost* wizard = commands_.Context().wizard;
    if (wizard) return wizard->ShowSystemMessage(text, caption, style);
    LogWrite("%s", text.c_str());
    // Without a wizard, the text is only logged. A style carrying the MB_YESNO bit gets IDNO and
    // any other style gets IDOK.
    return (style & MB_YESNO) ? IDNO : IDOK;
}

void AppNetPrinterHost::RunCopySection(const std::string& section) {
    // The copy runs as an ordinary CT_COPY_FILE command on the given section.
    commands_.RunCommand(MakeCommand("CT_COPY_FILE", section));
}

HWND AppNetPrinterHost::OwnerWindow() const {
    WizardHost* wizard = commands_.Context().wizard;
    return wizard ? wizard->MainWindow() : nullptr;
}

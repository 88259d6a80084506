// Commands that need the wizard window: page navigation, modal pages, object toggles, and
// the commands that pick a page or command line to run.
#include "commands/cmd_operator.h"

#include "commands/command_line.h"
#include "commands/wizard_host.h"
#include "common/log.h"
#include "environment/global.h"

bool CCmdOperator::OpenDialog(const CMD_INFO& record) {
    if (context_.wizard == nullptr) {
        NoteWithoutWizard(record);
        return true;
    }
    context_.wizard->OpenPage(record.Param(1));
    return true;
}

bool CCmdOperator::DialogBack(const CMD_INFO& record) {
    if (context_.wizard == nullptr) {
        NoteWithoutWizard(record);
        return true;
    }
    context_.wizard->GoBack();
    return true;
}

bool CCmdOperator::DoModal(const CMD_INFO& record) {
    if (context_.wizard == nullptr) {
        NoteWithoutWizard(record);
        return true;
    }
    context_.wizard->DoModal(record.Param(1));
    return true;
}

bool CCmdOperator::ShowToggle(const CMD_INFO& record) {
    if (context_.wizard == nullptr) {
        NoteWithoutWizard(record);
        return false;
    }
    std::vector<std::string> names = setup::commands::SplitCommaList(record.Param(1), setup::commands::kBlanksAndQuotes);
    return context_.wizard->ToggleObjects(names);
}

bool CCmdOperator::FindLocalPrinter(const CMD_INFO& record) {
    return RunTarget(DeviceConnected() ? record.Param(1) : record.Param(2));
}

bool CCmdOperator::OpenTestPage(const CMD_INFO& record) {
    // P1 when a device is connected and a printer was installed in this run; else P2, or P1
    // when P2 is empty.
    const std::string& page = (DeviceConnected() && context_.global.PrinterInstalled()) || record.Param(2).empty()
                                  ? record.Param(1)
                                  : record.Param(2);
    CMD_INFO open = MakeCommand("CT_OPEN_DLG", page);
    if (context_.wizard == nullptr) {
        NoteWithoutWizard(open);
        return true;
    }
    context_.wizard->PostCommand(open);
    return true;
}

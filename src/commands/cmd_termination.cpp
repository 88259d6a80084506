// Ending the program: CT_APP_TERMINATE, and CT_DLG_CANCEL's question before it.
#include "commands/cmd_operator.h"

#include "common/log.h"
#include "environment/global.h"
#include "fileops/record_journal.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "network/net_printer.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

constexpr const char* kDefaultCancelText =
    "Setup is not complete. If you quit the setup program now, the components you requested to add/remove will "
    "not be installed/uninstalled.\r\nYou may run the setup program at a later time to complete the operations."
    "\r\nAre you sure you want to quit the setup?";

constexpr unsigned long kWarningResumeExit = MB_ICONWARNING | 0x06;  // 0x36
constexpr unsigned long kWarningYesNo = MB_ICONWARNING | MB_YESNO;   // 0x34

}  // namespace

// Runs the same cleanup as a cancel, but with asCancel false, so the network ports this run made
// are kept even when nothing is installed.
bool CCmdOperator::AppTerminate(const CMD_INFO&) {
    return Terminate(false);
}

bool CCmdOperator::Terminate(bool asCancel) {
    CGlobal& global = context_.global;
    // The merge comes before the check below. When nothing counts as installed, RemoveRecorded
    // then walks an Installed history that already holds this run's records.
    setup::MergeRecord(global.InstallingHistoryRoot().c_str(), global.InstalledHistoryRoot().c_str());
    if (!context_.items.HasInstalledItems()) {
        // Nothing counts as installed: take back what was recorded, and the TCP/IP ports a
        // cancelled run made.
        if (asCancel && global.Network() && context_.network) context_.network->DeleteNetworkPorts();
        setup::RemoveRecorded(global.InstalledHistoryRoot().c_str());
        CRegistry::DeleteKey(global.InstalledRoot().c_str(), false, HKEY_LOCAL_MACHINE);
        setup::DiscardRecordJournal();
    }
    // The Installing key goes on both paths, whether or not any items remain installed.
    CRegistry::DeleteKey(global.InstallingRoot().c_str(), false, HKEY_LOCAL_MACHINE);
    // The flag is set even when requestQuit is empty, so the interpreter itself still knows the
    // run has ended.
    quitRequested_ = true;
    if (context_.requestQuit) context_.requestQuit();
    return true;
}

bool CCmdOperator::DialogCancel(const CMD_INFO&) {
    std::string text;
    // When CANCEL_MSG is missing from the CANCEL_DLG section, the built-in question is used.
    if (!context_.global.ConfigureSet().GetString("CANCEL_DLG", "CANCEL_MSG", text)) text = kDefaultCancelText;
    // kCancelNoQuestion ends the run without asking. kCancelYesNo takes the yes/no box, and any
    // other value falls to the default box, where only an IDCANCEL answer ends the run.
    switch (cancelType_) {
    case kCancelNoQuestion:
        Terminate(true);
        break;
    case kCancelYesNo:
        // Without a window nobody can say yes: the run goes on.
        if (AskUser(text, kWarningYesNo, IDCANCEL) == IDOK) Terminate(true);
        break;
    default:
        if (AskUser(text, kWarningResumeExit, IDOK) == IDCANCEL) Terminate(true);
        break;
    }
    // Returns true whether the user quit or stayed.
    return true;
}

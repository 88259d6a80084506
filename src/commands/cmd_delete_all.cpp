// CT_DELETE_ALL: once no item is installed any more, removes what is left of the installation
// and hands over to the maker's uninstaller, which removes the installation folder after
// Setup has ended. The uninstaller runs from a copy because it may live in that folder.
#include "commands/cmd_operator.h"

#include "commands/uninstaller_command.h"
#include "environment/global.h"
#include "environment/log.h"
#include "fileops/file_operations.h"
#include "fileops/system_utils.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "profile/registry.h"

bool CCmdOperator::DeleteAll(const CMD_INFO&) {
    CGlobal& global = context_.global;
    if (context_.items.AnyStillInstalled()) return false;

    const std::string& uninstaller = global.Modules().UninstallerPath();
    std::string copied;
    for (const std::string& target :
         setup::commands::UninstallerCopyTargets(uninstaller, global.TempDir(), global.WindowsDir())) {
        if (!uninstaller.empty() && setup::CopyOneFile(uninstaller.c_str(), target.c_str(), true)) {
            copied = target;
            break;
        }
    }
    if (copied.empty()) {
        LogWrite("Copy uninstaller fail. create uninstall process fail!!");
    } else {
        LaunchProgram(MakeCommand({}, copied,
                                  setup::commands::UninstallerCommandLine(global.InstallDir(), GetCurrentProcessId())));
    }

    setup::RemoveRecorded(global.InstalledHistoryRoot().c_str());
    RunCommand(MakeCommand("CT_DELREG", context_.items.GetOsUninstallSection()));
    CRegistry::DeleteKey(global.InstalledRoot().c_str(), false, HKEY_LOCAL_MACHINE);
    setup::RestoreSourcePath();
    return true;
}

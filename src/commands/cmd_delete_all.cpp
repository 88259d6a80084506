// CT_DELETE_ALL: once no item is installed any more, removes what is left of the installation
// and hands over to the maker's uninstaller, which removes the installation folder after
// Setup has ended. The uninstaller runs from a copy because it may live in that folder; the
// copy goes into a new folder only administrators can write (uninstaller_folder.h) and is not
// recorded: the removal at the end of this run would meet it running and ask for a restart.
#include "commands/cmd_operator.h"

#include "commands/uninstaller_command.h"
#include "commands/uninstaller_folder.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/source_path.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "profile/registry.h"

#include <windows.h>

// The uninstaller removes the Install folder with all it holds once Setup has ended: only a
// folder the installation made may go that way (what the run put into one that was there
// before is removed entry by entry from the record).
void CCmdOperator::StartUninstaller() {
    CGlobal& global = context_.global;
    const std::string installDir = global.InstallDir();
    if (!setup::IsFolderCreatedByInstallation(installDir)) {
        LogWrite("%s existed before the installation: the uninstaller is not started for it", installDir.c_str());
        return;
    }
    const std::string& uninstaller = global.Modules().UninstallerPath();
    std::string copied;
    for (const setup::commands::UninstallerCopyTarget& target :
         setup::commands::UninstallerCopyTargets(uninstaller, global.TempDir(), global.WindowsDir())) {
        copied = setup::commands::CopyUninstallerToOwnFolder(uninstaller, target);
        if (!copied.empty()) break;
    }
    if (copied.empty()) {
        LogWrite("Copy uninstaller fail. create uninstall process fail!!");
        return;
    }
    LaunchProgram(MakeCommand({}, copied, setup::commands::UninstallerCommandLine(installDir, GetCurrentProcessId())));
}

bool CCmdOperator::DeleteAll(const CMD_INFO&) {
    CGlobal& global = context_.global;
    if (context_.items.AnyStillInstalled()) return false;
    StartUninstaller();
    setup::RemoveRecorded(global.InstalledHistoryRoot().c_str());
    RunCommand(MakeCommand("CT_DELREG", context_.items.GetOsUninstallSection()));
    CRegistry::DeleteKey(global.InstalledRoot().c_str(), false, HKEY_LOCAL_MACHINE);
    setup::RestoreSourcePath();
    return true;
}

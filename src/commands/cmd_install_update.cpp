// CT_INSTALL_UPDATE: the steps that finish an installation — shortcuts, the entry in the
// system's list of installed programs, the destination folder in the record, the printer
// settings around a Plug and Play refresh, and the commit.
#include "commands/cmd_operator.h"

#include "common/log.h"
#include "common/win32_result.h"
#include "environment/global.h"
#include "environment/os_version.h"
#include "fileops/device_installs.h"
#include "fileops/uninstall_record.h"
#include "items/install_commit.h"
#include "items/item.h"
#include "printers/my_printer.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

// WaitForDeviceInstalls takes a plain function: the module table it brings forward through.
const CExternalFnt* gForegroundModules = nullptr;

void BringHardwareWizardForward() {
    if (gForegroundModules != nullptr) gForegroundModules->MySetForegroundNHWdDialog();
}

// Windows 95 and NT 4.0 and earlier run no watcher threads.
bool WatcherRunsHere() {
    unsigned long code = 0, family = 0;
    if (!setup::GetOsCode(&code, &family)) return true;
    return code != 3 && code != 4 && code != 11 && code != 12;
}

}  // namespace

bool CCmdOperator::CreateShortcuts() {
    const std::string& installing = context_.global.InstallingRoot();
    for (int i = 0; i < context_.items.GetShortcutCount(); ++i) {
        const char* name = context_.items.GetShortcutName(i);
        if (name == nullptr || !IsSectionSupported(name)) continue;
        std::string recordKey = installing + "\\Shortcut\\" + name;
        if (context_.global.Modules().MyCreateShortCut(0, installing.c_str(), recordKey.c_str()) == 0) continue;
        LogWrite("Create Shorcut [%s]", recordKey.c_str());
        unsigned long remove = 0;
        if (setup::Failed(CRegistry::GetValue(recordKey.c_str(), "Delete", &remove, HKEY_LOCAL_MACHINE, 0)) ||
            remove == 0) {
            continue;  // a shortcut kept at uninstallation is not recorded
        }
        char path[MAX_PATH * 4] = {};
        if (setup::Succeeded(
                CRegistry::GetValue(recordKey.c_str(), "Shortcut_Path", path, HKEY_LOCAL_MACHINE, sizeof(path))) &&
            path[0] != '\0') {
            setup::AddRecordEntry(path, setup::kRecordShortcut);
        }
    }
    return true;
}

bool CCmdOperator::InstallUpdate(const CMD_INFO&) {
    CGlobal& global = context_.global;
    CMyPrinter& printers = context_.printers;
    {
        // The record is read once for everything this step adds and asks, not once per entry:
        // after a large copy each reading walks thousands of values. It ends before the commit
        // moves the record.
        setup::RecordBatch batch;
        CreateShortcuts();
        RunCommand(MakeCommand("CT_ADDREG", context_.items.GetOsUninstallSection()));
        LogWrite("Save Installed Registry Key");
        // Removed with all it holds only when the installation made it: an Install folder that
        // was there before keeps what it had (what the run put there is recorded one by one).
        const std::string installDir = global.InstallDir();
        if (setup::IsFolderCreatedByInstallation(installDir))
            setup::AddRecordEntry(installDir.c_str(), setup::kRecordDestinationFolder);
        else
            LogWrite("%s existed before the installation: removed only as far as it made it", installDir.c_str());
    }

    if (global.DeviceInstall()) {
        const bool applyPrinters = !global.AutoPrinterCommand() && global.PrinterInstalled();
        if (applyPrinters) {
            printers.ApplyDefaultPrinter(false);
            printers.ApplyPrinterShares();
        }
        if (DeviceConnected()) {
            const bool watcher = WatcherRunsHere();
            if (watcher && context_.hardwareWatcher) context_.hardwareWatcher(false);
            RunCommand(MakeCommand("CT_REFRESH_SYSTEM"));
            if (watcher && context_.hardwareWatcher) context_.hardwareWatcher(true);
            gForegroundModules = &global.Modules();
            setup::WaitForDeviceInstalls(true, BringHardwareWizardForward);
            gForegroundModules = nullptr;
            if (global.PrinterInstalled()) printers.DiagnosePrinters();
        }
        if (applyPrinters) {
            printers.ApplyPrinterPorts();
            printers.ApplyPrinterNames();
            printers.ApplyDefaultPrinter(true);
        }
    }
    CommitInstallation(context_.items);
    return true;
}

// The runs without a wizard: install, re-install and uninstall straight from the command line.
#include "app/app_engine.h"
#include "app/install_facts.h"
#include "app/setup_app.h"
#include "common/win32_result.h"
#include "fileops/copy_file.h"
#include "fileops/destination_folder.h"
#include "fileops/file_operations.h"
#include "items/install_pass.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

bool KeyExists(const std::string& path) {
    setup::UniqueKey key;
    return setup::Succeeded(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()));
}

bool AnyItemSelected(CItem& items) {
    for (int i = 0; i < items.GetCount(); ++i)
        if (items.GetItem(i).selected) return true;
    return false;
}

}  // namespace

int CSetupApp::RunSilent() {
    if (InstalledHasValue("Dest_Dir")) {
        char recorded[MAX_PATH] = {};
        if (setup::Succeeded(CRegistry::GetValue(global_.InstalledRoot().c_str(), "Dest_Dir", recorded,
                                                 HKEY_LOCAL_MACHINE, sizeof(recorded))) &&
            recorded[0] != '\0')
            setup::ChangeDestination(global_, recorded);
    }
    bool ok = true;
    switch (runMode_) {
    case kRunInstall: ok = SilentInstall(false); break;
    case kRunReinstall: ok = SilentInstall(true); break;
    // Removing everything without a wizard is the silent uninstall: every installed item,
    // then what remains of the installation.
    case kRunUninstall:
    case kRunDeleteAll: ok = SilentUninstall(); break;
    default: break;
    }
    if (!ok) summary_.initialisationFailed = true;
    EndRun();
    summary_.restartNeeded = setup::RestartNeeded();
    if (summary_.restartNeeded)
        LogWrite("Files in use are replaced or removed when Windows restarts: a restart is needed");
    return ExitCodeOf(summary_);
}

// A run that was killed leaves its Installing key: its record of what it created is kept (the
// commit or the end of this run takes it over), its settings and staging are not, or a killed
// uninstall's "Setup_Type" would turn this install into a removal.
void CSetupApp::ResetLeftoverInstallingKey() {
    const std::string& root = global_.InstallingRoot();
    if (!KeyExists(root)) return;
    bool leftover = false;
    for (const char* sub : {"Items", "InstallFail", "CopyFiles", "Shortcut"}) {
        std::string path = root + "\\" + sub;
        if (!KeyExists(path)) continue;
        leftover = true;
        CRegistry::DeleteKey(path.c_str(), false, HKEY_LOCAL_MACHINE);
    }
    for (const char* value : {"Setup_Type", "Install_Type", "Default_Printer"})
        if (setup::Succeeded(CRegistry::DeleteValue(root.c_str(), value, HKEY_LOCAL_MACHINE))) leftover = true;
    if (leftover) LogWrite("The Installing key of an earlier run that did not end was reset; its record is kept");
}

bool CSetupApp::LoadItemsForSilentRun() {
    RunCommandLine("CT_SET_INST_TYPE = SILENT_INST");
    if (!engine_->items.LoadItems()) {
        LogWrite("Initialize installed item information fail");
        return false;
    }
    return true;
}

// The copy records staged for the selected items. No copy description at all is nothing to
// copy, not a failure.
bool CSetupApp::CopyStagedFiles() {
    std::string key = global_.InstallingRoot() + "\\CopyFiles";
    if (!KeyExists(key)) return true;
    CCopyFile copy;
    LONGLONG started = RunTimer::Now();
    bool copied = copy.CopyAll(key.c_str());
    timer_.AddCopy(started);
    return copied;
}

// The failure list of this run, which goes with the Installing key at the end of the run.
void CSetupApp::LogFailureList() {
    const CItem& items = engine_->items;
    unsigned long count = items.GetFailureCount();
    for (unsigned long n = 0; n < count; ++n)
        LogWrite("Failed item %lu of %lu : %s", n + 1, count, items.GetFailedItemName(n).c_str());
}

bool CSetupApp::SilentInstall(bool reinstall) {
    ResetLeftoverInstallingKey();
    if (!LoadItemsForSilentRun()) return false;
    CItem& items = engine_->items;
    if (items.GetCount() == 0) {
        std::string text;
        if (global_.DataSet().GetString("SYSTEM_REQUIREMENT", "MSG_NOT_SUPPORTED_OS", text)) Notify(text);
        LogWrite("There is no valid item!!!");
        return false;
    }
    items.FillPrinterList(false);
    engine_->network.LoadNetworkInfo("NETWORK_PRINTER_INFO");
    RunCommandLine("CT_WRITE_ITEM_INFO");
    // Nothing to install (no item marked for a silent install, or a data file that ends early)
    // is a failure, and no installation is registered for it.
    if (!AnyItemSelected(items)) {
        LogWrite("No item is marked for a silent installation; nothing is installed");
        return false;
    }
    // The facts go to the Installing key before the commit copies it: without "Dest_Dir" in
    // the Installed key the product would not count as installed afterwards.
    RecordInstallationFacts(global_);
    if (!CopyStagedFiles()) {
        LogWrite("Copying the files of the installation failed; nothing is installed");
        return false;
    }
    CRegistry::SetValue(global_.InstallingRoot().c_str(), "Setup_Type",
                        static_cast<unsigned long>(reinstall ? kRunReinstall : kRunInstall), HKEY_LOCAL_MACHINE);
    ApplyingSink sink(items, FailurePolicy::kRecordFailure);
    LONGLONG started = RunTimer::Now();
    InstallPass(items, sink, InstallPassKind::kResultList);
    timer_.AddInstallers(started);
    summary_.succeeded = sink.Succeeded();
    summary_.failed = sink.Failed();
    LogFailureList();
    // The entry in the installed programs, the shortcuts and the commit are for an installation
    // that happened; an earlier one stays as it was.
    if (sink.Succeeded() == 0) {
        LogWrite("No item was installed; the installation is not registered");
        return true;
    }
    RunCommandLine("CT_INSTALL_UPDATE");
    return true;
}

bool CSetupApp::SilentUninstall() {
    ResetLeftoverInstallingKey();
    if (!LoadItemsForSilentRun()) return false;
    CItem& items = engine_->items;
    CRegistry::SetValue(global_.InstallingRoot().c_str(), "Setup_Type", static_cast<unsigned long>(kRunUninstall),
                        HKEY_LOCAL_MACHINE);
    items.FillPrinterList(false);
    engine_->network.LoadNetworkInfo("NETWORK_PRINTER_INFO");
    RunCommandLine("CT_WRITE_ITEM_INFO");
    if (items.GetCount() > 0) {
        // Every installed item is removed, whatever its check state for this installation type.
        for (int i = 0; i < items.GetCount(); ++i) items.GetItem(i).selected = items.GetItem(i).installed;
        ApplyingSink sink(items, FailurePolicy::kRecordFailure);
        LONGLONG started = RunTimer::Now();
        InstallPass(items, sink, InstallPassKind::kResultList);
        timer_.AddInstallers(started);
        summary_.succeeded = sink.Succeeded();
        summary_.failed = sink.Failed();
        LogFailureList();
        if (sink.Failed() > 0) {
            LogWrite("%d item(s) could not be removed; the rest of the installation is kept", sink.Failed());
            return true;
        }
    }
    if (!RunCommandLine("CT_DELETE_ALL")) {
        LogWrite("Items are still installed; the rest of the installation is kept");
        summary_.incomplete = true;
    }
    return true;
}

// CT_RUN_REMOTE_INSTALL: saves the staged settings into a registry file and lets a worker
// thread hand them to the remote-install module, one remote computer after the other.
#include "commands/cmd_operator.h"

#include "commands/wizard_host.h"
#include "common/log.h"
#include "common/win32_result.h"
#include "environment/global.h"
#include "profile/registry.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* kSettingsSubkey = "\\Remote_Info";
constexpr const char* kRegistryFileName = "\\RtReg.reg";

void CopyPath(char (&target)[MAX_PATH], const std::string& text) {
    lstrcpynA(target, text.c_str(), MAX_PATH);
}

}  // namespace

void CCmdOperator::FinishRemoteInstall() {
    // Run from the handler of one of the worker's own reports, this thread would wait for the
    // worker while the worker waits for the reply: answer the report first.
    if (remoteWorker_.Running() && InSendMessage()) ReplyMessage(0);
    remoteWorker_.Wait();
}

bool CCmdOperator::RunRemoteInstall(const CMD_INFO&) {
    // The earlier worker may still read the block and the registry file about to be replaced.
    FinishRemoteInstall();
    CGlobal& global = context_.global;
    const std::string installingKey = global.InstallingRoot();
    const std::string settingsKey = installingKey + kSettingsSubkey;
    const std::string registryFile = global.TempDir() + kRegistryFileName;
    DeleteFileA(registryFile.c_str());

    setup::commands::RemoteInstallBlock& block = remoteBlock_;
    block.Clear();
    // The account password travels to the worker in memory only: it leaves the registry
    // before the Installing key is saved, so the registry file (handed to every remote
    // computer) never holds it. A password longer than the block holds counts as missing.
    block.hasPassword = setup::Succeeded(CRegistry::GetValue(settingsKey.c_str(), "Password", block.password,
                                                             HKEY_LOCAL_MACHINE, sizeof(block.password)));
    CRegistry::DeleteValue(settingsKey.c_str(), "Password", HKEY_LOCAL_MACHINE);

    if (global.Modules().SaveFile(registryFile.c_str(), installingKey.c_str(), 0) == 0) {
        block.WipePassword();
        return false;
    }
    CRegistry::DeleteKey(installingKey.c_str(), true, HKEY_LOCAL_MACHINE);

    block.window = context_.wizard != nullptr ? context_.wizard->MainWindow() : nullptr;
    CopyPath(block.settingsKey, settingsKey);
    block.modules = &global.Modules();
    CopyPath(block.registryFile, registryFile);
    CopyPath(block.sourceFolder, global.SetupFolder());
    CopyPath(block.commandLine, global.InstallerExe() + " /Remote");
    if (!remoteWorker_.Start([this] { setup::commands::RemoteInstallWorker(remoteBlock_); })) {
        LogWriteError(GetLastError(), "Create remote install thread fail");
        block.WipePassword();
        return false;
    }
    return true;
}

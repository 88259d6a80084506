// Small commands: settings of the run, the Installing key's type values, the utility
// module's Plug and Play calls and the commands that do nothing.
#include "commands/cmd_operator.h"

#include "commands/command_number.h"
#include "common/log.h"
#include "environment/global.h"
#include "profile/registry.h"

#include <windows.h>

// Ignores its record and returns true. Every command in this group returns true whatever its call
// does, so none of them stops the command list.
bool CCmdOperator::DoNothing(const CMD_INFO&) {
    return true;
}

bool CCmdOperator::ChangeLanguage(const CMD_INFO& record) {
    // ReadCommandNumber gives an unsigned long and the cast keeps only its low 16 bits. For
    // example, "0x10409" reads as 0x10409 and arrives here as 0x0409.
    auto id = static_cast<unsigned short>(setup::commands::ReadCommandNumber(record.Param(1)));
    context_.global.SetLanguage(id, true);
    return true;
}

bool CCmdOperator::SetRemoteInstall(const CMD_INFO& record) {
    // Examples: " 0" and "abc" switch the mode off, while "-3" switches it on.
    context_.global.SetRemoteInstallMode(setup::commands::ReadRemoteFlag(record.Param(1)));
    return true;
}

bool CCmdOperator::SetInstallType(const CMD_INFO& record) {
    // Param1 is stored as text exactly as given. It goes into the Installing key, which Terminate
    // deletes when the program ends.
    CRegistry::SetValue(context_.global.InstallingRoot().c_str(), "Install_Type", record.Param(1).c_str(),
                        HKEY_LOCAL_MACHINE);
    return true;
}

bool CCmdOperator::SetSetupType(const CMD_INFO& record) {
    // The word is stored as a number, so "uninst" gives 2 and an unknown word such as "remove"
    // gives 0.
    CRegistry::SetValue(context_.global.InstallingRoot().c_str(), "Setup_Type",
                        setup::commands::SetupTypeOfWord(record.Param(1)), HKEY_LOCAL_MACHINE);
    return true;
}

bool CCmdOperator::StartPreventPnp(const CMD_INFO&) {
    // EndPreventPnp passes the same manufacturer-and-model text to the module.
    context_.global.Modules().StartPreventPnP(ManufacturerAndModel().c_str());
    return true;
}

bool CCmdOperator::EndPreventPnp(const CMD_INFO&) {
    context_.global.Modules().EndPreventPnP(ManufacturerAndModel().c_str());
    return true;
}

bool CCmdOperator::RemoveHardwareDialog(const CMD_INFO&) {
    context_.global.Modules().RemoveHardwareWizardDialog();
    return true;
}

bool CCmdOperator::RemoveDevice(const CMD_INFO&) {
    // Besides the model text, the module also gets the VID/PID string of the run.
    context_.global.Modules().RemoveUnknownDev(ManufacturerAndModel().c_str(), context_.global.VidPid().c_str());
    return true;
}

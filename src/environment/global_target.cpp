/*
 * Derives the install target from the data set and the registry. It finds the OS define and its
 * folder, chooses the destination folder and a lazily asked default port, records destination
 * changes under the installing key, and asks the external modules which ports carry the configured
 * device.
 */
#include "environment/global.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/win32_result.h"
#include "environment/printer_checks.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

// The external modules take the model texts in buffers of 260 bytes.
std::string ModelCopy(const std::string& text) { return text.substr(0, MAX_PATH - 1); }

}  // namespace

// Stops at the first key present in OS_DEFINE, most specific first. When none is present osDefine_
// stays empty.
void CGlobal::ComputeOsDefine() {
    osDefine_.clear();
    if (!facts_.version.available) LogWriteError(facts_.versionError, "Get OS Version fail");
    for (const std::string& key : setup::OsDefineKeys(facts_.version)) {
        if (dataSet_.GetString("OS_DEFINE", key.c_str(), osDefine_)) break;
    }
    LogWrite("OS Define String = %s", osDefine_.c_str());
    // OS_DIR maps the define to a folder name. Without an entry, or without a define, the folder
    // is the define text itself.
    if (osDefine_.empty() || !dataSet_.GetString("OS_DIR", osDefine_.c_str(), osDir_)) osDir_ = osDefine_;
    LogWrite("OS Directory = %s", osDir_.c_str());
}

void CGlobal::InitialiseTarget() {
    // Cut to MAX_PATH - 1 characters, leaving room for the terminator.
    mfg_ = ModelCopy(mfg_);
    mdl_ = ModelCopy(mdl_);
    vidPid_ = ModelCopy(vidPid_);

    std::string destination;
    char recorded[MAX_PATH] = {};
    // The Dest_Dir recorded under the installed root wins when non-empty, then PROGRAM_INFO's
    // DESTINATION_DIR. Otherwise the folder is built: programFilesDir "C:\Program Files", mfg "M"
    // and programName "P" give "C:\Program Files\M\P".
    if (!InstalledRoot().empty() &&
        setup::Succeeded(CRegistry::GetValue(InstalledRoot().c_str(), "Dest_Dir", recorded, HKEY_LOCAL_MACHINE,
                                             sizeof(recorded))) &&
        recorded[0] != '\0')
        destination = recorded;
    else if (!dataSet_.GetString("PROGRAM_INFO", "DESTINATION_DIR", destination) || destination.empty())
        destination = facts_.programFilesDir + "\\" + mfg_ + "\\" + programName_;
    // The lambda defers DefaultPort until the port is first read.
    StartAt(setup::path::WithoutTrailingBackslash(destination), [this] { return DefaultPort(); });
}

// A configured port that is not present is ignored. A USB-only run then gets FILE:, any other run
// gets LPT1: when present and FILE: otherwise.
std::string CGlobal::DefaultPort() const {
    std::string port;
    if (dataSet_.GetString("PROGRAM_INFO", "DEFAULT_PORT", port) && !port.empty() &&
        setup::IsPortPresent(port.c_str()))
        return port;
    if (UsbOnly()) return "FILE:";
    return setup::IsPortPresent("LPT1:") ? "LPT1:" : "FILE:";
}

void CGlobal::SetDestination(const std::string& path) {
    LogWrite("Set Destination ==> %s", path.c_str());
    std::string destination = setup::path::WithoutTrailingBackslash(path);
    MoveTo(destination);
    // Without an installing root no record is written; a failed write is only logged.
    if (!InstallingRoot().empty()) {
        if (unsigned long error =
                CRegistry::SetValue(InstallingRoot().c_str(), "Dest_Dir", destination.c_str(), HKEY_LOCAL_MACHINE))
            LogWriteError(error, "Write Installing Key fail : Dest_Dir");
    }
}

// An empty port means the default one, asked at once rather than lazily.
void CGlobal::SetPort(const std::string& port) { UsePort(port.empty() ? DefaultPort() : port); }

unsigned long CGlobal::ConnectedDevicePorts(std::string* firstPort) const {
    char port[MAX_PATH] = {};
    unsigned long count = 0;
    modules_.GetDevicePort(mfg_.c_str(), mdl_.c_str(), vidPid_.c_str(), port, &count);
    // Terminates the buffer in case the module filled all of it.
    port[MAX_PATH - 1] = '\0';
    if (firstPort != nullptr) *firstPort = port;
    // -1 says USB is switched off: no device either.
    return count == static_cast<unsigned long>(-1) ? 0 : count;
}

// Any device sets the found flag, even when the LPT test then fails. With lptOnly, the first port
// must contain "LPT" in any letter case.
bool CGlobal::DeviceFound(bool lptOnly) {
    std::string name;
    if (ConnectedDevicePorts(&name) == 0) return false;
    MarkDeviceFound();
    if (!lptOnly) return true;
    setup::text::UpperInPlace(name);
    return name.find("LPT") != std::string::npos;
}

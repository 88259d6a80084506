// Availability, installed state and check state of the items.
#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/printer_checks.h"
#include "items/item.h"
#include "items/item_text.h"
#include "profile/registry.h"

#include <windows.h>

#include <vector>

namespace {

constexpr unsigned long kDeviceIdBytes = 16384;
constexpr unsigned long kRegistryTextBytes = 4097;

bool ReadRegistryText(const std::string& key, const char* name, std::string& text) {
    // A null or empty name fails before any registry access.
    if (!name || !*name) return false;
    std::vector<char> buffer(kRegistryTextBytes, '\0');
    if (CRegistry::GetValue(key.c_str(), name, buffer.data(), HKEY_LOCAL_MACHINE, kRegistryTextBytes) != 0)
        return false;
    text = buffer.data();
    return true;
}

}  // namespace

unsigned long CItem::DecodeCheckState(const char* word, const ITEM_DATA* item) const {
    bool deviceCheck = false;
    // A null word decodes as empty; when the word asks for a device check, the decoded code is
    // discarded and the connected device decides.
    unsigned long code = setup::items::DecodeCheckWord(word ? word : "", &deviceCheck);
    return deviceCheck ? DeviceCheck(item) : code;
}

unsigned long CItem::DeviceCheck(const ITEM_DATA* item) const {
    // Without an item, a device string or a readable device ID the state is unchecked; a readable
    // ID gives checked on a match and kCheckNo otherwise.
    if (!item || item->deviceString.empty()) return setup::items::kCheckUnchk;
    std::string deviceId;
    if (!ReadDeviceId(deviceId)) return setup::items::kCheckUnchk;
    return setup::items::DeviceIdMatches(deviceId, global_.Manufacturer(), global_.Model(), item->deviceString)
               ? setup::items::kCheckChk
               : setup::items::kCheckNo;
}

bool CItem::ReadDeviceId(std::string& deviceId) const {
    deviceId.clear();
    const CExternalFnt& modules = global_.Modules();
    std::vector<char> buffer(kDeviceIdBytes, '\0');
    std::string ip = global_.Ip();
    bool read = false;
    // Source order: the IP address first (MyGetPrinterDesc succeeds on 0), then the chosen port,
    // then a port from ConnectedDevicePorts when it reports one; the two port reads succeed on
    // nonzero.
    if (!ip.empty()) {
        read = modules.MyGetPrinterDesc(ip.c_str(), buffer.data(), 0) == 0;
    } else if (global_.PortChosen()) {
        read = modules.MyGetDeviceIDFromPort(global_.Port().c_str(), buffer.data()) != 0;
    } else {
        std::string port;
        if (global_.ConnectedDevicePorts(&port) > 0)
            read = modules.MyGetDeviceIDFromPort(port.c_str(), buffer.data()) != 0;
    }
    if (!read) return false;
    // Forces a terminator at the buffer end in case the module filled all 16384 bytes.
    buffer.back() = '\0';
    deviceId = buffer.data();
    return true;
}

unsigned long CItem::GetCheckState(int index, bool keep) {
    if (!IsValidIndex(index)) return setup::items::kCheckNo;
    ITEM_DATA& item = GetItem(index);
    if (keep) return item.checkState;
    std::string installType;
    // Without a nonempty Install_Type under the Installing key, the stored state is returned
    // unchanged.
    if (!ReadRegistryText(global_.InstallingRoot(), "Install_Type", installType) || installType.empty())
        return item.checkState;
    std::string word;
    // Install_Type names an item key. For example, "TYPICAL" reads the item's TYPICAL value,
    // falling back to DEFAULT_INST_TYPE; if both are missing or empty the stored state becomes
    // unchecked.
    if (!ReadItemValue(item, installType.c_str(), word, false, false))
        ReadItemValue(item, "DEFAULT_INST_TYPE", word, false, false);
    item.checkState = word.empty() ? setup::items::kCheckUnchk : DecodeCheckState(word.c_str(), &item);
    return item.checkState;
}

bool CItem::IsInstalled(const char* sectionName, const ITEM_DATA* item, bool printerMode) const {
    if (!item) {
        // With no item pointer the section is looked up by name, and an unknown name counts as not
        // installed.
        int index = FindItem(sectionName);
        if (index < 0) return false;
        item = &GetItem(index);
    }
    // Driver items ask the printer check. Items with an uninstall value name need that value under
    // UninstallInfo, even an empty one. All other items need InstallNow 2 under their Installed
    // key.
    if (item->IsDriverItem()) return setup::IsPrinterOrDriverInstalled(item->driverName.c_str(), printerMode);
    if (!item->uninstallValueName.empty()) {
        std::string text;
        return ReadRegistryText(global_.UninstallInfoRoot(), item->uninstallValueName.c_str(), text);
    }
    unsigned long installNow = 0;
    return CRegistry::GetValue(InstalledItemKey(*item).c_str(), "InstallNow", &installNow, HKEY_LOCAL_MACHINE, 0) ==
               0 &&
           installNow == 2;
}

bool CItem::AnyStillInstalled() const {
    for (const auto& item : items_)
        if (IsInstalled(item->sectionName.c_str(), item.get(), true)) return true;
    return false;
}

bool CItem::HasInstalledItems() const {
    std::string destination;
    // Without a Dest_Dir value under the Installed key the answer is false, even when items are
    // flagged installed.
    if (!ReadRegistryText(global_.InstalledRoot(), "Dest_Dir", destination)) return false;
    for (const auto& item : items_)
        if (item->installed) return true;
    return false;
}

bool CItem::VerifyInstall(ITEM_DATA& item, bool checkOnly) {
    const std::string& inf = item.infFile;
    const std::string& command = item.installCommand;
    if (inf.empty() && command.empty() && item.displayName.empty()) {
        LogWrite("%s item is invalid because inf, install command and display name are empty", item.sectionName.c_str());
        return false;
    }
    // An existing INF with an existing command is enough; an existing INF alone defers to the
    // installer type; without a usable INF only an existing command counts.
    if (!inf.empty() && PathExists(inf)) {
        if (!command.empty() && PathExists(command)) return true;
        return ResolveInstallerType(item, checkOnly);
    }
    if (!command.empty() && PathExists(command)) return true;
    LogWrite("[%s] Inf name[%s] and installation command[%s] are invalid!!!", item.displayName.c_str(), inf.c_str(),
             command.c_str());
    return false;
}

bool CItem::VerifyUninstall(ITEM_DATA& item, bool checkOnly) {
    const std::string& inf = item.infFile;
    const std::string& command = item.uninstallCommand;
    const std::string& valueName = item.uninstallValueName;
    LogWrite("Verify Uninstall Item(%s)", item.displayName.c_str());
    LogWrite("Inf[%s],UninstallCmd[%s],Uninstallkey[%s],Display Name[%s]", inf.c_str(), command.c_str(),
             valueName.c_str(), item.displayName.c_str());
    if (inf.empty() && command.empty() && valueName.empty() && item.displayName.empty()) return false;
    if (!inf.empty() && PathExists(inf)) {
        if (!command.empty() && PathExists(command)) return true;
        return ResolveInstallerType(item, checkOnly);
    }
    if (!command.empty() && PathExists(command)) return true;
    // Uninstall also accepts an item whose value under UninstallInfo is present and nonempty,
    // whereas IsInstalled accepts an empty one.
    if (!valueName.empty()) {
        std::string text;
        return ReadRegistryText(global_.UninstallInfoRoot(), valueName.c_str(), text) && !text.empty();
    }
    return false;
}

int CItem::SelectForInstallType() {
    int selected = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // Each state is recomputed from Install_Type (keep false), and items that IsCheckedState
        // rejects are deselected.
        bool on = setup::items::IsCheckedState(GetCheckState(i, false));
        GetItem(i).selected = on ? 1 : 0;
        selected += on ? 1 : 0;
    }
    return selected;
}

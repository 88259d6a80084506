/*
 * Moves a finished installation from the Installing key to the Installed key under
 * HKEY_LOCAL_MACHINE. CommitInstallation first copies the Installing key itself. It then copies
 * each item's staging record whose InstallNow is 2 and that CanBeRemovedLater accepts, then each
 * staged shortcut key, and finally merges the running uninstall history record. ReadText is the
 * registry text reader these checks share.
 */
#include "items/install_commit.h"

#include "common/log.h"
#include "environment/global.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "profile/registry.h"

#include <windows.h>

#include <vector>

namespace {

bool ReadText(const std::string& key, const char* name, std::string& text) {
    std::vector<char> buffer(4097, '\0');
    // The buffer size is passed to GetValue as its limit, and any nonzero result counts as not
    // found.
    if (CRegistry::GetValue(key.c_str(), name, buffer.data(), HKEY_LOCAL_MACHINE,
                            static_cast<unsigned long>(buffer.size())) != 0)
        return false;
    text = buffer.data();
    return true;
}

// An item is kept under the Installed key only when a later run can remove it: it has an
// uninstall command, or (without one) its uninstall value is present under UninstallInfo.
bool CanBeRemovedLater(const std::string& record, const std::string& uninstallInfoKey) {
    std::string text;
    // A present UninstCmd decides alone: if it is empty the item is not removable, and the
    // UninstallInfo fallback is not tried.
    if (ReadText(record, "UninstCmd", text)) return !text.empty();
    std::string valueName;
    if (!ReadText(record, "Uninstall_Value_Name", valueName) || valueName.empty()) return false;
    // Example: with Uninstall_Value_Name "Foo", the item is removable only when UninstallInfo
    // holds a nonempty "Foo" value.
    return ReadText(uninstallInfoKey, valueName.c_str(), text) && !text.empty();
}

}  // namespace

int CommitInstallation(CItem& items) {
    CGlobal& global = items.Global();
    const std::string installing = global.InstallingRoot();
    const std::string installed = global.InstalledRoot();
    CRegistry::CopyKey(installing.c_str(), installed.c_str(), false, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE);

    int committed = 0;
    for (int i = 0; i < items.GetCount(); ++i) {
        const ITEM_DATA& item = items.GetItem(i);
        const std::string record = items.StagingKey(item);
        unsigned long installNow = 0;
        // Items the installer did not finish (InstallNow missing or not 2) stay uncommitted and
        // are not counted.
        if (CRegistry::GetValue(record.c_str(), "InstallNow", &installNow, HKEY_LOCAL_MACHINE, 0) != 0 ||
            installNow != 2)
            continue;
        if (!CanBeRemovedLater(record, global.UninstallInfoRoot())) {
            LogWrite("%s is installed but cannot be removed later: not committed", item.displayName.c_str());
            continue;
        }
        CRegistry::CopyKey(record.c_str(), items.InstalledItemKey(item).c_str(), false, HKEY_LOCAL_MACHINE,
                           HKEY_LOCAL_MACHINE);
        ++committed;
    }

    for (int s = 0; s < items.GetShortcutCount(); ++s) {
        std::string name = items.GetShortcutName(s);
        CRegistry::CopyKey((installing + "\\Shortcut\\" + name).c_str(), (installed + "\\Shortcut\\" + name).c_str(),
                           false, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE);
    }
    setup::MergeRecord(global.InstallingHistoryRoot().c_str(), global.InstalledHistoryRoot().c_str());
    return committed;
}

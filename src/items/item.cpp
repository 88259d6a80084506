/*
 * Loads the item list of one run from the data profile and builds the registry paths for it.
 * LoadItems reads the installer types, then hands each name of the list section to LoadItem.
 * LoadItem reads the item's values through ReadItemValue, drops the item on an unsupported
 * platform or a failed VerifyInstall, and otherwise appends it to items_. platformKey_ is computed
 * in the constructor from the system facts and selects the platform-qualified values everywhere.
 */
#include "items/item.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "environment/os_define_keys.h"
#include "items/item_text.h"
#include "profile/registry.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr unsigned int kStartupStepMessage = WM_USER + 1019;  // 2043
constexpr unsigned long kListBytes = 16384;

// The running system's platform key; Windows Me reports itself as 98.
std::string RunningPlatformKey(const SYSTEM_FACTS& facts) {
    const setup::OS_VERSION_FACTS& v = facts.version;
    // Without version facts the key stays empty, which makes ReadItemValue and readTemplate skip
    // their platform-qualified lookups.
    if (!v.available) return {};
    if (v.windowsMe) return "0X0001045A";
    return setup::PlatformKey(v.platformId, v.major, v.minor);
}

std::vector<std::string> SplitMultiString(const char* list) {
    std::vector<std::string> entries;
    // Walks a double-null-terminated list: each entry ends at its own null, and the empty entry
    // after the last one ends the walk, so "A\0B\0\0" gives A and B.
    for (const char* entry = list; *entry; entry += std::strlen(entry) + 1)
        entries.push_back(setup::items::RestoreEscapedBreaks(entry));
    return entries;
}

}  // namespace

CItem::CItem(CGlobal& global, CMyPrinter* printers)
    : global_(global), printers_(printers), platformKey_(RunningPlatformKey(global.SystemFacts())) {}

CItem::~CItem() = default;

bool CItem::LoadItems(const char* listSection, HWND progress) {
    // A null or empty section falls back to ITEM_INFO, which is why Reload passes nullptr.
    listSection_ = (listSection && *listSection) ? listSection : "ITEM_INFO";
    // Installer types are read before any LoadItem, because VerifyInstall can reach
    // ResolveInstallerType while items load.
    LoadInstallerTypes();

    std::vector<char> list(kListBytes, '\0');
    bool read = global_.DataSet().GetAllKey(listSection_.c_str(), list.data(), kListBytes);
    if (!read) {
        LogWrite("Item list section [%s] is missing or its names do not fit", listSection_.c_str());
        // Clearing listSection_ makes GetListSection report no list; the OS uninstall section
        // below is still read, and false is returned.
        listSection_.clear();
    } else {
        std::vector<std::string> names = SplitMultiString(list.data());
        // One message announces the step count (wParam 10 or 70 by PrecreateDialogs, lParam the
        // number of names). Then each name sends one zero step, even the names LoadItem drops.
        if (progress && !names.empty())
            SendMessageA(progress, kStartupStepMessage, global_.PrecreateDialogs() ? 10 : 70,
                         static_cast<LPARAM>(names.size()));
        for (const std::string& name : names) {
            LoadItem(name);
            if (progress) {
                SendMessageA(progress, kStartupStepMessage, 0, 0);
                UpdateWindow(progress);
            }
        }
    }

    // A missing or empty OS_UNINST_REG_KEY keeps the ADD_REG.UNINSTKEY default.
    if (!global_.DataSet().GetString("PROGRAM_INFO", "OS_UNINST_REG_KEY", osUninstallSection_) ||
        osUninstallSection_.empty())
        osUninstallSection_ = "ADD_REG.UNINSTKEY";
    return read;
}

bool CItem::Reload(HWND progress) {
    // Items are freed first because LoadItems only appends; shortcut names are left as they are.
    items_.clear();
    return LoadItems(nullptr, progress);
}

const char* CItem::GetItemName(int index) const {
    return IsValidIndex(index) ? items_[static_cast<std::size_t>(index)]->sectionName.c_str() : nullptr;
}

int CItem::FindItem(const char* sectionName) const {
    if (!sectionName) return -1;
    // Linear search without case; the first match wins.
    for (int i = 0; i < GetCount(); ++i)
        if (setup::text::EqualsNoCase(GetItem(i).sectionName, sectionName)) return i;
    return -1;
}

const char* CItem::GetShortcutName(int index) const {
    return index >= 0 && index < GetShortcutCount() ? shortcutNames_[static_cast<std::size_t>(index)].c_str()
                                                     : nullptr;
}

int CItem::ClearSelection() {
    for (auto& item : items_) item->selected = 0;
    return GetCount();
}

void CItem::LoadInstallerTypes() {
    // Clearing first makes a repeated load replace the types, and a missing ITEM_TYPE_INFO leaves
    // the list empty.
    installerTypes_.clear();
    std::vector<char> list(kListBytes, '\0');
    if (!global_.DataSet().GetAllKey("ITEM_TYPE_INFO", list.data(), kListBytes)) return;
    for (const std::string& name : SplitMultiString(list.data())) {
        INSTALLER_TYPE type;
        ITEM_DATA section;  // the type's section, read with the item value rules
        section.sectionName = name;
        // The type section is read as a stand-alone item, so the cut to the limit applies, and
        // INSTALLER also gets its platform variant.
        ReadItemValue(section, "CLASS", type.infClass, false, false);
        ReadItemValue(section, "INSTALLER", type.installer, true, false);
        if (type.infClass.empty() || type.installer.empty()) {
            LogWrite("Installer type [%s] has no CLASS or INSTALLER: ignored", name.c_str());
            continue;
        }
        // The installer must open for reading; a type without CLASS or INSTALLER, or with an
        // unreadable installer, is logged and skipped.
        if (!PathExists(type.installer)) {
            LogWrite("Installer type [%s]: installer %s does not exist: ignored", name.c_str(), type.installer.c_str());
            continue;
        }
        // Templates keep their $INF$ words: they are filled per item at staging.
        auto readTemplate = [&](const char* key, std::string& out) {
            std::string variant = std::string(key) + "." + platformKey_;
            // The platform variant such as INST_PARAM.<platform key> wins when present; otherwise
            // the plain key is used, and otherwise the template is empty.
            if (!platformKey_.empty() && global_.DataSet().GetString(name.c_str(), variant.c_str(), out, false)) return;
            if (!global_.DataSet().GetString(name.c_str(), key, out, false)) out.clear();
        };
        readTemplate("INST_PARAM", type.installParams);
        readTemplate("UNINST_PARAM", type.uninstallParams);
        readTemplate("REINST_PARAM", type.reinstallParams);
        installerTypes_.push_back(std::move(type));
    }
}

bool CItem::ReadItemValue(const ITEM_DATA& item, const char* key, std::string& value, bool platformVariant,
                          bool languageContext) const {
    const CProfileSet& data = global_.DataSet();
    unsigned short langId = languageContext ? item.languageId : 0;
    const char* abbr = languageContext ? item.languageAbbr.c_str() : nullptr;
    const char* dir = languageContext ? item.languageDir.c_str() : nullptr;
    bool found = false;
    // The platform lookup comes first: for INF_FILE with platform key K it tries INF_FILE.K, then
    // plain INF_FILE.
    if (platformVariant && !platformKey_.empty()) {
        std::string variant = std::string(key) + "." + platformKey_;
        found = data.GetString(item.sectionName.c_str(), variant.c_str(), value, true, langId, abbr, dir);
    }
    if (!found) found = data.GetString(item.sectionName.c_str(), key, value, true, langId, abbr, dir);
    // A missing value comes back empty, so callers may ignore the result; CutToLimit applies
    // whether or not the value was found.
    if (!found) value.clear();
    value = setup::items::CutToLimit(std::move(value));
    return found;
}

bool CItem::ReadItemNumber(const std::string& section, const char* key, unsigned long& value) const {
    unsigned long number = 0;
    // A missing key leaves value untouched, so the caller's default survives.
    if (!global_.DataSet().GetDword(section.c_str(), key, &number)) return false;
    value = number;
    return true;
}

void CItem::ReadCommands(ITEM_DATA& item, bool languageContext) const {
    ReadItemValue(item, "INST_CMD", item.installCommand, true, languageContext);
    ReadItemValue(item, "UNINST_CMD", item.uninstallCommand, true, languageContext);
    ReadItemValue(item, "REINST_CMD", item.reinstallCommand, true, languageContext);
}

void CItem::ReadInfPaths(ITEM_DATA& item, bool languageContext) const {
    ReadItemValue(item, "INF_FILE", item.infFile, true, languageContext);
    ReadItemValue(item, "INF_9X", item.inf9x, false, languageContext);
    ReadItemValue(item, "INF_NT", item.infNt, false, languageContext);
    ReadItemValue(item, "INF_2K", item.inf2k, false, languageContext);
    // Where the INF lies after the copy: also known for items with their own installer, so the
    // printer list always has it.
    item.destinationInf = DestinationInf(item.infFile);
}

std::string CItem::DestinationInf(const std::string& infPath) const {
    return setup::items::CutToLimit(setup::items::ReplaceAll(infPath, global_.SetupFolder(), global_.InstallDir()));
}

bool CItem::PathExists(const std::string& path) const {
    // An empty path counts as missing; otherwise the file must open for shared reading, so a
    // folder or a locked file also counts as missing.
    if (path.empty()) return false;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string CItem::ExpandForItem(const ITEM_DATA& item, const std::string& text) const {
    return setup::items::CutToLimit(global_.Expand(text, item.languageId, item.languageAbbr, item.languageDir));
}

void CItem::ResolveItemLanguage(ITEM_DATA& item) const {
    unsigned short id = global_.LanguageId();
    if (!item.languageMapSection.empty()) {
        // The keys are tried in order and the first number present wins, truncated to 16 bits; if
        // none is present the run's language stays.
        for (const std::string& key : setup::items::LanguageMapKeys(global_.LanguageId(), global_.SystemLanguageId())) {
            unsigned long mapped = 0;
            if (ReadItemNumber(item.languageMapSection, key.c_str(), mapped)) {
                id = static_cast<unsigned short>(mapped);
                break;
            }
        }
    }
    item.languageId = id;
    item.languageAbbr = global_.LookupLanguageName("LANGUAGE_ABBR", id);
    item.languageDir = global_.LookupLanguageName("LANGUAGE_DIR", id);
}

void CItem::LoadItem(const std::string& sectionName) {
    // Empty names, items on an unsupported platform and items VerifyInstall rejects never reach
    // items_.
    if (sectionName.empty()) return;
    auto item = std::make_unique<ITEM_DATA>();
    item->sectionName = setup::items::CutToLimit(sectionName);
    ReadItemValue(*item, "ITEM_LANG", item->languageMapSection, false, false);

    ReadItemValue(*item, "UNSUPPORTED_OS", item->unsupportedOs, false, false);
    if (setup::items::ListsPlatform(item->unsupportedOs, platformKey_)) {
        LogWrite(" %s is not available in this OS(%s)", item->sectionName.c_str(), platformKey_.c_str());
        return;
    }
    ResolveItemLanguage(*item);

    ITEM_DATA& it = *item;
    ReadCommands(it, false);
    ReadInfPaths(it, false);
    ReadItemValue(it, "DISPLAY_NAME", it.displayName, false, false);
    std::string common;
    ReadItemValue(it, "DESCRIPTION", common, false, false);
    // Each description falls back to DESCRIPTION only when its own key is missing; a present but
    // empty key stays empty.
    if (!ReadItemValue(it, "INST_DESC", it.installDescription, false, false)) it.installDescription = common;
    if (!ReadItemValue(it, "REMOVE_DESC", it.removeDescription, false, false)) it.removeDescription = common;
    if (!ReadItemValue(it, "REPAIR_DESC", it.repairDescription, false, false)) it.repairDescription = common;
    ReadItemValue(it, "TOOLTIP", it.tooltip, false, false);
    ReadItemValue(it, "COPY_FILE", it.copySections, false, false);
    ReadItemValue(it, "UNINST_KEY", it.uninstallValueName, false, false);
    ReadItemValue(it, "REINST_KEY", it.reinstallValueName, false, false);
    std::string word;
    // A missing DEFAULT_INST_TYPE gives unchecked. deviceString is still empty at this point, so a
    // device-check word decodes to unchecked at load time.
    it.checkState = ReadItemValue(it, "DEFAULT_INST_TYPE", word, false, false) ? DecodeCheckState(word.c_str(), &it)
                                                                              : setup::items::kCheckUnchk;
    ReadItemNumber(it.sectionName, "SUCCESS_RET_VAL", it.successReturn);
    ReadItemValue(it, "WAIT_FILE", it.waitFile, false, false);
    ReadItemValue(it, "REG_WAIT_KEY", it.waitRegKey, false, false);
    ReadItemValue(it, "REG_WAIT_VALUE", it.waitRegValue, false, false);
    ReadItemNumber(it.sectionName, "REG_WAIT_INT_DATA", it.waitRegNumber);
    ReadItemValue(it, "REG_WAIT_STR_DATA", it.waitRegText, false, false);
    ReadItemValue(it, "PRINTER_NAME", it.printerName, false, false);
    ReadItemValue(it, "DRIVER_NAME", it.driverName, false, false);
    ReadItemValue(it, "SHARE_NAME", it.shareName, false, false);
    unsigned long number = 0;
    // The number is read as signed: only positive values turn the flag on, and a missing key keeps
    // the default.
    if (ReadItemNumber(it.sectionName, "DEFAULT_PRINTER", number)) it.defaultPrinter = static_cast<long>(number) > 0;
    if (ReadItemNumber(it.sectionName, "SHARE_PRINTER", number)) it.sharePrinter = static_cast<long>(number) > 0;
    if (ReadItemNumber(it.sectionName, "INDEX", number)) it.printerIndex = static_cast<long>(static_cast<int>(number));

    it.installed = IsInstalled(it.sectionName.c_str(), &it, false) ? 1 : 0;
    if (it.installed) LogWrite("%s is installed", it.displayName.c_str());
    ReadItemValue(it, "DEVICE_STRING", it.deviceString, false, false);

    if (!VerifyInstall(it, false)) {
        LogWrite("%s item is not available!!", it.displayName.c_str());
        return;
    }
    LogWrite("%s item is available!!", it.displayName.c_str());
    // Unless the option was given explicitly, a driver name containing " PCL" in any case turns
    // the global option on, and it stays on for later items.
    if (!global_.AgfaGiven()) {
        std::string driver = it.driverName;
        setup::text::UpperInPlace(driver);
        if (setup::text::Find(driver, " PCL") != std::string::npos && !global_.Agfa()) {
            global_.SetAgfa(true);
            LogWrite("AGFA Option is ON");
        }
    }
    items_.push_back(std::move(item));
}

unsigned long CItem::ReadSetupType(unsigned long missing) const {
    unsigned long type = 0;
    // Any read failure returns the caller's fallback; for example, ReadSetupType(1) yields 1 when
    // Setup_Type is missing.
    if (CRegistry::GetValue(global_.InstallingRoot().c_str(), "Setup_Type", &type, HKEY_LOCAL_MACHINE, 0) != 0)
        return missing;
    return type;
}

std::string CItem::StagingKey(const ITEM_DATA& item) const {
    return global_.InstallingRoot() + "\\Items\\" + item.sectionName;
}

std::string CItem::InstalledItemKey(const ITEM_DATA& item) const {
    return global_.InstalledRoot() + "\\Items\\" + item.sectionName;
}

std::string CItem::FailureListKey() const { return global_.InstallingRoot() + "\\InstallFail"; }

#pragma once
// CItem: the item list of one run. Reads the items from the data profile, decides which are
// available, installed and pre-selected, stages everything an installation needs under the
// Installing key (staging records, copy and shortcut records, the failure list) and fills the
// printer list. One instance, owned by the application; worker threads only read records
// while the owning thread updates the installed flags (see install_pass.h).
#include "items/item_data.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CGlobal;
class CMyPrinter;

class CItem {
public:
    // The printer list is optional: without it the printer steps (AUTO_PRINTER_CMD, the port
    // option, marking a printer installed, filling the list) do nothing.
    explicit CItem(CGlobal& global, CMyPrinter* printers = nullptr);
    ~CItem();
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    void SetPrinters(CMyPrinter* printers) { printers_ = printers; }
    CMyPrinter* Printers() const { return printers_; }
    CGlobal& Global() const { return global_; }

    // --- the list ---
    // listSection null or empty: "ITEM_INFO". progress: the start-up window (message 2043),
    // may be null. True when the list section was read; items of an earlier call remain.
    bool LoadItems(const char* listSection = nullptr, HWND progress = nullptr);
    // Frees every item and loads the default list again (after a language change).
    bool Reload(HWND progress = nullptr);
    int GetCount() const { return static_cast<int>(items_.size()); }
    ITEM_DATA& GetItem(int index) { return *items_[static_cast<std::size_t>(index)]; }
    const ITEM_DATA& GetItem(int index) const { return *items_[static_cast<std::size_t>(index)]; }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    const char* GetItemName(int index) const;  // null when the index is out of range
    int FindItem(const char* sectionName) const;  // first match, any case; -1 when none
    int GetShortcutCount() const { return static_cast<int>(shortcutNames_.size()); }
    const char* GetShortcutName(int index) const;
    int ClearSelection();
    const std::string& GetOsUninstallSection() const { return osUninstallSection_; }
    const std::string& GetListSection() const { return listSection_; }
    const std::vector<INSTALLER_TYPE>& GetInstallerTypes() const { return installerTypes_; }
    // The running system's platform key ("0X%04X%02X%02X"), used by UNSUPPORTED_OS, the
    // (P) keys and the platform-qualified copy sections.
    const std::string& PlatformKey() const { return platformKey_; }
    void SetPlatformKey(const std::string& key) { platformKey_ = key; }  // tests pose as another system

    // The selection page's "change parameters" box: PARAM2 lines replace the parameters.
    void SetChangeParameters(bool on) { changeParameters_ = on; }
    bool ChangeParameters() const { return changeParameters_; }

    // --- availability, installed state, check state ---
    unsigned long DecodeCheckState(const char* word, const ITEM_DATA* item) const;
    unsigned long GetCheckState(int index, bool keep);
    bool IsInstalled(const char* sectionName, const ITEM_DATA* item, bool printerMode) const;
    bool AnyStillInstalled() const;
    bool HasInstalledItems() const;
    bool VerifyInstall(ITEM_DATA& item, bool checkOnly);
    bool VerifyUninstall(ITEM_DATA& item, bool checkOnly);

    // --- staging (registry under the Installing key) ---
    bool ResolveInstallerType(ITEM_DATA& item, bool checkOnly);
    bool GatherParameters(ITEM_DATA& item) const;
    bool StageItem(ITEM_DATA& item, int index);
    // Stages every item, the copy sections, the shortcuts; refills the printer list with the
    // checked driver items. Always true.
    bool PrepareInstall();
    // Selects and stages every installed item for removing everything. The caller then sets
    // the setup type to uninstall (CT_SET_SETUP_TYPE "UNINST"): that is a command. Returns the
    // number of items staged.
    int PrepareUninstallAll();
    // The installation type applied without a page: re-reads every item's check state and
    // selects exactly those in state 1, 2 or 4. Returns the number selected.
    int SelectForInstallType();
    bool SetPortParam(int index);
    bool RecordFailure(int index);
    unsigned long GetFailureCount() const;
    // Empties the failure list. A killed run leaves its list under the Installing key; a new
    // run calls this before its first pass so that old failures are not reported as its own.
    void ClearFailureList();
    std::string GetFailedItemName(unsigned long number) const;
    // Deletes the item's key under the Installed key (with emptied parents): true when deleted.
    bool ForgetInstalled(int index);

    // --- copy, shortcut and printer staging ---
    void StageItemCopySections();
    void StageDefaultCopySections();
    void StageCopySection(const std::string& name);
    // Removes the copy and shortcut records an earlier PrepareInstall of this run wrote.
    void ForgetEarlierStaging();
    bool StageShortcuts();
    bool StageShortcut(const std::string& name);
    // Refills the printer list from the driver items (checkedOnly: check state 1, 2 or 4).
    void FillPrinterList(CMyPrinter& printers, bool checkedOnly) const;
    void FillPrinterList(bool checkedOnly) const;

    // Registry paths of this run (HKEY_LOCAL_MACHINE).
    std::string StagingKey(const ITEM_DATA& item) const;   // Installing\Items\<name>
    std::string InstalledItemKey(const ITEM_DATA& item) const;  // Installed\Items\<name>
    std::string FailureListKey() const;                    // Installing\InstallFail
    // "Setup_Type" of the Installing key; `missing` when it cannot be read.
    unsigned long ReadSetupType(unsigned long missing) const;

private:
    void LoadItem(const std::string& sectionName);
    void LoadInstallerTypes();
    void ResolveItemLanguage(ITEM_DATA& item) const;
    unsigned long DeviceCheck(const ITEM_DATA* item) const;  // 2 match, 0 other printer, 3 none
    bool ReadDeviceId(std::string& deviceId) const;
    // Profile reads of an item section: (P) lookup, language context, 16383-byte cut.
    bool ReadItemValue(const ITEM_DATA& item, const char* key, std::string& value, bool platformVariant,
                       bool languageContext) const;
    bool ReadItemNumber(const std::string& section, const char* key, unsigned long& value) const;
    void ReadCommands(ITEM_DATA& item, bool languageContext) const;
    void ReadInfPaths(ITEM_DATA& item, bool languageContext) const;
    bool PathExists(const std::string& path) const;
    std::string ExpandForItem(const ITEM_DATA& item, const std::string& text) const;
    void WriteParameters(const ITEM_DATA& item, int index, const std::string& key) const;
    std::string DestinationInf(const std::string& infPath) const;

    CGlobal& global_;
    CMyPrinter* printers_;
    std::vector<std::unique_ptr<ITEM_DATA>> items_;
    std::vector<std::string> shortcutNames_;
    std::vector<std::string> stagedCopyKeys_;  // copy records staged by this run
    std::vector<INSTALLER_TYPE> installerTypes_;
    std::string listSection_ = "ITEM_INFO";
    std::string osUninstallSection_ = "ADD_REG.UNINSTKEY";
    std::string platformKey_;
    bool changeParameters_ = false;
};

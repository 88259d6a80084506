// Copy records, shortcut records and the printer list, staged beside the items.
#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "items/item.h"
#include "items/item_text.h"
#include "printers/my_printer.h"
#include "profile/registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// The buffer is zero-filled, so the entry walk in SectionLines, which reads NUL-terminated entries
// back to back until an empty one, always finds an end.
constexpr unsigned long kListBytes = 16384;
constexpr std::size_t kShortcutNameLimit = 259;

// Returns each entry of a profile section with raw CR and LF turned into backslash escapes; found
// carries the GetAllKey result, and the list is empty when it fails.
std::vector<std::string> SectionLines(const CProfileSet& set, const char* section, bool& found) {
    std::vector<char> list(kListBytes, '\0');
    std::vector<std::string> lines;
    found = set.GetAllKey(section, list.data(), kListBytes);
    if (!found) return lines;
    for (const char* entry = list.data(); *entry; entry += std::strlen(entry) + 1)
        lines.push_back(setup::items::RestoreEscapedBreaks(entry));
    return lines;
}

// A configured text of a copy or shortcut section (command profile), expanded and cut.
bool ReadCommandText(CGlobal& global, const std::string& section, const char* key, std::string& value) {
    // Cleared on failure, so a caller reusing one string for several keys, as StageShortcut does,
    // writes an empty text for a missing key instead of the previous key's text.
    if (!global.CommandSet().GetString(section.c_str(), key, value)) {
        value.clear();
        return false;
    }
    value = setup::items::CutToLimit(std::move(value));
    return true;
}

bool ReadCommandNumber(CGlobal& global, const std::string& section, const char* key, unsigned long& value) {
    return global.CommandSet().GetDword(section.c_str(), key, &value);
}

}  // namespace

// Copy records are remembered as full key paths, shortcuts only by section name, so the shortcut
// key is rebuilt here the way StageShortcut builds it.
void CItem::ForgetEarlierStaging() {
    // The page may stage again after the user went back and changed the selection: records
    // of the earlier staging must not add copies or shortcuts nobody chose, nor list one twice.
    for (const std::string& key : stagedCopyKeys_) CRegistry::DeleteKey(key.c_str(), false, HKEY_LOCAL_MACHINE);
    for (const std::string& name : shortcutNames_) {
        const std::string key = global_.InstallingRoot() + "\\Shortcut\\" + name;
        CRegistry::DeleteKey(key.c_str(), false, HKEY_LOCAL_MACHINE);
    }
    stagedCopyKeys_.clear();
    shortcutNames_.clear();
}

// Only selected items with a COPY_FILE list contribute; pieces are split without trimming because
// StageCopySection trims each name, and empty pieces are dropped, so "A, B,,C" stages A, B and C.
void CItem::StageItemCopySections() {
    for (const auto& item : items_) {
        if (!item->selected || item->copySections.empty()) continue;
        for (const std::string& name : setup::items::SplitList(item->copySections, ',', false)) StageCopySection(name);
    }
}

// Staged whatever the selection; a missing COPY_FILE_INFO section simply yields no entries.
void CItem::StageDefaultCopySections() {
    bool found = false;
    for (const std::string& name : SectionLines(global_.CommandSet(), "COPY_FILE_INFO", found))
        StageCopySection(name);
}

void CItem::StageCopySection(const std::string& name) {
    std::string section = setup::items::TrimBlanks(name);
    if (section.empty()) {
        // An empty name would write the values into the CopyFiles key itself.
        LogWrite("Copy section with an empty name ignored");
        return;
    }
    // With platform key P, section Files is replaced by Files.P when the command profile has that
    // section, and every value below is then read from it.
    if (!platformKey_.empty()) {
        std::string qualified = section + "." + platformKey_;
        if (global_.CommandSet().SectionExists(qualified.c_str())) section = qualified;
    }
    const std::string key = global_.InstallingRoot() + "\\CopyFiles\\" + section;
    // Remembered before any write, so ForgetEarlierStaging deletes it on the next staging.
    stagedCopyKeys_.push_back(key);
    std::string text;
    unsigned long number = 0;
    if (ReadCommandText(global_, section, "DESCRIPTION", text))
        CRegistry::SetValue(key.c_str(), "Description", text.c_str(), HKEY_LOCAL_MACHINE);
    if (ReadCommandText(global_, section, "SOURCE", text))
        CRegistry::SetValue(key.c_str(), "Src", text.c_str(), HKEY_LOCAL_MACHINE);
    if (ReadCommandText(global_, section, "DESTINATION", text))
        CRegistry::SetValue(key.c_str(), "Dest", text.c_str(), HKEY_LOCAL_MACHINE);
    if (ReadCommandNumber(global_, section, "COPY_SUBDIR", number))
        CRegistry::SetValue(key.c_str(), "CopySubDir", number, HKEY_LOCAL_MACHINE);
    // Delete defaults to 1 and is always written, so every copy record holds at least this value.
    if (!ReadCommandNumber(global_, section, "DELETE", number)) number = 1;
    CRegistry::SetValue(key.c_str(), "Delete", number, HKEY_LOCAL_MACHINE);
}

// Section names come from the data profile but their fields from the command profile; false means
// only that SHORTCUT_INFO could not be read, not that every shortcut was staged.
bool CItem::StageShortcuts() {
    bool found = false;
    std::vector<std::string> names = SectionLines(global_.DataSet(), "SHORTCUT_INFO", found);
    if (!found) return false;
    for (const std::string& name : names) StageShortcut(name);
    return true;
}

bool CItem::StageShortcut(const std::string& name) {
    // Refused sections return before any write, so they leave no key and are not remembered.
    if (name.empty()) return false;
    if (name.size() > kShortcutNameLimit) {
        LogWrite("Shortcut section name too long (%u characters): %.60s...", static_cast<unsigned>(name.size()),
                 name.c_str());
        return false;
    }
    std::string shortcutName;
    if (!ReadCommandText(global_, name, "NAME", shortcutName)) return false;
    const std::string key = global_.InstallingRoot() + "\\Shortcut\\" + name;
    auto text = [&](const char* value, const std::string& content) {
        CRegistry::SetValue(key.c_str(), value, content.c_str(), HKEY_LOCAL_MACHINE);
    };
    auto number = [&](const char* value, unsigned long content) {
        CRegistry::SetValue(key.c_str(), value, content, HKEY_LOCAL_MACHINE);
    };
    std::string target, startIn, value;
    ReadCommandText(global_, name, "TARGET", target);
    // Without START_IN the folder part of the target is used: C:\Tools\app.exe gives C:\Tools.
    if (!ReadCommandText(global_, name, "START_IN", startIn)) startIn = setup::items::DefaultStartIn(target);
    text("Name", shortcutName);
    text("Target", target);
    text("Start_in", startIn);
    ReadCommandText(global_, name, "ARGUMENT", value);
    text("Argument", value);
    ReadCommandText(global_, name, "ICON_FILE", value);
    text("Icon_File", value);
    ReadCommandText(global_, name, "FOLDER_NAME", value);
    text("Folder_Name", value);
    unsigned long n = 0;
    // Icon_Index and Permission default to 0; Group is 1 only when GROUP reads DESKTOP in any
    // case.
    number("Icon_Index", ReadCommandNumber(global_, name, "ICON_INDEX", n) ? n : 0);
    number("Permission", ReadCommandNumber(global_, name, "PERMISSION", n) ? n : 0);
    ReadCommandText(global_, name, "GROUP", value);
    number("Group", setup::text::EqualsNoCase(value, "DESKTOP") ? 1 : 0);
    ReadCommandText(global_, name, "DESCRIPTION", value);
    text("Icon_Description", value);
    number("Delete", ReadCommandNumber(global_, name, "DELETE", n) ? n : 1);
    // Remembered only after every value is written, for ForgetEarlierStaging to delete this key
    // later.
    shortcutNames_.push_back(name);
    return true;
}

// Rebuilds the list from scratch with one record per driver item in item order; checkedOnly keeps
// only check states All, Chk and GrayChk, judged by checkState rather than selected.
void CItem::FillPrinterList(CMyPrinter& printers, bool checkedOnly) const {
    printers.ClearPrinterData();
    for (int i = 0; i < GetCount(); ++i) {
        const ITEM_DATA& item = GetItem(i);
        if (!item.IsDriverItem()) continue;
        if (checkedOnly && !setup::items::IsCheckedState(item.checkState)) continue;
        PRINTER_DATA record;
        CMyPrinter::InitPrinterData(&record);
        record.driverName = item.driverName;
        record.printerName = item.printerName;
        record.shareName = item.shareName;
        record.infPath = item.destinationInf;
        record.isDefault = item.defaultPrinter ? 1 : 0;
        record.isShared = item.sharePrinter ? 1 : 0;
        // Port and its chosen flag are global, so every record carries the same values.
        record.portName = global_.Port();
        record.setPort = global_.PortChosen() ? 1 : 0;
        record.itemIndex = i;
        // A refused record is logged and the loop goes on with the next item.
        if (!printers.AddPrinterData(&record))
            LogWrite("Printer list is full: %s not recorded", item.driverName.c_str());
    }
}

void CItem::FillPrinterList(bool checkedOnly) const {
    if (printers_) FillPrinterList(*printers_, checkedOnly);
}

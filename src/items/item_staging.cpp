// The staging records under the Installing key: installer-type resolution, parameters, one
// record per item, the port option, the failure list and forgetting an installed item.
#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "items/inf_class.h"
#include "items/item.h"
#include "items/item_text.h"
#include "printers/my_printer.h"
#include "profile/registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

constexpr unsigned long kLinesBytes = 16384;

void WriteText(const std::string& key, const char* name, const std::string& text) {
    CRegistry::SetValue(key.c_str(), name, text.c_str(), HKEY_LOCAL_MACHINE);
}
// Skipping empty text leaves no value at all; StageItem deletes the record first, so no stale
// value remains in its place.
void WriteTextIfAny(const std::string& key, const char* name, const std::string& text) {
    if (!text.empty()) WriteText(key, name, text);
}
void WriteNumber(const std::string& key, const char* name, unsigned long number) {
    CRegistry::SetValue(key.c_str(), name, number, HKEY_LOCAL_MACHINE);
}

}  // namespace

// Takes the first installer type whose class matches the INF file's class; checkOnly only marks
// the item resolved, otherwise commands and parameters are rebuilt from the type's templates.
// Failures log and return false before any command changes.
bool CItem::ResolveInstallerType(ITEM_DATA& item, bool checkOnly) {
    if (item.infFile.empty()) {
        LogWrite("Invalid Inf File Name [%s]", item.displayName.c_str());
        return false;
    }
    std::string infClass;
    setup::items::InfClassResult result = setup::items::ReadInfClass(item.infFile.c_str(), infClass);
    if (result != setup::items::InfClassResult::kFound) {
        LogWrite("Get Class Name from %s Inf file fail [%s]", item.infFile.c_str(), item.displayName.c_str());
        LogWrite("Inf file %s: %s", item.infFile.c_str(), setup::items::DescribeInfClassResult(result));
        return false;
    }
    setup::text::UpperInPlace(infClass);
    item.destinationInf = DestinationInf(item.infFile);

    const INSTALLER_TYPE* type = nullptr;
    for (const INSTALLER_TYPE& candidate : installerTypes_)
        if (setup::text::EqualsNoCase(candidate.infClass, infClass)) {
            type = &candidate;
            break;
        }
    if (!type) {
        LogWrite("there is no matched inf installer section [%s]", item.infFile.c_str());
        return false;
    }
    if (checkOnly) {
        item.installerTypeResolved = 1;
        return true;
    }

    // The installer runs from the copy made in the destination.
    std::string installer = DestinationInf(type->installer);
    // Placeholders are substituted first, then ExpandForItem runs on the result; driver items get
    // /I with their printer index, or /O with the quoted driver name when the index is -1.
    auto parameters = [&](const std::string& templ) {
        std::string text = ExpandForItem(item, setup::items::SubstituteInfTemplate(templ, item.infFile, item.destinationInf));
        if (item.IsDriverItem()) text = setup::items::AppendPrinterOption(text, item.printerIndex, item.driverName);
        return text;
    };
    item.installCommand = installer;
    item.uninstallCommand = installer;
    item.installParams = parameters(type->installParams);
    item.uninstallParams = parameters(type->uninstallParams);
    // Reinstall fields are set only when the type has a reinstall template; otherwise they keep
    // their earlier values.
    if (!type->reinstallParams.empty()) {
        item.reinstallCommand = installer;
        item.reinstallParams = parameters(type->reinstallParams);
    }
    item.installerTypeResolved = 1;
    return true;
}

// Reads the item's section with its language settings and hands the lines to the free
// GatherParameters, which overwrites all six parameter fields; false leaves the item untouched.
bool CItem::GatherParameters(ITEM_DATA& item) const {
    std::vector<char> list(kLinesBytes, '\0');
    if (!global_.DataSet().GetAllKey(item.sectionName.c_str(), list.data(), kLinesBytes, item.languageId,
                                     item.languageAbbr.c_str(), item.languageDir.c_str()))
        return false;
    std::vector<std::string> lines;
    for (const char* entry = list.data(); *entry; entry += std::strlen(entry) + 1)
        lines.push_back(setup::items::RestoreEscapedBreaks(entry));
    setup::items::GatherParameters(lines, item);
    return true;
}

bool CItem::StageItem(ITEM_DATA& item, int index) {
    if (item.sectionName.empty()) return false;
    const std::string key = StagingKey(item);
    // A record describes this staging only: values of an earlier run (a killed one's
    // "InstallNow" = 2 above all) must not outlive it.
    CRegistry::DeleteKey(key.c_str(), false, HKEY_LOCAL_MACHINE);
    WriteText(key, "Item_Name", item.sectionName);

    // Resolved items rebuild commands from their installer type with the result ignored, so a
    // failure leaves the earlier commands; other items reread commands and gather parameter lines.
    if (item.installerTypeResolved) {
        ResolveInstallerType(item, false);
    } else {
        ReadCommands(item, true);
        GatherParameters(item);
    }
    WriteTextIfAny(key, "InstCmd", item.installCommand);
    WriteTextIfAny(key, "UninstCmd", item.uninstallCommand);
    WriteTextIfAny(key, "ReinstCmd", item.reinstallCommand);

    bool installWritten = false, uninstallWritten = false;
    // With AUTO_PRINTER_CMD the printer list's command line goes in front of the item's
    // parameters, joined by a space and cut; the flags keep the plain values below from replacing
    // it, and this path never uses the *_PARAM2 texts.
    if (global_.AutoPrinterCommand() && !item.printerName.empty() && printers_) {
        std::string line;
        if (printers_->GetInstallParam(index, item.languageAbbr.c_str(), &line)) {
            WriteText(key, "InstParam", setup::items::CutToLimit(line + " " + item.installParams));
            installWritten = true;
        }
        if (printers_->GetUninstallParam(index, &line)) {
            WriteText(key, "UninstParam", setup::items::CutToLimit(line + " " + item.uninstallParams));
            uninstallWritten = true;
        }
    }
    // The second set is used only when change-parameters mode is on and the item gave that key, so
    // mode on without INST_PARAM2 still stages INST_PARAM.
    auto chosen = [&](const std::string& params, const std::string& params2, unsigned char given2) {
        return changeParameters_ && given2 ? params2 : params;
    };
    if (!installWritten)
        WriteTextIfAny(key, "InstParam", chosen(item.installParams, item.installParams2, item.installParams2Given));
    if (!uninstallWritten)
        WriteTextIfAny(key, "UninstParam",
                       chosen(item.uninstallParams, item.uninstallParams2, item.uninstallParams2Given));
    WriteTextIfAny(key, "ReinstParam", chosen(item.reinstallParams, item.reinstallParams2, item.reinstallParams2Given));

    WriteTextIfAny(key, "Uninstall_Value_Name", item.uninstallValueName);
    WriteTextIfAny(key, "Reinstall_Value_Name", item.reinstallValueName);
    WriteNumber(key, "LangCode", item.languageId);
    WriteTextIfAny(key, "LangAbbr", item.languageAbbr);
    WriteTextIfAny(key, "WaitFile", item.waitFile);
    WriteTextIfAny(key, "WaitRegKey", item.waitRegKey);
    WriteTextIfAny(key, "WaitRegValue", item.waitRegValue);
    WriteTextIfAny(key, "WaitRegStrData", item.waitRegText);
    // The missing-key marker is never written, so a record without WaitRegIntData means no number
    // to wait for.
    if (item.waitRegNumber != setup::items::kNoWaitNumber) WriteNumber(key, "WaitRegIntData", item.waitRegNumber);
    WriteNumber(key, "Success_Return", item.successReturn);

    // Unselected items get a record too, but without InstallNow, since the key was deleted above.
    if (item.selected) {
        LogWrite("%s item is checked!!", item.displayName.c_str());
        WriteNumber(key, "InstallNow", 1);
    }

    if (item.IsDriverItem()) {
        WriteText(key, "Driver_Name", item.driverName);
        WriteNumber(key, "Printer", 1);
        WriteTextIfAny(key, "Printer_Name", item.printerName);
        // Default_Printer lives at the installing root, not in the item record, so the last
        // default-printer item staged wins.
        if (item.defaultPrinter) WriteText(global_.InstallingRoot(), "Default_Printer", item.printerName);
        ReadInfPaths(item, true);
        WriteTextIfAny(key, "Inf_Path", item.infFile);
        WriteTextIfAny(key, "Win_9x_Inf", item.inf9x);
        WriteTextIfAny(key, "Win_NT_Inf", item.infNt);
        WriteTextIfAny(key, "Win_2K_Inf", item.inf2k);
        WriteTextIfAny(key, "Share_Name", item.shareName);
        WriteNumber(key, "Share", item.sharePrinter ? 1 : 0);
    }
    return true;
}

// Earlier records are forgotten before any new write; every item with a section name gets a
// record, then come copy sections of selected items, default copy sections, shortcuts and the list
// of checked driver items. Step results are ignored and true is always returned.
bool CItem::PrepareInstall() {
    ForgetEarlierStaging();
    for (int i = 0; i < GetCount(); ++i) StageItem(GetItem(i), i);
    StageItemCopySections();
    StageDefaultCopySections();
    StageShortcuts();
    FillPrinterList(true);
    return true;
}

// Marks every installed item selected so its record carries InstallNow = 1, and counts the records
// written; earlier staging is not forgotten and no copies or shortcuts are staged.
int CItem::PrepareUninstallAll() {
    int staged = 0;
    for (int i = 0; i < GetCount(); ++i) {
        ITEM_DATA& item = GetItem(i);
        if (!item.installed) continue;
        item.selected = 1;
        if (StageItem(item, i)) ++staged;
    }
    return staged;
}

bool CItem::SetPortParam(int index) {
    // A result of 0xFFFFFFFF returns false; setup types 0, 2 and 6 return true without any change.
    unsigned long setupType = ReadSetupType(0xFFFFFFFF);
    if (setupType == 0xFFFFFFFF) return false;
    if (setupType == 0 || setupType == 2 || setupType == 6) return true;
    if (!IsValidIndex(index)) return false;
    ITEM_DATA& item = GetItem(index);
    if (!item.IsDriverItem()) return true;
    std::string port;
    if (!printers_ || !printers_->GetPrinterPort(index, &port)) return false;

    // Taken from the parameters before the port is replaced, for the AUTO_PRINTER_CMD form below.
    const std::string withoutPort = setup::items::RemoveOption(item.installParams, "/P");
    // For /S /P"LPT1" /Q and port COM1, RemoveOption keeps /S plus " /Q" from the blank before the
    // next slash, giving /S  /Q, and /P"COM1" is then appended.
    std::string updated = setup::items::ReplacePortOption(item.installParams, port);
    LogWrite("Modify install param of printer[%s] from [%s] to [%s]", item.displayName.c_str(),
             item.installParams.c_str(), updated.c_str());
    item.installParams = updated;
    std::string staged = updated;
    // With the printer command line in front (AUTO_PRINTER_CMD) the record keeps it: that line
    // carries the port already, so only the item's own part changes.
    std::string line;
    if (global_.AutoPrinterCommand() && !item.printerName.empty() &&
        printers_->GetInstallParam(index, item.languageAbbr.c_str(), &line))
        staged = setup::items::CutToLimit(line + " " + withoutPort);
    WriteText(StagingKey(item), "InstParam", staged);
    return true;
}

// Appends the section name as a value named by the current count, then raises Count: with Count 2
// the name goes to value "2" and Count becomes 3; a missing Count starts at 0.
bool CItem::RecordFailure(int index) {
    if (!IsValidIndex(index)) return false;
    const std::string key = FailureListKey();
    unsigned long count = 0;
    if (CRegistry::GetValue(key.c_str(), "Count", &count, HKEY_LOCAL_MACHINE, 0) != 0) count = 0;
    WriteText(key, std::to_string(count).c_str(), GetItem(index).sectionName);
    WriteNumber(key, "Count", count + 1);
    return true;
}

unsigned long CItem::GetFailureCount() const {
    unsigned long count = 0;
    if (CRegistry::GetValue(FailureListKey().c_str(), "Count", &count, HKEY_LOCAL_MACHINE, 0) != 0) return 0;
    return count;
}

void CItem::ClearFailureList() {
    CRegistry::DeleteKey(FailureListKey().c_str(), false, HKEY_LOCAL_MACHINE);
}

// Maps the section name stored under value number back to the item's display name,
// case-insensitively; a missing value or an unknown section gives an empty string.
std::string CItem::GetFailedItemName(unsigned long number) const {
    std::vector<char> name(4097, '\0');
    if (CRegistry::GetValue(FailureListKey().c_str(), std::to_string(number).c_str(), name.data(), HKEY_LOCAL_MACHINE,
                            static_cast<unsigned long>(name.size())) != 0)
        return {};
    for (const auto& item : items_)
        if (setup::text::EqualsNoCase(item->sectionName, name.data())) return item->displayName;
    return {};
}

bool CItem::ForgetInstalled(int index) {
    if (!IsValidIndex(index)) return false;
    // True only when deleting the item's installed key returned 0.
    return CRegistry::DeleteKey(InstalledItemKey(GetItem(index)).c_str(), false, HKEY_LOCAL_MACHINE) == 0;
}

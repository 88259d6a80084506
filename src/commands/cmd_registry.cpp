// Registry sections: CT_ADDREG writes values, CT_DELREG deletes them and optionally the key.
#include "commands/cmd_operator.h"

#include "commands/command_line.h"
#include "commands/command_number.h"
#include "commands/registry_section.h"
#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/created_keys.h"
#include "profile/registry.h"

#include <windows.h>

namespace {

// Where a registry section writes: HKEY_LOCAL_MACHINE unless ROOTKEY names the current user, and
// the KEYNAME text as read.
struct RegistrySection {
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string keyName;
};

// Both keys come from the command set. A missing or unrecognised ROOTKEY keeps HKEY_LOCAL_MACHINE.
// Returns false when KEYNAME is missing or empty, though out.root may already have changed.
bool ReadRegistrySection(const CProfileSet& set, const std::string& section, RegistrySection& out) {
    std::string rootText;
    if (set.GetString(section.c_str(), "ROOTKEY", rootText) && setup::commands::IsCurrentUserRootText(rootText)) {
        out.root = HKEY_CURRENT_USER;
    }
    return set.GetString(section.c_str(), "KEYNAME", out.keyName) && !out.keyName.empty();
}

// Only VALUE lines (in any case) carry values. ROOTKEY, KEYNAME, the filter keys and any other key
// in the same section are skipped by both handlers.
bool IsValueLine(const std::string& line) {
    return setup::text::EqualsNoCase(setup::commands::LineKey(line), "VALUE");
}

}  // namespace

bool CCmdOperator::AddRegistry(const CMD_INFO& record) {
    const std::string& section = record.Param(1);
    if (section.empty()) {
        LogWrite("Get Add registry section error!");
        return false;
    }
    // A section filtered out for this OS or language counts as done, not failed.
    if (!IsSectionSupported(section)) return true;
    RegistrySection target;
    if (!ReadRegistrySection(context_.global.CommandSet(), section, target)) {
        LogWrite("Get Add registry Key Name error!");
        return false;
    }
    std::vector<std::string> lines;
    // The lines come from the command set only, the same set KEYNAME was read from, even when the
    // configure set has a section of that name.
    if (!ReadSectionLines(section.c_str(), false, lines)) {
        LogWrite("Get value fail!");
        return false;
    }
    bool keysListed = false;
    for (const std::string& line : lines) {
        if (!IsValueLine(line)) continue;
        setup::commands::REG_VALUE_LINE value = setup::commands::ParseRegValueLine(setup::commands::LineValue(line));
        if (value.name.empty()) continue;  // the default value is never written
        // RecordKeysToCreate runs once, and only when a named value is about to be written, so a
        // section with no named values records nothing.
        if (!keysListed) {
            // Before the first value creates the key: which of its keys were there before.
            setup::RecordKeysToCreate(target.root, target.keyName);
            keysListed = true;
        }
        // DWORD-typed data goes through ReadCommandNumber; data of any other type is written as
        // its text, unchanged.
        if (setup::commands::IsDwordType(value.type)) {
            CRegistry::SetValue(target.keyName.c_str(), value.name.c_str(),
                                setup::commands::ReadCommandNumber(value.data), target.root);
        } else {
            CRegistry::SetValue(target.keyName.c_str(), value.name.c_str(), value.data.c_str(), target.root);
        }
    }
    return true;
}

bool CCmdOperator::DeleteRegistry(const CMD_INFO& record) {
    const std::string& section = record.Param(1);
    if (section.empty()) {
        LogWrite("Get Delete registry section error!");
        return false;
    }
    if (!IsSectionSupported(section)) return true;
    RegistrySection target;
    if (!ReadRegistrySection(context_.global.CommandSet(), section, target)) {
        LogWrite("Get Delete registry Key Name error!");
        return false;
    }
    std::vector<std::string> lines;
    if (!ReadSectionLines(section.c_str(), false, lines)) {
        LogWrite("Delete value fail!");
        return false;
    }
    for (const std::string& line : lines) {
        if (!IsValueLine(line)) continue;
        std::string name =
            setup::commands::DeleteNameOf(setup::commands::ParseRegValueLine(setup::commands::LineValue(line)));
        // A line whose DeleteNameOf result is empty deletes nothing.
        if (name.empty()) continue;
        CRegistry::DeleteValue(target.keyName.c_str(), name.c_str(), target.root);
    }
    // The key itself is deleted only when DELETE_KEY reads as a nonzero number. A missing
    // DELETE_KEY or 0 leaves the key in place, without the listed values.
    unsigned long deleteKey = 0;
    if (context_.global.CommandSet().GetDword(section.c_str(), "DELETE_KEY", &deleteKey) && deleteKey != 0) {
        CRegistry::DeleteKey(target.keyName.c_str(), false, target.root);
        LogWrite("Delete Key (%s) ", target.keyName.c_str());
    }
    return true;
}

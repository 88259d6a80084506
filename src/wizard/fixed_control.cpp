/*
 * Reads a fixed control's settings from the section that its description key names, keeping each
 * setting only when it is present and readable. ReadFixedControl marks the control present as soon
 * as the key is found, even when the section is empty or missing, and leaves the template's values
 * in place for anything not read.
 */
#include "wizard/fixed_control.h"

#include "environment/profile_set.h"
#include "wizard/dialog_description.h"
#include "wizard/object_keys.h"

namespace setup::wizard {
namespace {

// Strips spaces and tabs at both ends; a blank value gives an empty string.
std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

CMD_INFO ReadCommand(const CProfileSet& configure, const char* section) {
    CMD_INFO command;
    // Without CMD_TYPE the command stays empty and CMD_PARAM1 to CMD_PARAM3 are not read.
    if (!configure.GetString(section, "CMD_TYPE", command.type)) return {};
    command.type = Trimmed(command.type);
    for (int n = 1; n <= 3; ++n) {
        std::string value;
        const std::string key = "CMD_PARAM" + std::to_string(n);
        if (configure.GetString(section, key.c_str(), value)) command.SetParam(n, value);
    }
    return command;
}

// The number reader takes words as zeros; a line that is there but not `count` numbers is
// noted for the page's log and not used.
bool Numbers(const CProfileSet& configure, FIXED_CONTROL& control, const char* key, int count) {
    std::string raw;
    if (!configure.GetString(control.section.c_str(), key, raw, false)) return false;
    if (IsNumberTuple(raw, count)) return true;
    control.unreadable.push_back(std::string(key) + " = " + Trimmed(raw));
    return false;
}

}  // namespace

FIXED_CONTROL ReadFixedControl(const CProfileSet& configure, const DIALOG_DESCRIPTION& description, const char* key) {
    FIXED_CONTROL control;
    std::string section;
    if (!GetPageOrBaseString(configure, description, key, section)) return control;
    control.present = true;
    control.section = Trimmed(section);
    const char* name = control.section.c_str();
    if (control.section.empty() || !configure.SectionExists(name)) return control;
    control.hasPosition = Numbers(configure, control, "POSITION", 2) && configure.GetControl(name, "POSITION", &control.position);
    control.hasSize = Numbers(configure, control, "SIZE", 2) && configure.GetControl(name, "SIZE", &control.size);
    control.hasName = configure.GetString(name, "NAME", control.name);
    unsigned long enable = 1;
    if (configure.GetDword(name, "ENABLE", &enable)) control.enabled = enable != 0;
    control.hasBackColor =
        Numbers(configure, control, "BACK_COLOR", 3) && configure.GetControl(name, "BACK_COLOR", &control.backColor);
    control.command = ReadCommand(configure, name);
    return control;
}

CMD_INFO AlternativeCommand(const CMD_INFO& next) {
    // For example, CMD_PARAM2 = page5 gives the same CMD_TYPE with page5 as its single parameter.
    if (next.Param(2).empty()) return next;
    return MakeCommand(next.type, next.Param(2));
}

}  // namespace setup::wizard

#include "wizard/fixed_control.h"

#include "environment/profile_set.h"
#include "wizard/dialog_description.h"

namespace setup::wizard {
namespace {

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

CMD_INFO ReadCommand(const CProfileSet& configure, const char* section) {
    CMD_INFO command;
    if (!configure.GetString(section, "CMD_TYPE", command.type)) return {};
    command.type = Trimmed(command.type);
    for (int n = 1; n <= 3; ++n) {
        std::string value;
        const std::string key = "CMD_PARAM" + std::to_string(n);
        if (configure.GetString(section, key.c_str(), value)) command.SetParam(n, value);
    }
    return command;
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
    control.hasPosition = configure.GetControl(name, "POSITION", &control.position);
    control.hasSize = configure.GetControl(name, "SIZE", &control.size);
    control.hasName = configure.GetString(name, "NAME", control.name);
    unsigned long enable = 1;
    if (configure.GetDword(name, "ENABLE", &enable)) control.enabled = enable != 0;
    control.hasBackColor = configure.GetControl(name, "BACK_COLOR", &control.backColor);
    control.command = ReadCommand(configure, name);
    return control;
}

CMD_INFO AlternativeCommand(const CMD_INFO& next) {
    if (next.Param(2).empty()) return next;
    return MakeCommand(next.type, next.Param(2));
}

}  // namespace setup::wizard

/*
 * Decides whether a launching command points at a file that exists. It matches the type against a
 * fixed list and resolves Param1 through StartFiles.
 */
#include "commands/launch_target.h"

#include "common/ansi_text.h"
#include "environment/start_files.h"

namespace {

constexpr const char* kLaunchingTypes[] = {
    "CT_EXE_FILE_NOWAIT", "CT_EXE_FILE_ACTIVE", "CT_EXE_FILE_WAIT",  "CT_EXE_AND_TERMINATE", "CT_RUNDLL",
    "CT_RUNDLL_AND_TERMINATE", "CT_OPEN_FILE_NOWAIT", "CT_OPEN_FILE_WAIT", "CT_OPEN_MANUAL",
};

// Types match in full, ignoring case, so "ct_rundll" matches and "CT_RUNDLL_X" does not.
bool LaunchesFile(const std::string& type) {
    for (const char* name : kLaunchingTypes) {
        if (setup::text::EqualsNoCase(type, name)) return true;
    }
    return false;
}

}  // namespace

std::string ResolveLaunchPath(const std::string& value, const StartFiles& start, bool mustExist) {
    // An empty parameter names nothing (not the setup folder).
    if (value.empty()) return {};
    return start.ResolvePath(value, mustExist);
}

bool IsLaunchTargetPresent(const CMD_INFO& record, const StartFiles& start) {
    // An empty type, an empty Param1 or a type that launches nothing is never rejected.
    if (record.type.empty() || record.Param(1).empty() || !LaunchesFile(record.type)) return true;
    return !ResolveLaunchPath(record.Param(1), start, true).empty();
}

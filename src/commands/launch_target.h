#pragma once
// The check by which a page object whose command launches a missing file is rejected.
#include "commands/cmd_info.h"

#include <string>

class StartFiles;

// False only when the type launches a file (CT_EXE_*, CT_RUNDLL*, CT_OPEN_FILE_*,
// CT_OPEN_MANUAL), P1 is set and P1, resolved against the setup folder, names no readable file.
bool IsLaunchTargetPresent(const CMD_INFO& record, const StartFiles& start);

// P1-style path of a launch: resolved against the setup folder; with mustExist, empty when
// the file cannot be opened for reading.
std::string ResolveLaunchPath(const std::string& value, const StartFiles& start, bool mustExist);

#include "commands/uninstaller_command.h"

#include "common/path_text.h"

#include <cstdio>

namespace setup::commands {

std::string UninstallerCommandLine(const std::string& installFolder, unsigned long processId) {
    char id[16];
    std::snprintf(id, sizeof(id), "%lx", processId);
    return "/P\"" + installFolder + "\" /I0x" + id;
}

std::vector<std::string> UninstallerCopyTargets(const std::string& uninstallerPath, const std::string& tempDir,
                                                const std::string& windowsDir) {
    return {path::Join(tempDir, path::FileNameOf(uninstallerPath)), path::Join(windowsDir, "DiDareZA.exe")};
}

}  // namespace setup::commands

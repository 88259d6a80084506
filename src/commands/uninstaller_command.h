#pragma once
// The hand-off to the maker's uninstaller (CT_DELETE_ALL). Platform-free.
#include <string>
#include <vector>

namespace setup::commands {

// "/P\"<install folder>\" /I0x<process id in lower-case hex>".
std::string UninstallerCommandLine(const std::string& installFolder, unsigned long processId);

// Where the uninstaller is copied before it runs, in the order tried: the temporary folder
// with the uninstaller's own file name, then the Windows folder as "DiDareZA.exe".
std::vector<std::string> UninstallerCopyTargets(const std::string& uninstallerPath, const std::string& tempDir,
                                                const std::string& windowsDir);

}  // namespace setup::commands

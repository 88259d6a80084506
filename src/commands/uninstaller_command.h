#pragma once
// The hand-off to the maker's uninstaller (CT_DELETE_ALL). Platform-free.
#include <string>
#include <vector>

namespace setup::commands {

// "/P\"<install folder>\" /I0x<process id in lower-case hex>".
std::string UninstallerCommandLine(const std::string& installFolder, unsigned long processId);

// Where the uninstaller is copied before it runs: a new folder of its own under `parent`, the
// copy named `fileName` in it.
struct UninstallerCopyTarget {
    std::string parent;
    std::string fileName;
    bool operator==(const UninstallerCopyTarget&) const = default;
};

// In the order tried: the temporary folder with the uninstaller's own file name, then the
// Windows folder with "DiDareZA.exe".
std::vector<UninstallerCopyTarget> UninstallerCopyTargets(const std::string& uninstallerPath,
                                                          const std::string& tempDir, const std::string& windowsDir);

// The hand-off folder's name: a fixed prefix, by which a later run knows the folders it made,
// and 16 lower-case hex digits of 8 random bytes, so nobody can make the folder beforehand.
inline constexpr std::size_t kHandOffRandomBytes = 8;
std::string HandOffFolderName(const unsigned char (&random)[kHandOffRandomBytes]);
// Exactly the form HandOffFolderName makes (the prefix in any letter case).
bool IsHandOffFolderName(const std::string& name);

}  // namespace setup::commands

/*
 * Builds the texts that hand the uninstall over to the uninstaller: its command line, the places a
 * copy may go, and the random name of the folder that holds the copy. HandOffFolderName and
 * IsHandOffFolderName agree on one form, so a later run matches only names of that form.
 */
#include "commands/uninstaller_command.h"

#include "common/ansi_text.h"
#include "common/path_text.h"

#include <cstdio>

namespace setup::commands {
namespace {

constexpr const char* kHandOffPrefix = "SetupUninst-";
// The character count of kHandOffPrefix; IsHandOffFolderName cuts the name at this length to
// compare the prefix.
constexpr std::size_t kHandOffPrefixLength = 12;

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string UninstallerCommandLine(const std::string& installFolder, unsigned long processId) {
    char id[16];
    // %lx gives lower-case hex without leading zeros, e.g. process 4660 gives "1234", so the line
    // ends "/I0x1234".
    std::snprintf(id, sizeof(id), "%lx", processId);
    return "/P\"" + installFolder + "\" /I0x" + id;
}

std::vector<UninstallerCopyTarget> UninstallerCopyTargets(const std::string& uninstallerPath,
                                                          const std::string& tempDir, const std::string& windowsDir) {
    return {{tempDir, path::FileNameOf(uninstallerPath)}, {windowsDir, "DiDareZA.exe"}};
}

std::string HandOffFolderName(const unsigned char (&random)[kHandOffRandomBytes]) {
    std::string name = kHandOffPrefix;
    char hex[3];
    for (unsigned char byte : random) {
        // %02x always gives two digits, e.g. byte 10 gives "0a", so the name always has 16 digits
        // after the prefix.
        std::snprintf(hex, sizeof(hex), "%02x", byte);
        name += hex;
    }
    return name;
}

bool IsHandOffFolderName(const std::string& name) {
    // 12 prefix characters plus 16 hex digits: any other length is rejected before the text is
    // looked at.
    if (name.size() != kHandOffPrefixLength + 2 * kHandOffRandomBytes) return false;
    // Only the prefix ignores case; the digits must be lower-case, as HandOffFolderName writes
    // them.
    if (!text::EqualsNoCase(name.substr(0, kHandOffPrefixLength), kHandOffPrefix)) return false;
    for (std::size_t i = kHandOffPrefixLength; i < name.size(); ++i)
        if (!IsLowerHexDigit(name[i])) return false;
    return true;
}

}  // namespace setup::commands

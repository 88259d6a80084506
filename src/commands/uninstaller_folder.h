#pragma once
// The uninstaller's own folder: made new for each hand-off, writable by administrators and
// SYSTEM only and named at random, so nothing can be planted beside the elevated uninstaller
// and the copy cannot be swapped before it starts. The copy is no part of the installation
// (not recorded): the uninstaller still runs when Setup ends, and the folders it leaves are
// removed by a later run.
#include "commands/uninstaller_command.h"

#include <string>
#include <vector>

namespace setup::commands {

// Copies the uninstaller into a new hand-off folder under target.parent, named
// target.fileName. The copy's full path, or empty when the folder or the copy could not be
// made (logged; a folder left empty is removed again).
std::string CopyUninstallerToOwnFolder(const std::string& uninstaller, const UninstallerCopyTarget& target);

// Removes the hand-off folders that earlier runs left under the parents. A folder whose
// uninstaller still runs stays for a later run; links are never followed, and only files
// directly in the folder are deleted (nothing is scheduled for a restart).
void RemoveStaleHandOffFolders(const std::vector<std::string>& parents);

}  // namespace setup::commands

#include "fileops/destination_folder.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/folder_creation.h"
#include "fileops/folder_removal.h"
#include "fileops/replaced_files.h"

namespace setup {

// A folder that cannot be made shows later as failed copies: the log says where it began.
void PrepareDestination(const std::string& destination, const std::string& recordKey) {
    SetReplacedFileBackupFolder(destination + "\\Install\\Backup");
    if (unsigned long error = CreateFolderTree(destination, recordKey))
        LogWriteError(error, "Create Destination Directory fail : %s", destination.c_str());
}

void ChangeDestination(CGlobal& global, const std::string& path) {
    std::string current = global.Expand(global.Destination());
    std::string target = path;
    if (target.empty()) {
        target = global.Expand(global.InitialDestination());
        LogWrite("Reset Destination Directory [%s]", target.c_str());
    }
    if (text::EqualsNoCase(target, current)) return;

    // Only folders left empty go: nothing the user put there is removed.
    RemoveFolderAndEmptyParents(current.c_str());
    global.SetDestination(target);
    PrepareDestination(global.Destination(), global.InstallingHistoryRoot());
}

}  // namespace setup

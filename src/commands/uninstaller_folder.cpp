#include "commands/uninstaller_folder.h"

#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "fileops/admin_only_folder.h"

#include <windows.h>

namespace setup::commands {
namespace {

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsPlainFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// A new hand-off folder under the parent; its path, or empty with the error logged.
std::string MakeHandOffFolder(const std::string& parent) {
    unsigned char random[kHandOffRandomBytes];
    if (!SecureRandomBytes(random, sizeof(random))) {
        LogWrite("No random source for the uninstaller's folder name; it is not copied to %s", parent.c_str());
        return {};
    }
    std::string folder = path::Join(parent, HandOffFolderName(random));
    if (unsigned long error = CreateAdminOnlyFolder(folder)) {
        LogWriteError(error, "Create the uninstaller's folder %s fail", folder.c_str());
        return {};
    }
    return folder;
}

// Deletes the files directly in the folder, then the folder. The folder is held open without
// delete sharing meanwhile, so it cannot be swapped for a link to somewhere else.
bool RemoveHandOffFolder(const std::string& folder) {
    {
        UniqueFile held(CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION information = {};
        if (!held || !GetFileInformationByHandle(held.get(), &information) ||
            !IsPlainFolder(information.dwFileAttributes))
            return false;
        WIN32_FIND_DATAA found;
        UniqueFind find(FindFirstFileA(path::Join(folder, "*").c_str(), &found));
        if (find) {
            do {
                if (IsDotEntry(found.cFileName)) continue;
                // The hand-off puts one file there; anything else is not ours to take.
                if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
                // A running uninstaller cannot be deleted: the folder waits for a later run.
                if (!DeleteFileA(path::Join(folder, found.cFileName).c_str())) return false;
            } while (FindNextFileA(find.get(), &found));
        }
    }
    return RemoveDirectoryA(folder.c_str()) != FALSE;
}

}  // namespace

std::string CopyUninstallerToOwnFolder(const std::string& uninstaller, const UninstallerCopyTarget& target) {
    if (uninstaller.empty() || target.parent.empty() || target.fileName.empty()) return {};
    std::string folder = MakeHandOffFolder(target.parent);
    if (folder.empty()) return {};
    std::string copy = path::Join(folder, target.fileName);
    if (!CopyFileA(uninstaller.c_str(), copy.c_str(), TRUE)) {
        LogWriteError(GetLastError(), "Copy the uninstaller to %s fail", copy.c_str());
        RemoveDirectoryA(folder.c_str());
        return {};
    }
    // A medium's read-only flag would keep a later run from deleting the copy.
    SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    return copy;
}

void RemoveStaleHandOffFolders(const std::vector<std::string>& parents) {
    for (const std::string& parent : parents) {
        if (parent.empty()) continue;
        WIN32_FIND_DATAA found;
        UniqueFind find(FindFirstFileA(path::Join(parent, "SetupUninst-*").c_str(), &found));
        if (!find) continue;
        do {
            if (!IsPlainFolder(found.dwFileAttributes) || !IsHandOffFolderName(found.cFileName)) continue;
            std::string folder = path::Join(parent, found.cFileName);
            if (RemoveHandOffFolder(folder)) LogWrite("Removed the uninstaller folder of an earlier run: %s", folder.c_str());
        } while (FindNextFileA(find.get(), &found));
    }
}

}  // namespace setup::commands

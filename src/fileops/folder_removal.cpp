#include "fileops/folder_removal.h"

#include "common/path_text.h"

#include <windows.h>

#include <string>

namespace setup {
namespace {

// Empty when the path has no folder part: the climb ends there.
std::string ParentOf(const std::string& path) {
    return path::LastSeparator(path) == std::string::npos ? std::string() : path::FolderOf(path);
}

bool IsUncServerOrShare(const std::string& folder) {
    return path::IsUncPath(folder) && path::WithTrailingBackslash(folder) == path::RootOf(folder);
}

// A bare drive ("C:"), nothing, or a UNC server or share is where the climb stops.
bool IsRemovableFolder(const std::string& folder) {
    return !folder.empty() && folder.back() != ':' && !IsUncServerOrShare(folder);
}

// Removes `folder` and then each parent while it is empty; RemoveDirectory itself refuses a
// folder that still holds anything, so nothing the user keeps there is touched.
void RemoveEmptyChain(std::string folder) {
    while (IsRemovableFolder(folder) && RemoveDirectoryA(folder.c_str())) folder = ParentOf(folder);
}

}  // namespace

bool DeleteFileAndEmptyFolders(const char* path, bool keepFolders) {
    if (path == nullptr || *path == '\0' || !DeleteFileA(path)) return false;
    if (!keepFolders) RemoveEmptyChain(ParentOf(path));
    return true;
}

bool RemoveFolderAndEmptyParents(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    RemoveEmptyChain(path::WithoutTrailingBackslash(path));
    return true;
}

}  // namespace setup

#pragma once
// Removing a file or folder together with the folders it leaves empty above it.

namespace setup {

bool DeleteFileAndEmptyFolders(const char* path, bool keepFolders);
bool RemoveFolderAndEmptyParents(const char* path);

}  // namespace setup

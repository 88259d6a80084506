#pragma once
// Creates a folder and any missing parents. Win32 error code (0 also when it existed).
// Each folder this makes is recorded in the HKLM key `recordKey` (empty: nothing recorded),
// journaled ahead when that key is the running record.
#include <string>

namespace setup {

unsigned long CreateFolderTree(const std::string& path, const std::string& recordKey = {});

}  // namespace setup

#include "fileops/system_protected_folders.h"

namespace setup {

const std::vector<std::string>& SystemProtectedFolders() { static std::vector<std::string> none; return none; }
void SetMediumFolder(const std::string&) {}
std::string MediumFolder() { return {}; }
bool MayRemoveTree(const char*, const char*) { return false; }
bool MayActOnRecordedPath(const char*, const char*) { return false; }

}  // namespace setup

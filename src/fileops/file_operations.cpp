#include "fileops/file_operations.h"

namespace setup {

bool CopyOneFile(const char*, const char*, bool) { return false; }
bool CopyDirectory(const char*, const char*, bool, bool) { return false; }
bool CreateDirectoryPath(const char*, bool) { return false; }
bool DeleteOneFile(const char*) { return false; }
bool DeleteDirectory(const char*, bool) { return false; }
bool DeleteAtRestart(const char*) { return false; }
bool ReplaceInUseFile(const char*, const char*) { return true; }
bool MakeTempFileName(const char*, std::string&) { return false; }
bool RestartNeeded() { return false; }
void ClearRestartNeeded() {}
void InstallRecordingFolderCreator() {}
void SetFileOpsFunctionTable(CAPIFunction*) {}

}  // namespace setup

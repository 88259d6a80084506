#pragma once
// The running system's folders that no removal takes (Windows, system folders, Program Files,
// the profiles folder and profile roots, the shell's root folders) and the medium.
#include <string>
#include <vector>

namespace setup {

// Read once per process (thread-safe); a folder the system does not report is left out.
const std::vector<std::string>& SystemProtectedFolders();
// The Windows folder and the system folders (System32, SysWOW64, ...): nothing inside them is
// removed with its contents.
const std::vector<std::string>& SystemFolders();

// The installation medium's folder. Default: the running program's folder. The application
// sets the setup folder it found.
void SetMediumFolder(const std::string& folder);
std::string MediumFolder();

// CheckTreeRemoval against the system's folders (also what lies inside the Windows and system
// folders) and the medium; a refusal is logged as
// "<context>: <path> is not removed (<reason>)". True: may be removed.
bool MayRemoveTree(const char* path, const char* context);
// The same without the rule for what lies inside the Windows and system folders: for a removal
// that takes the folder only when it is empty.
bool MayRemoveEmptyFolder(const char* path, const char* context);
// CheckRecordedPath with the same log line on refusal.
bool MayActOnRecordedPath(const char* path, const char* context);

}  // namespace setup

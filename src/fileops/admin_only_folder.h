#pragma once
// New folders that only administrators and SYSTEM can write, for programs that run elevated
// from them: no other user can plant a library beside such a program or swap it before it
// starts. The security functions and the random source are bound at run time.
#include "common/unique_handle.h"

#include <string>

namespace setup {

// The DACL of such a folder: full control for SYSTEM and the Administrators group, handed down
// to its files and subfolders, nothing inherited from the parent.
inline constexpr const char* kAdminOnlyFolderSddl = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// The descriptor built from kAdminOnlyFolderSddl (self-relative), or empty with the reason in
// `error` (ERROR_PROC_NOT_FOUND on a system without the conversion).
UniqueLocalMem AdminOnlyFolderDescriptor(unsigned long& error);

// Fills the buffer from the system's cryptographic generator; false when there is none.
bool SecureRandomBytes(void* buffer, unsigned long size);

// Creates the folder with that descriptor. An existing folder or file of that name is never
// taken over: ERROR_ALREADY_EXISTS. 0 on success, otherwise a Win32 error code.
unsigned long CreateAdminOnlyFolder(const std::string& path);

}  // namespace setup

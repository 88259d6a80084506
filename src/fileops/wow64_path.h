#pragma once
// Paths as the 64-bit system must see a 32-bit program's system folder.
#include <string>

namespace setup {

// Upper-cased copy with every "\SYSTEM32\" replaced by "\SYSWOW64\"
// ("C:\Windows\System32\Drivers" -> "C:\WINDOWS\SYSWOW64\DRIVERS").
std::string ToWow64SourcePath(const std::string& path);

// A folder this process names, as the system reads it from its setup source path: only a
// 32-bit process on 64-bit Windows is redirected from "System32" to "SysWOW64" (its files
// lie there), so only then is the path rewritten; a 64-bit process's or 32-bit Windows' path
// is the real one and stays as it is.
std::string SourcePathAsSystemSees(const std::string& path, bool processIs64Bit, bool windowsIs64Bit);

}  // namespace setup

#pragma once
// System libraries come from the system folder only. The programs run elevated from wherever
// their medium lies (a copy in Downloads, a share, a USB stick); a library of a system name
// planted beside them or in the current folder must never be loaded in their stead.
#include <windows.h>

namespace setup {

// The first call of a program, before anything loads a library: every later load by name
// searches the system folder only (SetDefaultDllDirectories). A system without it (Vista and 7
// lacking KB2533623, XP) at least leaves the current folder out.
void RestrictLibrarySearchToSystemFolder();

// The system's loader knows the LOAD_LIBRARY_SEARCH_ flags (kernel32 exports AddDllDirectory).
bool SystemKnowsLibrarySearchFlags();

// Loads the system library `name` (a plain file name) from the system folder, or from the
// side-by-side store where the program's manifest redirects it (common controls 6); the
// library's own imports are found there too. nullptr with the system error otherwise.
HMODULE LoadSystemLibrary(const char* name);

}  // namespace setup

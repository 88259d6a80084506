#pragma once
// The steps of SetSourcePath on an open setup key, with the value writer as a seam: tests
// make a single write fail, which the real registry cannot be made to do for one value.
#include <windows.h>

#include <string>

namespace setup {

// Points the system's "SourcePath" at `path` (keeping the original once), and puts the
// original back.
unsigned long SetSourcePath(const char* path);
unsigned long RestoreSourcePath();

using RegistryValueWriter = LONG(WINAPI*)(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                          DWORD size);

// Saves the current "SourcePath" as "SourcePath_ORG" (unless saved already), then writes
// `target`. When the backup cannot be written, "SourcePath" stays untouched and the error is
// the result: the user's original must never be lost.
unsigned long SetSourcePathInKey(HKEY key, const std::string& target, RegistryValueWriter write = RegSetValueExA);

}  // namespace setup

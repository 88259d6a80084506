#pragma once
// Creates a folder and any missing parents. Win32 error code (0 also when it existed).
//
// The destination folders CGlobal creates must be recorded for uninstall, which is the copy
// engine's work (a folder above this one). So the creation goes through a creator the
// application installs at start-up (setup::InstallRecordingFolderCreator of fileops) before
// CGlobal initialises; it records every folder it made in `recordKey`. Without one (tests of
// this folder alone) the folders are created plainly and nothing is recorded.
#include <string>

// Creates the folders of `path`; records each new one in the HKLM key `recordKey` (empty: none).
using FolderTreeCreator = unsigned long (*)(const std::string& path, const std::string& recordKey);
void SetFolderTreeCreator(FolderTreeCreator creator);

unsigned long CreateFolderTree(const std::string& path, const std::string& recordKey = {});
// The plain creation, nothing recorded.
unsigned long CreateFolderTreeUnrecorded(const std::string& path);

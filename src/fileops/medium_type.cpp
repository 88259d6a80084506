#include "fileops/medium_type.h"

#include "common/path_text.h"
#include "common/program_path.h"

#include <windows.h>

#include <string>

namespace setup {
namespace {

// The root the drive type is asked for: up to and including the first separator; a UNC path
// is rooted at its share (cutting it at its first backslash would ask about the current drive).
std::string DriveRoot(const std::string& path) {
    if (path::IsFullPath(path)) return path::RootOf(path);
    std::size_t end = path::NextSeparator(path);
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

int MediumFromDriveType(UINT driveType) {
    switch (driveType) {
    case DRIVE_REMOVABLE: return 1;
    case DRIVE_FIXED: return 2;
    case DRIVE_CDROM: return 3;
    case DRIVE_RAMDISK: return 4;
    case DRIVE_REMOTE: return 5;
    default: return 0;
    }
}

}  // namespace

int GetMediumType(const char* path) {
    std::string root = DriveRoot(path != nullptr && *path != '\0' ? std::string(path) : RunningProgramPath());
    if (root.empty()) return 0;
    return MediumFromDriveType(GetDriveTypeA(root.c_str()));
}

}  // namespace setup

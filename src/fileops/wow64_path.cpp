/*
 * Rewrites System32 paths to SysWOW64 for a 32-bit process on 64-bit Windows; otherwise the path
 * is returned as it was.
 */
#include "fileops/wow64_path.h"

#include "common/ansi_text.h"

namespace setup {

std::string ToWow64SourcePath(const std::string& path) {
    static const std::string kSystem = "\\SYSTEM32\\";
    static const std::string kWow = "\\SYSWOW64\\";
    std::string upper = path;
    text::UpperInPlace(upper);
    // Both markers are ten bytes, so stepping by kWow.size() resumes just after the replacement; a
    // path ending in "System32" has no trailing backslash and is only upper-cased.
    for (std::size_t pos = 0; (pos = text::Find(upper, kSystem, pos)) != std::string::npos; pos += kWow.size())
        upper.replace(pos, kSystem.size(), kWow);
    return upper;
}

std::string SourcePathAsSystemSees(const std::string& path, bool processIs64Bit, bool windowsIs64Bit) {
    return windowsIs64Bit && !processIs64Bit ? ToWow64SourcePath(path) : path;
}

}  // namespace setup

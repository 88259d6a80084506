/*
 * Resolves path values from profiles against the setup folder and fills the string-file name
 * format with a language abbreviation.
 */
#include "environment/path_rules.h"

#include "common/path_text.h"
#include "environment/macro_expansion.h"

namespace setup {

namespace {

// A value that already names its place: never put behind the setup folder.
bool IsKeptAsWritten(const std::string& value) {
    bool bareDrive = value.size() == 2 && value[1] == ':';
    return bareDrive || path::IsFullPath(value) || value.find(":\\") != std::string::npos;
}

}  // namespace

std::string ResolveProfilePathText(const std::string& value, const std::string& setupFolder) {
    std::string resolved;
    // With setupFolder "D:\Setup\Disk1", ".\x" and "x" both give "D:\Setup\Disk1\x". A ".." value
    // takes FolderOf's result for the setup folder plus the rest of the value.
    if (IsKeptAsWritten(value))
        resolved = value;
    else if (value.compare(0, 2, "..") == 0)
        resolved = path::FolderOf(setupFolder) + value.substr(2);
    else if (value.compare(0, 1, ".") == 0)
        resolved = setupFolder + value.substr(1);
    else
        resolved = setupFolder + "\\" + value;
    // The replacement runs after prefixing, so kept-as-written values get $SRC_DIR$ filled too;
    // the result is bounded to the value buffer.
    ReplaceAllBounded(resolved, "$SRC_DIR$", setupFolder, kValueBufferBytes - 1);
    return resolved;
}

// Only the first "%s" is replaced. A format without one gives the same file for every language.
std::string ApplyStringFileFormat(const std::string& format, const std::string& abbr) {
    std::size_t pos = format.find("%s");
    if (pos == std::string::npos) return format;
    return format.substr(0, pos) + abbr + format.substr(pos + 2);
}

}  // namespace setup

/*
 * Creates every folder level of a path in turn, stopping at the first level that fails, and
 * finally checks that the full path is a directory. CreateFolderTree hands the work to the creator
 * installed through SetFolderTreeCreator when there is one, otherwise to the plain creation.
 */
#include "environment/folder_creation.h"

#include "common/path_text.h"

#include <windows.h>

#include <atomic>

namespace {

// Atomic, so the creator can be installed while another thread reads it.
std::atomic<FolderTreeCreator> g_creator{nullptr};

// End of the part of a path that is never created: "C:", "\\server\share" or the leading "\".
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return 2;
    if (setup::path::IsUncPath(path)) return setup::path::WithoutTrailingBackslash(setup::path::RootOf(path)).size();
    return 0;
}

}  // namespace

void SetFolderTreeCreator(FolderTreeCreator creator) { g_creator = creator; }

unsigned long CreateFolderTree(const std::string& path, const std::string& recordKey) {
    // Read once into a local, so the test and the call use the same creator.
    FolderTreeCreator creator = g_creator;
    return creator ? creator(path, recordKey) : CreateFolderTreeUnrecorded(path);
}

unsigned long CreateFolderTreeUnrecorded(const std::string& path) {
    if (path.empty()) return ERROR_INVALID_PARAMETER;
    // A path with no drive or server root starts at 0, and a leading backslash there is then
    // skipped as a separator. For "C:\A\B" the loop creates "C:\A" and then "C:\A\B".
    for (std::size_t pos = RootLength(path); pos < path.size();) {
        // pos is on a character boundary: a separator here is a real one.
        std::size_t start = (path[pos] == '\\' || path[pos] == '/') ? pos + 1 : pos;
        std::size_t end = setup::path::NextSeparator(path, start);
        if (end == std::string::npos) end = path.size();
        // An empty part, from doubled separators or a trailing one, creates nothing.
        if (end > start) {
            std::string part = path.substr(0, end);
            if (!CreateDirectoryA(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
                return GetLastError();
        }
        pos = end;
    }
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    // A file in the way of the last level makes CreateDirectoryA report that it already exists, so
    // it is caught here.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

#pragma once
// Which folders a recursive removal must never take, whatever a record or a delete section
// says: a record is data anyone with registry rights can write. The decision is plain text
// work (no platform header); the folders themselves come from the running system
// (SystemProtectedFolders) or from a test.
#include <string>
#include <string_view>
#include <vector>

namespace setup {

enum class RemovalRefusal {
    kNone,          // may be removed
    kEmpty,
    kNotFullPath,   // relative, drive-relative or rooted without a drive
    kDotPieces,     // a "." or ".." piece
    kDriveRoot,     // "C:\" or "\\server\share"
    kProtected,     // a protected folder itself or one of its ancestors
    kInsideMedium,  // the installation medium or anything on it
    kInsideSystem,  // a folder inside the Windows or a system folder
};

// What the refusal is called in log lines.
const char* RefusalText(RemovalRefusal refusal);

// Whether a recorded path may be acted on at all (files, folders, shortcuts): a full path
// without "." or ".." pieces.
RemovalRefusal CheckRecordedPath(std::string_view path);

// Whether `path` may be removed with everything below it. `protectedFolders` are never removed
// nor any folder that holds one of them; `medium` (may be empty) is protected with everything on
// it. Compared case-insensitively, trailing separators ignored.
RemovalRefusal CheckTreeRemoval(std::string_view path, const std::vector<std::string>& protectedFolders,
                                std::string_view medium);
// As above; besides, nothing inside `systemFolders` (the Windows and system folders) is removed
// with its contents: what lies there is the system's even when a record names it.
RemovalRefusal CheckTreeRemoval(std::string_view path, const std::vector<std::string>& protectedFolders,
                                std::string_view medium, const std::vector<std::string>& systemFolders);

}  // namespace setup

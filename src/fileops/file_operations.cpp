#include "fileops/file_operations.h"

#include "common/ansi_text.h"
#include "common/fault_point.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/folder_creation.h"
#include "fileops/protected_paths.h"
#include "fileops/record_journal.h"
#include "fileops/replaced_files.h"
#include "fileops/system_protected_folders.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

#include <vector>

namespace setup {
namespace {

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsDirectory(const WIN32_FIND_DATAA& found) { return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
// A junction or symbolic link: never entered, so nothing outside the tree is copied or removed.
bool IsLink(const WIN32_FIND_DATAA& found) { return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// Calls visit(found) for every entry of the folder but "." and "..", hidden and system ones too.
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
    WIN32_FIND_DATAA found;
    UniqueFind find(FindFirstFileA(path::Join(folder, "*.*").c_str(), &found));
    if (!find) return;
    do {
        if (!IsDotEntry(found.cFileName)) visit(found);
    } while (FindNextFileA(find.get(), &found));
}

bool RecordIn(const char* text, int kind, const char* recordKey) { return AddRecordEntry(text, kind, recordKey); }

// Where creation starts: after "C:\" or "\\server\share\"; for anything else after the first
// piece, which is never created (a relative path's first folder is the caller's business).
std::size_t FirstCreatable(const std::string& path) {
    std::string root = path::RootOf(path);
    if (!root.empty()) return root.size();
    std::size_t start = 0;
    while (start < path.size() && (path[start] == '\\' || path[start] == '/')) ++start;
    std::size_t first = path::NextSeparator(path, start);
    return first == std::string::npos ? path.size() : first + 1;
}

}  // namespace

std::vector<std::string> MissingFolders(const std::string& path) {
    std::vector<std::string> missing;
    if (path.empty()) return missing;
    std::string full = path::WithTrailingBackslash(path);
    std::size_t pieceStart = FirstCreatable(full);
    for (std::size_t sep = path::NextSeparator(full, pieceStart); sep != std::string::npos;
         sep = path::NextSeparator(full, sep + 1)) {
        const bool doubledSeparator = sep == pieceStart;
        pieceStart = sep + 1;
        if (doubledSeparator) continue;
        std::string prefix = full.substr(0, sep);
        if (!missing.empty() || GetFileAttributesA(prefix.c_str()) == INVALID_FILE_ATTRIBUTES)
            missing.push_back(std::move(prefix));
    }
    return missing;
}

namespace {

bool IsRunningRecord(const char* recordKey) {
    return IsEmpty(recordKey) || text::EqualsNoCase(recordKey, RunningRecordKey());
}

bool CreatePath(const char* path, bool record, const char* recordKey) {
    if (IsEmpty(path)) return false;
    // Walked from the start: the byte before a separator may be the trail byte 0x5C of 能.
    std::string full = path::WithTrailingBackslash(path);
    std::vector<std::string> missing = MissingFolders(full);
    if (record && IsRunningRecord(recordKey)) {
        // Only folders that are not there yet: a folder that was is never listed as made here.
        for (const std::string& folder : missing) JournalRecordEntry(folder.c_str(), kRecordFolder);
        SyncRecordJournal();
    }
    for (const std::string& folder : missing) {
        FaultPoint("folder", folder.c_str());
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            if (record) RecordIn(folder.c_str(), kRecordFolder, recordKey);
        } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return false;
        }
    }
    // A file of the same name "already exists" too, but is no folder to copy into.
    DWORD attributes = GetFileAttributesA(full.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Trimmed(const char* path) {
    std::string_view text(path);
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"')) text.remove_suffix(1);
    return std::string(text);
}

// Removes `folder` and then each parent while it is empty; stops at a drive root, at a folder
// shorter than four characters and at a protected folder even when that is empty.
void RemoveEmptyParents(std::string folder) {
    const auto& protectedFolders = SystemProtectedFolders();
    std::string medium = MediumFolder();
    // Without trailing separators, or "C:\A\\B" would climb to "C:\A\", which names the
    // folder "C:\A" and, once removed, stop the climb there.
    folder = path::WithoutTrailingBackslash(folder);
    while (folder.size() >= 4 && CheckTreeRemoval(folder, protectedFolders, medium) == RemovalRefusal::kNone &&
           RemoveDirectoryA(folder.c_str())) {
        std::string parent = path::WithoutTrailingBackslash(path::FolderOf(folder));
        if (parent == folder) break;
        folder = parent;
    }
}

void DeleteTreeContents(const std::string& folder) {
    ForEachEntry(folder, [&](const WIN32_FIND_DATAA& found) {
        std::string child = path::Join(folder, found.cFileName);
        if (!IsDirectory(found)) {
            DeleteOneFile(child.c_str());
        } else if (IsLink(found)) {
            RemoveDirectoryA(child.c_str());  // the link itself, not what it points to
        } else if (!RemoveDirectoryA(child.c_str())) {
            DeleteTreeContents(child);
            RemoveDirectoryA(child.c_str());
        }
    });
}

}  // namespace

namespace {

// The copy itself, without recording.
bool CopyInPlace(const char* source, const char* destination, bool record) {
    if (!CopyFileA(source, destination, FALSE)) {
        DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            SetFileAttributesA(destination, FILE_ATTRIBUTE_NORMAL);
        } else if (error == ERROR_PATH_NOT_FOUND) {
            if (!CreateDirectoryPath(path::FolderOf(destination).c_str(), record)) return false;
        }
        // A source that cannot be read is no file in use: nothing to replace at restart.
        if (!CopyFileA(source, destination, FALSE) &&
            (GetFileAttributesA(source) == INVALID_FILE_ATTRIBUTES || !ReplaceInUseFile(source, destination)))
            return false;
    }
    SetFileAttributesA(destination, FILE_ATTRIBUTE_NORMAL);
    return true;
}

// A listed source without read-only, hidden or system flags is copied with one call: the copy
// carries its attributes, and these need no reset.
bool CopyListedInPlace(const char* source, const char* destination, bool record, unsigned long sourceAttributes) {
    if (sourceAttributes != INVALID_FILE_ATTRIBUTES &&
        !(sourceAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) &&
        CopyFileA(source, destination, FALSE))
        return true;
    return CopyInPlace(source, destination, record);
}

// The record's entry for a recorded copy, journaled before the file is touched; a file replaced
// earlier needs none.
void JournalCopyAhead(const char* destination, CopyTarget target, const std::string& backup) {
    if (target == CopyTarget::kNew || target == CopyTarget::kOurs)
        JournalRecordEntryNow(destination, kRecordFile);
    else if (target == CopyTarget::kReplaces)
        JournalRecordEntryNow(ReplacedFileEntry(destination, backup).c_str(), kRecordReplacedFile);
}

// A recorded copy first asks what its destination is to the installation: a file that was there
// before is kept aside and listed as replaced, never as a file to delete.
bool CopyRecorded(const char* source, const char* destination, unsigned long sourceAttributes) {
    CopyTarget target = ClassifyCopyTarget(destination);
    std::string backup;
    if (target == CopyTarget::kReplaces) backup = ReserveReplacedFileBackup(destination);
    JournalCopyAhead(destination, target, backup);
    FaultPoint("file", destination);
    if (target == CopyTarget::kReplaces) backup = KeepReplacedFile(destination, backup);
    if (!CopyListedInPlace(source, destination, true, sourceAttributes)) {
        if (!backup.empty()) DeleteOneFile(backup.c_str());
        return false;
    }
    RecordCopiedFile(destination, target, backup);
    return true;
}

}  // namespace

bool CopyOneFile(const char* source, const char* destination, bool record) {
    return CopyListedFile(source, destination, record, INVALID_FILE_ATTRIBUTES);
}

bool CopyListedFile(const char* source, const char* destination, bool record, unsigned long sourceAttributes) {
    if (IsEmpty(source) || IsEmpty(destination)) return false;
    if (text::EqualsNoCase(source, destination)) return true;
    if (record) return CopyRecorded(source, destination, sourceAttributes);
    FaultPoint("file", destination);
    return CopyListedInPlace(source, destination, false, sourceAttributes);
}

namespace {

// Journals what copying the tree will create (the folders missing now, the files not there
// yet), so the copy costs one journal flush, not one per file. `missing`: the destination
// folder is known to be missing, and so is everything in it.
void JournalTreeAhead(const std::string& from, const std::string& to, bool withSubdirectories, bool missing) {
    if (!missing) {
        std::vector<std::string> folders = MissingFolders(to);
        for (const std::string& folder : folders) JournalRecordEntry(folder.c_str(), kRecordFolder);
        missing = !folders.empty();
    } else {
        JournalRecordEntry(to.c_str(), kRecordFolder);
    }
    ForEachEntry(from, [&](const WIN32_FIND_DATAA& found) {
        std::string childDestination = path::Join(to, found.cFileName);
        if (!IsDirectory(found)) {
            if (missing || GetFileAttributesA(childDestination.c_str()) == INVALID_FILE_ATTRIBUTES)
                JournalRecordEntry(childDestination.c_str(), kRecordFile);
        } else if (withSubdirectories && !IsLink(found)) {
            JournalTreeAhead(path::Join(from, found.cFileName), childDestination, true, missing);
        }
    });
}

bool CopyTree(const std::string& from, const std::string& to, bool withSubdirectories, bool record) {
    if (!CreateDirectoryPath(to.c_str(), record)) return false;
    ForEachEntry(from, [&](const WIN32_FIND_DATAA& found) {
        std::string childSource = path::Join(from, found.cFileName);
        std::string childDestination = path::Join(to, found.cFileName);
        if (!IsDirectory(found))
            CopyOneFile(childSource.c_str(), childDestination.c_str(), record);
        else if (withSubdirectories && !IsLink(found))
            CopyTree(childSource, childDestination, true, record);
    });
    return true;
}

}  // namespace

bool CopyDirectory(const char* source, const char* destination, bool withSubdirectories, bool record) {
    if (IsEmpty(source) || IsEmpty(destination)) return false;
    std::string from = path::WithoutTrailingBackslash(source);
    std::string to = path::WithoutTrailingBackslash(destination);
    if (record) {
        JournalTreeAhead(from, to, withSubdirectories, false);
        SyncRecordJournal();
    }
    return CopyTree(from, to, withSubdirectories, record);
}

bool CreateDirectoryPath(const char* path, bool record) { return CreatePath(path, record, nullptr); }

unsigned long CreateFolderTree(const std::string& path, const std::string& recordKey) {
    bool record = !recordKey.empty();
    if (CreatePath(path.c_str(), record, record ? recordKey.c_str() : nullptr)) return ERROR_SUCCESS;
    DWORD error = GetLastError();
    return Failed(error) ? error : ERROR_PATH_NOT_FOUND;
}

bool DeleteOneFile(const char* path) {
    if (path == nullptr) return false;
    std::string file = Trimmed(path);
    if (file.empty()) return false;
    // The common case costs one call; the attributes are looked at only when that fails.
    if (DeleteFileA(file.c_str())) return true;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    DWORD attributes = GetFileAttributesA(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & ~FILE_ATTRIBUTE_NORMAL) != 0 &&
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(file.c_str()))
        return true;
    return DeleteAtRestart(file.c_str());
}

bool DeleteDirectory(const char* path, bool recursive) {
    if (IsEmpty(path)) return false;
    std::string folder = path::WithoutTrailingBackslash(path);
    // A bare "C:" would name the current folder of drive C, not its root.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    if (recursive) {
        if (!MayRemoveTree(folder.c_str(), "Delete directory")) return false;
        DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            DeleteTreeContents(folder);
    }
    if (RemoveDirectoryA(folder.c_str()) && recursive) RemoveEmptyParents(path::FolderOf(folder));
    return true;
}

void RemoveEmptyFolderChain(const char* folder) {
    if (!IsEmpty(folder)) RemoveEmptyParents(path::WithoutTrailingBackslash(folder));
}

}  // namespace setup

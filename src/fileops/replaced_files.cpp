/*
 * Decides how a copy destination is recorded and keeps backups of files a copy overwrites.
 * ClassifyCopyTarget places the destination in one of four cases: new, already ours, replaced
 * earlier, or someone else's that this copy replaces. For the last case, ReserveReplacedFileBackup
 * picks a free name in the backup folder, and KeepReplacedFile copies the existing file to it.
 * RecordCopiedFile then stores "path|backup" as a replaced-file entry. At uninstall,
 * RestoreReplacedFile copies the backup back and deletes it. The backup folder and reserved names
 * are shared across the process under g_backupLock; without SetReplacedFileBackupFolder, no backup
 * name is handed out.
 */
#include "fileops/replaced_files.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "fileops/file_operations.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

#include <mutex>
#include <unordered_set>

namespace setup {
namespace {

std::mutex g_backupLock;
std::string g_backupFolder;
// Names are never released during the run. Two same-named files from different folders therefore
// get distinct backups, even before either copy exists.
std::unordered_set<std::string> g_reserved;  // backup names handed out, folded case

// Any failure to read attributes counts as not existing.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Taken(const std::string& candidate) {
    return g_reserved.count(text::FoldCase(candidate)) != 0 || Exists(candidate);
}

// "<folder>\name", or "<folder>\name.1", ".2", ... when an earlier backup, or one this run
// handed out for a file of the same name elsewhere, has that name.
std::string FreeBackupName(const std::string& folder, const std::string& name) {
    std::string candidate = path::Join(folder, name);
    // When "a.dll" is taken, the loop tries "a.dll.1", then "a.dll.2", and so on. It stops at
    // 99999 and gives an empty name if that is also taken.
    for (unsigned number = 1; Taken(candidate) && number < 100000; ++number)
        candidate = path::Join(folder, name + "." + std::to_string(number));
    return Taken(candidate) ? std::string() : candidate;
}

}  // namespace

CopyTarget ClassifyCopyTarget(const char* destination) {
    // A null, empty or absent destination counts as new. A file entry is checked before a
    // replaced-file entry.
    if (destination == nullptr || *destination == '\0' || !Exists(destination)) return CopyTarget::kNew;
    if (IsListedInRecords(destination, kRecordFile)) return CopyTarget::kOurs;
    if (IsListedInRecords(destination, kRecordReplacedFile)) return CopyTarget::kReplacedEarlier;
    return CopyTarget::kReplaces;
}

void SetReplacedFileBackupFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(g_backupLock);
    g_backupFolder = path::WithoutTrailingBackslash(folder);
}

std::string ReplacedFileBackupFolder() {
    std::lock_guard<std::mutex> guard(g_backupLock);
    return g_backupFolder;
}

// Empty when no folder is set, the destination is null or no free name remains. The name is
// reserved under the same lock, so two threads never get the same one.
std::string ReserveReplacedFileBackup(const char* destination) {
    std::lock_guard<std::mutex> guard(g_backupLock);
    if (g_backupFolder.empty() || destination == nullptr) return {};
    std::string backup = FreeBackupName(g_backupFolder, path::FileNameOf(destination));
    if (!backup.empty()) g_reserved.insert(text::FoldCase(backup));
    return backup;
}

std::string KeepReplacedFile(const char* destination, const std::string& backup) {
    if (backup.empty()) {
        LogWrite("No backup folder: \"%s\" is replaced without a backup and stays at uninstall", destination);
        return {};
    }
    // Must run before the copy overwrites the destination. CopyFileA with TRUE never overwrites an
    // existing backup.
    if (!CreateDirectoryPath(path::FolderOf(backup).c_str(), true) || !CopyFileA(destination, backup.c_str(), TRUE)) {
        LogWrite("No backup of \"%s\" (error %lu): it is replaced and stays at uninstall", destination, GetLastError());
        return {};
    }
    LogWrite("\"%s\" existed before: kept as \"%s\"", destination, backup.c_str());
    return backup;
}

bool RecordCopiedFile(const char* destination, CopyTarget target, const std::string& backup) {
    switch (target) {
        case CopyTarget::kNew:
        // A file this product already owns is recorded as a plain file entry again.
        case CopyTarget::kOurs: return AddRecordEntry(destination, kRecordFile);
        case CopyTarget::kReplaces:
            // An empty backup gives "path|", which RestoreReplacedFile leaves in place.
            return AddRecordEntry(ReplacedFileEntry(destination, backup).c_str(), kRecordReplacedFile);
        // Adds nothing, so the backup made by the earlier replacement stays the one put back.
        case CopyTarget::kReplacedEarlier: return true;
    }
    return true;
}

std::string ReplacedFileEntry(const std::string& path, const std::string& backup) { return path + "|" + backup; }

// Without a bar, the whole entry is the path and the backup is empty.
void SplitReplacedFileEntry(const std::string& entry, std::string& path, std::string& backup) {
    std::size_t bar = entry.find('|');
    path = entry.substr(0, bar);
    backup = bar == std::string::npos ? std::string() : entry.substr(bar + 1);
}

void RestoreReplacedFile(const std::string& entry) {
    std::string file, backup;
    SplitReplacedFileEntry(entry, file, backup);
    if (file.empty()) return;
    // A backup that is not a full path, contains "." or ".." pieces or no longer exists is not
    // copied.
    if (backup.empty() || !path::IsFullPath(backup) || path::HasDotPieces(backup) || !Exists(backup)) {
        LogWrite("Replaced file \"%s\" left as it is: no backup to put back", file.c_str());
        return;
    }
    // Read before the copy so the restored file gets the backup's attributes.
    DWORD attributes = GetFileAttributesA(backup.c_str());
    if (!CopyOneFile(backup.c_str(), file.c_str(), false)) {
        LogWrite("Replaced file \"%s\" could not be put back; its backup \"%s\" is kept", file.c_str(),
                 backup.c_str());
        return;
    }
    SetFileAttributesA(file.c_str(), attributes);  // read-only again when it was
    LogWrite("Replaced file \"%s\" put back", file.c_str());
    // The backup is deleted only after it was copied back.
    DeleteOneFile(backup.c_str());
}

}  // namespace setup

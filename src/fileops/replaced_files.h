#pragma once
// Files a recorded copy finds at its destination. A file this installation made (now or in an
// earlier run) is its own to overwrite and to delete at uninstall; a file that was there before
// is the user's or the system's: it is kept aside first and put back at uninstall, never
// deleted. The decision is made before the copy, in one place, so the record can say what a
// copy is about to do before it does it.
#include <string>

namespace setup {

enum class CopyTarget {
    kNew,              // nothing there: the copy creates the file
    kOurs,             // a file the records list as created by this installation
    kReplacedEarlier,  // a file an earlier copy of this installation already replaced (kept once)
    kReplaces,         // a file that was there before: the copy replaces it
};

// What the destination of a recorded copy is to this installation (records of uninstall_record.h).
CopyTarget ClassifyCopyTarget(const char* destination);

// The folder backups of replaced files go to, owned by the installation (the application sets
// the Install folder's "Backup"). Empty (the default): no backup is kept, and a replaced file
// stays as the copy left it at uninstall.
void SetReplacedFileBackupFolder(const std::string& folder);
std::string ReplacedFileBackupFolder();

// The name the backup of `destination` will have: free now, and never handed out twice in a
// run. Empty when no backup folder is set or no name is free. Asked before the backup is made,
// so the record can name the backup before it exists.
std::string ReserveReplacedFileBackup(const char* destination);

// Keeps a copy of `destination` under the reserved name before it is replaced; the backup's
// path, or empty when none could be kept (logged). The backup folder is created recorded, so
// it goes when empty.
std::string KeepReplacedFile(const char* destination, const std::string& backup);

// After a recorded copy put its file in place: a file entry for a new or own file, a
// replaced-file entry (with the backup, may be empty) for a replaced one, nothing for a file
// replaced earlier. False when the entry could not be written.
bool RecordCopiedFile(const char* destination, CopyTarget target, const std::string& backup);

// The replaced-file entry's text and its parts ("<path>|<backup>").
std::string ReplacedFileEntry(const std::string& path, const std::string& backup);
void SplitReplacedFileEntry(const std::string& entry, std::string& path, std::string& backup);

// At uninstall: puts the backup back over the file and deletes the backup. Without a backup the
// file is left as it is. Logged either way.
void RestoreReplacedFile(const std::string& entry);

}  // namespace setup

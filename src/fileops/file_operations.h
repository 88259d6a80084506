#pragma once
// File operations used throughout the system: copying a file or a directory, creating a
// directory path, deleting a file or a tree, and replacing or deleting files in use at the next
// restart. Results are plain bools; nothing here writes a log line except a refused removal.
// With `record` set, every file and directory created is appended to the running uninstall
// record (uninstall_record.h; a RecordBatch on the calling thread keeps its key open).
#include <string>
#include <vector>

class CAPIFunction;

namespace setup {

// Copies, overwriting; a read-only destination is made writable, a missing destination folder
// is created, a destination in use is replaced at the next restart (ReplaceInUseFile). The
// copy loses the read-only flag. Same path (any letter case): nothing copied, true.
bool CopyOneFile(const char* source, const char* destination, bool record);
// CopyOneFile for a file whose attributes the caller read when it listed it (a directory
// listing gives them for free): a source without read-only, hidden or system flags spares the
// attribute reset. INVALID_FILE_ATTRIBUTES: exactly CopyOneFile.
bool CopyListedFile(const char* source, const char* destination, bool record, unsigned long sourceAttributes);
// Creates the destination, then copies each file (failures ignored) and, with subdirectories
// set, each subdirectory.
bool CopyDirectory(const char* source, const char* destination, bool withSubdirectories, bool record);
// Creates every missing folder of the path (never the drive part); recorded as folders, and
// journaled before the first of them is made (record_journal.h).
bool CreateDirectoryPath(const char* path, bool record);
// The folders of the path that do not exist now, outermost first ("C:\A", "C:\A\B"); never
// the drive part.
std::vector<std::string> MissingFolders(const std::string& path);
// A missing file counts as deleted; a file that cannot be deleted now goes at the next restart.
bool DeleteOneFile(const char* path);
// Removes the directory (recursive: with its contents, then each parent that became empty, never
// a drive root). A recursive removal of a protected folder (protected_paths.h) is refused,
// logged and reported as false. True also when the directory itself stays.
bool DeleteDirectory(const char* path, bool recursive);
// Removes the folder and then each parent while it is empty, stopping at a drive root and at a
// protected folder (a shortcut's program group goes, the Start menu's Programs folder stays).
void RemoveEmptyFolderChain(const char* folder);
// Moves the file to a reserved temporary name and schedules that for deletion at restart; a file
// held without delete sharing cannot be moved and is scheduled for deletion where it is.
bool DeleteAtRestart(const char* path);
// Puts `source` in place of an in-use `destination`: moved aside now (the old file goes at the
// next restart), or on Windows 9x through wininit.ini, or on NT by a delayed move at the next
// restart. False when none of these worked (e.g. the source cannot be read, or the destination
// is a folder), so a copy that did not happen is never reported as done. RestartNeeded() tells
// whether anything now waits for the restart.
bool ReplaceInUseFile(const char* source, const char* destination);
// A new empty file in the temporary folder, prefixed with the first three characters of the
// name source's file name.
bool MakeTempFileName(const char* nameSource, std::string& out);

// Whether anything was scheduled for the next restart in this process (for exit code 3010).
bool RestartNeeded();
void ClearRestartNeeded();

// The system function table MoveFileEx is called through: the application's table for the run.
// Null (the default): a table of this module's own, bound on first use.
void SetFileOpsFunctionTable(CAPIFunction* table);

}  // namespace setup

#pragma once
// The uninstall record: what an installation created, in a registry key under
// HKEY_LOCAL_MACHINE, as six lists of numbered REG_SZ entries with a REG_DWORD counter each
// ("NumOfFiles"/"File%d", ...). During a run entries go to the running record (the Installing
// key's InstHistory); the commit merges them into the installed record.
//
// Counters are only bookkeeping for appending: merging and removal walk the entries that exist
// (an enumeration of the key's values), so a counter of 4294967295 costs nothing, and entries a
// killed run wrote past its counter are not lost. A record lists each entry once: appending or
// merging an entry the record already holds (same text, any letter case) adds nothing.
//
// Beside the six lists every reader knows, three lists that older readers ignore:
//  - "NumOfNewKeys"/"NewKey%d": registry keys (root name, "\", path) this installation made;
//    nothing removes them by themselves, but the climb that deletes emptied parent keys stops
//    at any key not listed there (created_keys.h).
//  - "NumOfReplacedFiles"/"ReplacedFile%d": "<path>|<backup>" for a file that existed before a
//    recorded copy replaced it; removal puts the backup back (none kept: the file stays).
//    File entries are therefore only files the installation created.
//  - "NumOfTcpIpPorts"/"TcpIpPort%d": spooler ports the installation made for network printers;
//    removal deletes each one that no printer queue uses any more.
#include <string>

namespace setup {

enum RecordKind : int {
    kRecordFile = 0,
    kRecordFolder = 1,
    kRecordKey = 2,
    kRecordValue = 3,
    kRecordShortcut = 4,
    kRecordDestinationFolder = 5,
    kRecordNewKey = 6,
    kRecordReplacedFile = 7,
    kRecordTcpIpPort = 8,
};

// The running record's key path (HKLM), set by the application from CGlobal's Installing
// history root once the registry roots are known. Empty until then: entries for it fail.
void SetRunningRecordKey(const std::string& keyPath);
std::string RunningRecordKey();
// The installed record's key path (HKLM), set like the running one; consulted to tell a file or
// folder of an earlier run of this installation from one that was there before it.
void SetInstalledRecordKey(const std::string& keyPath);
std::string InstalledRecordKey();

// Appends one entry. recordKey null or empty: the running record. False for a kind outside
// 0-8, an empty text, or a key that cannot be created or written (logged with
// "CUtl-Open or Create Key"). An existing entry is never overwritten; an entry the record
// already lists is not added again (true).
bool AddRecordEntry(const char* text, int kind, const char* recordKey = nullptr);

// Appends every entry of `source` that `destination` does not list yet (values, keys, files,
// folders, destination folders, shortcuts, new keys, replaced files; each list in its order),
// then deletes `source` with its subkeys and emptied parents. True (also when source does not
// exist).
bool MergeRecord(const char* source, const char* destination);

// Removes what the record lists: values, keys, files, destination folders, folders, shortcuts,
// spooler ports no queue uses, each list last entry first. Entries with relative paths or "." / ".." pieces, and recursive
// removals of protected folders, are logged and skipped. Replaced files get their backup back
// (after the file entries, before the folders); a file listed as replaced is never deleted. The
// key itself stays. False only for an empty path.
bool RemoveRecorded(const char* recordKey);

// Whether the running or the installed record lists `text` as `kind` (compared as stored, any
// letter case, trailing backslashes ignored). Inside a RecordBatch of the running record each
// record is read once for the batch; without one both are read now.
bool IsListedInRecords(const char* text, int kind);
// Whether this installation made `folder`: it or a folder above it is listed as a folder or
// destination folder in the running or the installed record.
bool IsFolderCreatedByInstallation(const std::string& folder);

// While a RecordBatch lives, entries this thread appends to its record (AddRecordEntry, the
// copy engine's recording) go through one open key and cached counters instead of opening the
// key per entry. Batches nest; the innermost one for the same key is used. Not shared between
// threads.
class RecordBatch {
public:
    explicit RecordBatch(const char* recordKey = nullptr);
    ~RecordBatch();
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;

    bool Add(const char* text, int kind);
    // Whether this batch's record or, for the running record, the installed record lists the
    // comparable text (record::ComparableEntry of the stored text) as `kind`.
    bool Lists(const std::string& comparable, int kind);
    const std::string& Key() const { return key_; }
    // The batch this one is nested in on the same thread, or null.
    RecordBatch* Outer() const { return outer_; }

private:
    struct State;
    std::string key_;
    State* state_;
    RecordBatch* outer_;
};

}  // namespace setup

// Merging one record into another and removing what a record lists.
#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/created_keys.h"
#include "fileops/file_operations.h"
#include "fileops/record_entries.h"
#include "fileops/replaced_files.h"
#include "fileops/spooler_ports.h"
#include "fileops/system_protected_folders.h"
#include "fileops/uninstall_record.h"
#include "profile/registry.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace setup {
namespace {

// Splits "ROOT\key\name" at the first and last backslashes. For example,
// "HKEY_CURRENT_USER\Software\X\Size" deletes value "Size" of "Software\X" under
// HKEY_CURRENT_USER. An entry without two separate backslashes, or with an unknown root, is left
// alone.
void RemoveValueEntry(const std::string& entry) {
    std::size_t first = text::Find(entry, "\\");
    std::size_t last = text::FindLast(entry, "\\");
    if (first == std::string::npos || first == last || last == first + 1) return;
    HKEY root = record::RootNamed(std::string_view(entry).substr(0, first));
    if (root == nullptr) return;
    std::string key = entry.substr(first + 1, last - first - 1);
    CRegistry::DeleteValue(key.c_str(), entry.c_str() + last + 1, root);
}

// An unknown root name falls back to HKEY_LOCAL_MACHINE, with the key taken as the text after the
// first backslash. An entry ending right after that backslash is ignored.
void RemoveKeyEntry(const std::string& entry) {
    std::size_t first = text::Find(entry, "\\");
    if (first == std::string::npos || first + 1 == entry.size()) return;
    HKEY root = record::RootNamed(std::string_view(entry).substr(0, first));
    CRegistry::DeleteKey(entry.c_str() + first + 1, true, root ? root : HKEY_LOCAL_MACHINE);
}

using UninstallOemInf = BOOL(WINAPI*)(PCSTR, DWORD, PVOID);

// Null when setupapi.dll cannot be loaded or lacks the export; UninstallIfOemInf then does
// nothing. The cast through void* converts the FARPROC to the function type.
UninstallOemInf OemInfUninstaller() {
    HMODULE setupApi = GetModuleHandleA("setupapi.dll");
    if (setupApi == nullptr) setupApi = LoadLibraryA("setupapi.dll");  // stays loaded with the process
    if (setupApi == nullptr) return nullptr;
    return reinterpret_cast<UninstallOemInf>(reinterpret_cast<void*>(GetProcAddress(setupApi, "SetupUninstallOEMInfA")));
}

// Empty when the Windows folder cannot be read or does not fit MAX_PATH. A file's folder then
// never matches, so no INF is uninstalled.
std::string WindowsInfFolder() {
    char windows[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    return (length == 0 || length >= MAX_PATH) ? std::string() : path::Join(windows, "inf");
}

// Only an INF in the Windows INF folder is the system's to uninstall: the same name in the
// destination folder may be another maker's OEM INF there.
void UninstallIfOemInf(const std::string& file, UninstallOemInf uninstall) {
    // The extension test is case-insensitive and takes everything after the last dot of the whole
    // path.
    std::size_t dot = file.rfind('.');
    if (uninstall == nullptr || dot == std::string::npos || !text::EqualsNoCase(file.substr(dot + 1), "inf")) return;
    if (!text::EqualsNoCase(path::FolderOf(file), WindowsInfFolder())) return;
    std::string name = path::FileNameOf(file);
    // Only the file name is passed, because the INF folder is already known to hold it.
    if (uninstall(name.c_str(), 1 /* force removal */, nullptr))
        LogWrite("%s file uninstalled", file.c_str());
    else
        LogWriteError(GetLastError(), "%s", name.c_str());
}

// Each list last entry first: what was created last goes first.
template <typename Remove>
void ForEachNewestFirst(const std::vector<record::Entry>& list, Remove remove) {
    // Walks backwards; the lists come from ReadEntries in ascending number order.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) remove(entry->text);
}

}  // namespace

// Refuses null or empty names and a merge of a key into itself compared without regard to case. A
// source that cannot be opened has nothing to merge and gives true.
bool MergeRecord(const char* source, const char* destination) {
    if (source == nullptr || destination == nullptr || *source == '\0' || *destination == '\0') return false;
    if (text::EqualsNoCase(source, destination)) {
        LogWrite("Merge record: %s into itself refused", source);
        return false;
    }
    std::shared_ptr<const record::Entries> read = record::ReadEntriesOf(source);
    if (!read) return true;
    const record::Entries& entries = *read;
    NoteCreatedKeys(entries.kinds[kRecordNewKey]);
    bool allMerged = true;
    {
        // The batch lives in its own block, so it is finished before the source is judged or
        // deleted.
        RecordBatch batch(destination);
        for (int kind : {kRecordValue, kRecordKey, kRecordFile, kRecordFolder, kRecordDestinationFolder, kRecordShortcut,
                         kRecordNewKey, kRecordReplacedFile, kRecordTcpIpPort})
            for (const record::Entry& entry : entries.kinds[kind])
                allMerged = batch.Add(entry.text.c_str(), kind) && allMerged;
    }
    if (!allMerged) {
        // Deleting the source now would lose what could not be appended.
        LogWrite("Merge record: %s kept, not every entry reached %s", source, destination);
        return false;
    }
    // Reached only when every entry of every kind was added.
    CRegistry::DeleteKey(source, false, HKEY_LOCAL_MACHINE);
    return true;
}

// Registry entries are removed first and files next. Trees and empty folders follow, so the
// folders have lost their files by then, and shortcuts and ports come last. A key that cannot be
// opened gives true.
bool RemoveRecorded(const char* recordKey) {
    if (recordKey == nullptr || *recordKey == '\0') return false;
    std::shared_ptr<const record::Entries> read = record::ReadEntriesOf(recordKey);
    if (!read) return true;
    const record::Entries& entries = *read;
    NoteCreatedKeys(entries.kinds[kRecordNewKey]);
    constexpr const char* kContext = "Remove recorded";
    // A file another writer listed both ways was there before: it is put back, never deleted.
    std::unordered_set<std::string> replaced;
    // Keyed by the path part only, in the form ComparableText gives a file entry.
    for (const record::Entry& entry : entries.kinds[kRecordReplacedFile])
        replaced.insert(record::ComparableEntry(entry.text, kRecordReplacedFile));

    ForEachNewestFirst(entries.kinds[kRecordValue], RemoveValueEntry);
    ForEachNewestFirst(entries.kinds[kRecordKey], RemoveKeyEntry);
    UninstallOemInf uninstall = OemInfUninstaller();
    ForEachNewestFirst(entries.kinds[kRecordFile], [&](const std::string& file) {
        if (!MayActOnRecordedPath(file.c_str(), kContext)) return;
        // A file that is also listed as replaced is skipped here; the replaced-file pass below
        // puts its earlier content back.
        if (replaced.count(record::ComparableText(file)) != 0) return;
        UninstallIfOemInf(file, uninstall);
        DeleteOneFile(file.c_str());
    });
    ForEachNewestFirst(entries.kinds[kRecordReplacedFile], [&](const std::string& entry) {
        std::string file, backup;
        SplitReplacedFileEntry(entry, file, backup);
        // Only the path part is checked here; RestoreReplacedFile checks the backup path itself.
        if (MayActOnRecordedPath(file.c_str(), kContext)) RestoreReplacedFile(entry);
    });
    ForEachNewestFirst(entries.kinds[kRecordDestinationFolder], [&](const std::string& folder) {
        if (MayRemoveTree(folder.c_str(), kContext)) DeleteDirectory(folder.c_str(), true);
    });
    ForEachNewestFirst(entries.kinds[kRecordFolder], [&](const std::string& folder) {
        if (MayRemoveEmptyFolder(folder.c_str(), kContext)) DeleteDirectory(folder.c_str(), false);
    });
    ForEachNewestFirst(entries.kinds[kRecordShortcut], [&](const std::string& shortcut) {
        // Parent folders are pruned only after the shortcut itself was deleted.
        if (!MayActOnRecordedPath(shortcut.c_str(), kContext) || !DeleteFileA(shortcut.c_str())) return;
        RemoveEmptyFolderChain(path::FolderOf(shortcut).c_str());
    });
    ForEachNewestFirst(entries.kinds[kRecordTcpIpPort], [](const std::string& port) { RemovePortIfUnused(port); });
    return true;
}

}  // namespace setup

/*
 * Builds a copy job list from a registry description under HKLM, turning each folder entry into
 * one job per file found now, then copies the jobs in order. LoadJobs reads and filters each
 * subkey, and AddDirectoryJobs and AddFileJob append to jobs_. RecordAhead journals what the
 * recorded jobs will create with one flush, and CopyAll runs all of this and counts failures.
 * Index accessors let a progress page walk the same list itself, and RecordAhead must come before
 * the first recorded CopyJob.
 */
#include "fileops/copy_file.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/file_operations.h"
#include "fileops/protected_paths.h"
#include "fileops/record_journal.h"
#include "fileops/uninstall_record.h"

#include <windows.h>

#include <unordered_map>

namespace {

// Returned by reference for an index out of range, so it must outlive every call.
const std::string kNoText;

// Longer texts than any path cannot name a file to copy.
constexpr DWORD kMaxTextBytes = 32 * 1024;

std::string ReadText(HKEY key, const char* name) {
    // One byte more than the query may write, so the text stays terminated even when the stored
    // value has no NUL of its own.
    std::string buffer(kMaxTextBytes + 1, '\0');
    DWORD type = 0, size = kMaxTextBytes;
    if (setup::Failed(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size)) ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    // Cut at the first NUL, or the zero fill would stay in the text.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

// A missing value, a failed read or any type but REG_DWORD reads as 0, so an absent flag means
// off.
DWORD ReadNumber(HKEY key, const char* name) {
    DWORD value = 0, type = 0, size = sizeof(value);
    if (setup::Failed(RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)) ||
        type != REG_DWORD)
        return 0;
    return value;
}

struct CopyEntry {
    std::string source, destination, description;
    bool withSubdirectories = false;
    bool record = false;
};

// A subkey that cannot be opened gives an empty source, which LoadJobs skips.
CopyEntry ReadEntry(HKEY parent, const char* name) {
    CopyEntry entry;
    setup::UniqueKey key;
    if (setup::Failed(RegOpenKeyExA(parent, name, 0, KEY_READ, key.put()))) return entry;
    entry.source = ReadText(key.get(), "Src");
    entry.destination = ReadText(key.get(), "Dest");
    entry.description = ReadText(key.get(), "Description");
    entry.withSubdirectories = ReadNumber(key.get(), "CopySubDir") != 0;
    entry.record = ReadNumber(key.get(), "Delete") != 0;
    return entry;
}

// A description is data anyone with registry rights can write: both ends must be full paths
// without "." or ".." pieces, so no entry copies over something outside its destination.
bool IsAcceptable(const CopyEntry& entry, const char* subkey) {
    for (const std::string* path : {&entry.source, &entry.destination}) {
        setup::RemovalRefusal refusal = setup::CheckRecordedPath(*path);
        // The first refused path is logged with the subkey's name and rejects the whole entry.
        if (refusal != setup::RemovalRefusal::kNone) {
            LogWrite("Copy entry %s skipped: \"%s\" is a %s", subkey, path->c_str(), setup::RefusalText(refusal));
            return false;
        }
    }
    return true;
}

}  // namespace

bool CCopyFile::LoadJobs(const char* key) {
    // A null or empty key loads nothing and leaves key_ and the job list unchanged.
    if (key == nullptr || *key == '\0') return false;
    setup::UniqueKey description;
    if (setup::Failed(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, description.put()))) return false;
    key_ = key;
    DWORD subkeys = 0, maxName = 0;
    // An open key whose counts cannot be read counts as a description without entries: true, no
    // jobs.
    if (setup::Failed(RegQueryInfoKeyA(description.get(), nullptr, nullptr, nullptr, &subkeys, &maxName, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, nullptr)))
        return true;
    // maxName leaves out the terminator, so extra room keeps the longest name from failing.
    std::string name(maxName + 2, '\0');
    for (DWORD index = 0; index < subkeys; ++index) {
        // RegEnumKeyExA overwrites length with the name's size, so it is reset for each index.
        DWORD length = static_cast<DWORD>(name.size());
        if (setup::Failed(
                RegEnumKeyExA(description.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr)))
            continue;
        std::string subkey(name.c_str(), length);
        CopyEntry entry = ReadEntry(description.get(), subkey.c_str());
        if (entry.source.empty() || !IsAcceptable(entry, subkey.c_str())) continue;
        // The source's kind picks the job. A folder is listed now, so files added to it later are
        // not copied.
        DWORD attributes = GetFileAttributesA(entry.source.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            AddDirectoryJobs(entry.source.c_str(), entry.destination.c_str(), entry.description.c_str(),
                             entry.withSubdirectories, entry.record);
        else
            AddFileJob(entry.source.c_str(), entry.destination.c_str(), entry.description.c_str(), entry.record);
    }
    return true;
}

bool CCopyFile::AddFileJob(const char* source, const char* destination, const char* description, bool record) {
    if (source == nullptr || destination == nullptr) return false;
    jobs_.push_back(Job{source, destination, description ? description : "", 0, record});
    return true;
}

bool CCopyFile::AddDirectoryJobs(const char* source, const char* destination, const char* description,
                                 bool withSubdirectories, bool record) {
    if (source == nullptr || destination == nullptr) return false;
    std::string from = setup::path::WithoutTrailingBackslash(source);
    std::string to = setup::path::WithoutTrailingBackslash(destination);
    WIN32_FIND_DATAA found;
    setup::UniqueFind find(FindFirstFileA(setup::path::Join(from, "*.*").c_str(), &found));
    if (!find) return true;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string childSource = setup::path::Join(from, name);
        std::string childDestination = setup::path::Join(to, name);
        // Subfolders are entered only when asked and never through a junction or link, so no files
        // from outside the tree are pulled in.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            AddFileJob(childSource.c_str(), childDestination.c_str(), description, record);
            // Both paths are set, so AddFileJob always appends and back() is this file's job.
            // These attributes let CopyListedFile copy a file without read-only, hidden or system
            // flags in one call.
            jobs_.back().sourceAttributes = found.dwFileAttributes;
        }
        else if (withSubdirectories && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            AddDirectoryJobs(childSource.c_str(), childDestination.c_str(), description, true, record);
    } while (FindNextFileA(find.get(), &found));
    return true;
}

void CCopyFile::RecordAhead() const {
    // Per destination folder: whether it is missing now. A file in a missing folder is missing
    // too, so a fresh installation asks once per folder, not once per file.
    std::unordered_map<std::string, bool> folderMissing;
    for (const Job& job : jobs_) {
        if (!job.record) continue;
        std::string folder = setup::path::FolderOf(job.destination);
        // Keyed case-folded. Only the first job of a folder does the MissingFolders walk.
        auto [known, inserted] = folderMissing.try_emplace(setup::text::FoldCase(folder), false);
        if (inserted) {
            std::vector<std::string> missing = setup::MissingFolders(folder);
            for (const std::string& created : missing) setup::JournalRecordEntry(created.c_str(), setup::kRecordFolder);
            // Take C:\App\a.dll and C:\App\b.dll with C:\App missing: the first job journals the
            // folder and marks it missing, so both files are journaled without a disk lookup.
            known->second = !missing.empty();
        }
        // In a folder that exists, only a file not there now is journaled here. An existing one is
        // classified by the recorded copy itself.
        if (known->second || GetFileAttributesA(job.destination.c_str()) == INVALID_FILE_ATTRIBUTES)
            setup::JournalRecordEntry(job.destination.c_str(), setup::kRecordFile);
    }
    // One flush for every entry, not one per file.
    setup::SyncRecordJournal();
}

bool CCopyFile::CopyJob(std::size_t index) {
    if (index >= jobs_.size()) return false;
    const Job& job = jobs_[index];
    return setup::CopyListedFile(job.source.c_str(), job.destination.c_str(), job.record, job.sourceAttributes);
}

bool CCopyFile::DeleteJob(std::size_t index) {
    if (index >= jobs_.size()) return false;
    // Deletes the job's destination, never its source; a file already gone counts as deleted.
    return setup::DeleteOneFile(jobs_[index].destination.c_str());
}

bool CCopyFile::CopyAll(const char* key) {
    // LoadJobs appends, so jobs added before this call are copied too.
    if (!LoadJobs(key)) {
        LogWrite("Copy file Initial fail!!");
        return false;
    }
    RecordAhead();
    // Kept alive across the whole loop, so every job's recording shares it.
    setup::RecordBatch batch;
    std::size_t failed = 0;
    for (std::size_t index = 0; index < jobs_.size(); ++index) {
        // A failed job is logged and counted, and the loop goes on with the rest.
        if (CopyJob(index)) continue;
        ++failed;
        LogWrite("Copy fail: %s -> %s", jobs_[index].source.c_str(), jobs_[index].destination.c_str());
    }
    if (failed != 0)
        LogWrite("Copy files: %lu of %lu not copied", static_cast<unsigned long>(failed),
                 static_cast<unsigned long>(jobs_.size()));
    // True only when every job copied; an empty list counts as success.
    return failed == 0;
}

void CCopyFile::RemoveRunHistory() { setup::RemoveRecorded(setup::RunningRecordKey().c_str()); }

const std::string& CCopyFile::GetDestination(std::size_t index) const {
    return index < jobs_.size() ? jobs_[index].destination : kNoText;
}

const std::string& CCopyFile::GetDescription(std::size_t index) const {
    return index < jobs_.size() ? jobs_[index].description : kNoText;
}

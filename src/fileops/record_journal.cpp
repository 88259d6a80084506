/*
 * Keeps an append-only file listing the entries the running record is about to get, so that a
 * later run can add what the registry lost. JournalRecordEntry removes duplicates by kind and
 * comparable text and appends formatted lines to a pending buffer. SyncRecordJournal opens the
 * file on first use, writing a header into a new empty file, then writes the buffer in one call
 * and flushes it. ReplayRecordJournal reads and parses the file and marks the entries of the
 * running record key as journaled. It then adds the entries the record lacks through a
 * RecordBatch. All state sits in one static guarded by its mutex. SetRecordJournalFile comes
 * first, and after DiscardRecordJournal nothing more is journaled.
 */
#include "fileops/record_journal.h"

#include "common/ansi_text.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "fileops/journal_text.h"
#include "fileops/record_entries.h"
#include "fileops/uninstall_record.h"

#include <shlobj.h>
#include <windows.h>

#include <mutex>
#include <unordered_set>
#include <vector>

namespace setup {
namespace {

struct JournalState {
    std::mutex lock;
    std::string path;
    UniqueFile file;
    std::unordered_set<std::string> journaled;  // IdentityOf each entry the file holds or will hold
    std::string pending;                        // lines noted, not written yet
    bool failed = false;                        // logged once per run
};

// A function-local static is built on first use, and its construction is thread-safe.
JournalState& State() {
    static JournalState state;
    return state;
}

// The journal holds entries of the running record only (others are never written, nor read
// back), so an entry is known by its kind and text.
std::string IdentityOf(int kind, const std::string& stored) {
    // The kind becomes a single digit in front of the text, because kinds are 0 to 8; the same
    // path under two kinds therefore stays distinct. For example, kind 7 with "C:\A.dll|D:\B"
    // becomes '7' followed by the folded "C:\A.dll".
    return static_cast<char>('0' + kind) + record::ComparableEntry(stored, kind);
}

// Open for appending, kept open for the run; a new file gets the header first.
bool OpenJournal(JournalState& state) {
    if (state.file) return true;
    // OPEN_ALWAYS creates the file when it is missing, and FILE_APPEND_DATA makes every write land
    // at the end. Sharing for read lets ReadWholeFile open it while this handle is held.
    state.file.reset(CreateFileA(state.path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!state.file) return false;
    LARGE_INTEGER size{};
    // The header is put at the front of the pending lines, so it reaches the file in the same
    // write as the first entries. When the size cannot be read, no header is added.
    if (GetFileSizeEx(state.file.get(), &size) && size.QuadPart == 0) state.pending.insert(0, journal::kHeader);
    return true;
}

// True only when every pending byte was written and flushed. The caller clears the pending lines
// whatever the result.
bool WritePending(JournalState& state) {
    if (!OpenJournal(state)) return false;
    DWORD written = 0;
    return WriteFile(state.file.get(), state.pending.data(), static_cast<DWORD>(state.pending.size()), &written,
                     nullptr) &&
           written == state.pending.size() && FlushFileBuffers(state.file.get());
}

std::string ReadWholeFile(const std::string& path) {
    // Shares write access because this process may already hold the journal open for appending.
    // Without it, this open would fail against that handle.
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string text;
    LARGE_INTEGER size{};
    // A journal lists one installation's objects: far below this, whatever the medium.
    constexpr LONGLONG kMaxJournal = 256ll * 1024 * 1024;
    // A missing, empty, unreadable or oversized file all give an empty text, which the caller
    // treats as no journal.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxJournal) return text;
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // A failed read gives an empty text; a short read keeps the bytes that came.
    if (!ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) read = 0;
    text.resize(read);
    return text;
}

}  // namespace

// Empty when the common files folder cannot be found.
std::string RecordJournalPathFor(const std::string& maker, const std::string& program) {
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, SHGFP_TYPE_CURRENT, folder)) ||
        folder[0] == '\0')
        return {};
    std::string name = maker + " " + program + " Setup.jnl";
    // Walked from the start: a trail byte may be 0x5C or 0x7C and is no separator or bar.
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // A lead byte takes the next byte with it unexamined. A final lead byte with nothing after
        // it is checked as a single character.
        if (text::IsLeadByte(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        // Control characters and the characters Windows forbids in file names become "_", so a
        // maker "Acme:" gives "Acme_ <program> Setup.jnl".
        if (c < 32 || std::string_view("\\/:*?\"<>|").find(name[i]) != std::string_view::npos) name[i] = '_';
    }
    return path::Join(folder, name);
}

// Closes any open handle and forgets the noted identities and any unsynced lines, so the new path
// starts with an empty deduplication set.
void SetRecordJournalFile(const std::string& path) {
    JournalState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.file.reset();
    state.path = path;
    state.journaled.clear();
    state.pending.clear();
    state.failed = false;
}

void JournalRecordEntry(const char* text, int kind) {
    // Null or empty texts and kinds out of range are ignored. StoredText runs before the lock is
    // taken.
    if (text == nullptr || *text == '\0' || kind < 0 || kind >= record::kKindCount) return;
    JournalState& state = State();
    std::string stored = record::StoredText(text, kind);
    std::lock_guard<std::mutex> guard(state.lock);
    // With no journal path nothing is noted. A failed insert means this identity was noted before,
    // in this run or by a replay.
    if (state.path.empty() || !state.journaled.insert(IdentityOf(kind, stored)).second) return;
    std::string key = RunningRecordKey();
    // A line is added only while a running record key is set.
    if (!key.empty()) state.pending += journal::EntryLine({std::move(key), kind, std::move(stored)});
}

bool SyncRecordJournal() {
    JournalState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // Returns true without opening the file when nothing is pending.
    if (state.pending.empty()) return true;
    bool written = WritePending(state);
    // Logged only once until SetRecordJournalFile resets the flag.
    if (!written && !state.failed) {
        state.failed = true;
        LogWriteError(GetLastError(), "Record journal %s cannot be written; the record is kept in the registry only",
                      state.path.c_str());
    }
    // Cleared even after a failure, so the lost lines are not retried. Their identities stay in
    // the journaled set and are not noted again.
    state.pending.clear();
    return written;
}

bool JournalRecordEntryNow(const char* text, int kind) {
    // Also writes any other lines that were already pending.
    JournalRecordEntry(text, kind);
    return SyncRecordJournal();
}

std::size_t ReplayRecordJournal() {
    JournalState& state = State();
    // Fetched before the lock is taken.
    std::string key = RunningRecordKey();
    std::vector<journal::Entry> entries;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.path.empty() || key.empty()) return 0;
        std::string text = ReadWholeFile(state.path);
        if (text.empty()) return 0;
        journal::Parsed parsed = journal::Parse(text, record::kKindCount);
        if (!parsed.known) {
            // Set aside, not deleted: it is not ours to lose, and this run needs a journal.
            std::string aside = state.path + ".unknown";
            MoveFileExA(state.path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING);
            LogWrite("Record journal %s is not a journal of this program; moved to %s", state.path.c_str(),
                     aside.c_str());
            return 0;
        }
        if (parsed.rejected != 0)
            LogWrite("Record journal: %lu damaged lines skipped", static_cast<unsigned long>(parsed.rejected));
        for (journal::Entry& entry : parsed.entries) {
            // Entries of other record keys are neither added nor marked as journaled.
            if (!text::EqualsNoCase(entry.recordKey, key)) continue;
            // The identity is built as JournalRecordEntry builds it, so a later note of the same
            // entry writes no second line.
            state.journaled.insert(IdentityOf(entry.kind, record::StoredText(entry.text.c_str(), entry.kind)));
            entries.push_back(std::move(entry));
        }
    }
    // The record is changed outside the journal lock. Entries that batch.Lists already reports are
    // skipped, and only those that Add accepts are counted.
    std::size_t added = 0;
    RecordBatch batch;
    for (const journal::Entry& entry : entries) {
        std::string comparable = record::ComparableEntry(record::StoredText(entry.text.c_str(), entry.kind), entry.kind);
        if (batch.Lists(comparable, entry.kind)) continue;
        if (batch.Add(entry.text.c_str(), entry.kind)) ++added;
    }
    if (added != 0)
        LogWrite("Record journal: %lu entries of an earlier run that did not end were added to the record",
                 static_cast<unsigned long>(added));
    return added;
}

void DiscardRecordJournal() {
    JournalState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.path.empty()) return;
    // The handle is closed first because it was opened without delete sharing, and DeleteFileA
    // would fail while it is open.
    state.file.reset();
    state.pending.clear();
    state.journaled.clear();
    if (DeleteFileA(state.path.c_str())) LogWrite("Record journal %s removed", state.path.c_str());
    // Nothing after the last of the installation may start a new journal.
    state.path.clear();
}

}  // namespace setup

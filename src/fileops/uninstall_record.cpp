#include "fileops/uninstall_record.h"

#include "common/ansi_text.h"
#include "common/fault_point.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/record_entries.h"
#include "fileops/record_journal.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace setup {

namespace {

std::mutex g_runningLock;
std::string g_runningKey;
std::string g_installedKey;
thread_local RecordBatch* t_innermost = nullptr;

std::string ResolveKey(const char* recordKey) {
    if (recordKey != nullptr && *recordKey != '\0') return recordKey;
    return RunningRecordKey();
}

LONG OpenForWriting(const std::string& keyPath, UniqueKey& key) {
    return RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                           nullptr, key.put(), nullptr);
}

std::uint32_t ReadCounter(HKEY key, int kind) {
    DWORD value = 0, type = 0, size = sizeof(value);
    if (Failed(RegQueryValueExA(key, record::NamesOf(kind).counter, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                &size)) ||
        type != REG_DWORD || size != sizeof(value))
        return 0;
    return value;
}

bool EntryExists(HKEY key, int kind, std::uint32_t number) {
    return Succeeded(
        RegQueryValueExA(key, record::EntryName(kind, number).c_str(), nullptr, nullptr, nullptr, nullptr));
}

// Where the next entry of one list goes. The first append of a list reads its counter and skips
// numbers already taken (a peer or a killed run may have written past it), so no entry is ever
// overwritten; after that the list's writer knows its next number.
struct Cursor {
    std::optional<std::uint32_t> next;
    std::uint32_t unwritten = 0;  // entries the counter value does not count yet
};

bool WriteCounter(HKEY key, int kind, Cursor& cursor) {
    // Never lowers the counter: another writer may have counted further meanwhile.
    DWORD counter = std::max<DWORD>(*cursor.next, ReadCounter(key, kind));
    LONG error = RegSetValueExA(key, record::NamesOf(kind).counter, 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&counter), sizeof(counter));
    if (Failed(error)) {
        LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
        cursor.next.reset();
        return false;
    }
    cursor.unwritten = 0;
    return true;
}

// The entries of a record as comparable texts, one set per kind: an entry is looked up in it
// instead of reading the record again.
struct EntrySets {
    std::unordered_set<std::string> kinds[record::kKindCount];

    void Fill(HKEY key) { Fill(record::ReadEntries(key)); }
    void Fill(const record::Entries& entries) {
        for (int kind = 0; kind < record::kKindCount; ++kind)
            for (const record::Entry& entry : entries.kinds[kind])
                kinds[kind].insert(record::ComparableEntry(entry.text, kind));
    }
    bool Has(const std::string& comparable, int kind) const { return kinds[kind].count(comparable) != 0; }
};

// The sets of the record as it is now; made again only when its entries were read again.
std::shared_ptr<const EntrySets> ReadSets(const std::string& keyPath) {
    static std::mutex lock;
    static std::unordered_map<const record::Entries*, std::pair<std::shared_ptr<const record::Entries>,
                                                                std::shared_ptr<const EntrySets>>>
        made;
    std::shared_ptr<const record::Entries> entries = record::ReadEntriesOf(keyPath);
    if (!entries) return std::make_shared<const EntrySets>();
    std::lock_guard<std::mutex> guard(lock);
    auto found = made.find(entries.get());
    if (found != made.end()) return found->second.second;
    // Sets of readings no record holds any more are dropped, so the table stays as small as
    // the number of records asked.
    for (auto it = made.begin(); it != made.end();)
        it = it->second.first.use_count() == 1 ? made.erase(it) : std::next(it);
    auto sets = std::make_shared<EntrySets>();
    sets->Fill(*entries);
    made.emplace(entries.get(), std::make_pair(entries, sets));
    return sets;
}

std::string ComparableStored(const char* text, int kind) {
    return record::ComparableEntry(record::StoredText(text, kind), kind);
}

// An entry of the running record reaches the journal on disk before the registry: the object it
// names may be created next, and the registry may lose this write.
void JournalAhead(const std::string& keyPath, const char* text, int kind) {
    if (text::EqualsNoCase(keyPath, RunningRecordKey())) JournalRecordEntryNow(text, kind);
    FaultPoint("record", text);
}

// Writes the entry, and the counter once `counterEvery` entries went uncounted.
bool Append(HKEY key, const std::string& keyPath, Cursor& cursor, const char* text, int kind,
            std::uint32_t counterEvery) {
    std::uint32_t number = 0;
    if (cursor.next) {
        number = *cursor.next;
    } else {
        number = ReadCounter(key, kind);
        while (number != 0xFFFFFFFFu && EntryExists(key, kind, number)) ++number;
    }
    if (number == 0xFFFFFFFFu) {
        LogWrite("Record full: %s cannot count past %lu, \"%s\" not recorded", record::NamesOf(kind).counter,
                 static_cast<unsigned long>(number), text);
        return false;
    }
    std::string stored = record::StoredText(text, kind);
    JournalAhead(keyPath, text, kind);
    LONG error = RegSetValueExA(key, record::EntryName(kind, number).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(stored.c_str()), static_cast<DWORD>(stored.size() + 1));
    if (Failed(error)) {
        LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
        cursor.next.reset();
        return false;
    }
    cursor.next = number + 1;
    return ++cursor.unwritten < counterEvery || WriteCounter(key, kind, cursor);
}

// A batch writes its counters every so many entries and when it ends: an entry a killed run
// wrote past its counter is still found, merged and removed (those walk the entries that exist).
constexpr std::uint32_t kBatchCounterEvery = 32;

bool IsValidEntry(const char* text, int kind) {
    return kind >= 0 && kind < record::kKindCount && text != nullptr && *text != '\0';
}

}  // namespace

struct RecordBatch::State {
    UniqueKey key;
    bool opened = false;  // tried: a failed open is not retried per entry
    Cursor cursors[record::kKindCount];
    std::optional<EntrySets> listed;     // what the record held when first asked, and what was added
    std::shared_ptr<const EntrySets> installed;  // the installed record, read once when first asked
};

void SetRunningRecordKey(const std::string& keyPath) {
    std::lock_guard<std::mutex> guard(g_runningLock);
    g_runningKey = keyPath;
}

std::string RunningRecordKey() {
    std::lock_guard<std::mutex> guard(g_runningLock);
    return g_runningKey;
}

void SetInstalledRecordKey(const std::string& keyPath) {
    std::lock_guard<std::mutex> guard(g_runningLock);
    g_installedKey = keyPath;
}

std::string InstalledRecordKey() {
    std::lock_guard<std::mutex> guard(g_runningLock);
    return g_installedKey;
}

namespace {

RecordBatch* BatchFor(const std::string& keyPath) {
    for (RecordBatch* batch = t_innermost; batch != nullptr; batch = batch->Outer())
        if (text::EqualsNoCase(batch->Key(), keyPath)) return batch;
    return nullptr;
}

}  // namespace

bool AddRecordEntry(const char* text, int kind, const char* recordKey) {
    if (!IsValidEntry(text, kind)) return false;
    std::string keyPath = ResolveKey(recordKey);
    if (RecordBatch* batch = BatchFor(keyPath)) return batch->Add(text, kind);
    if (keyPath.empty()) {
        LogWrite("No record to add \"%s\" to", text);
        return false;
    }
    UniqueKey key;
    LONG error = OpenForWriting(keyPath, key);
    if (Failed(error)) {
        LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
        return false;
    }
    EntrySets listed;
    listed.Fill(key.get());
    if (listed.Has(ComparableStored(text, kind), kind)) return true;
    Cursor cursor;
    return Append(key.get(), keyPath, cursor, text, kind, 1);
}

bool IsListedInRecords(const char* text, int kind) {
    if (!IsValidEntry(text, kind)) return false;
    std::string comparable = ComparableStored(text, kind);
    std::string running = RunningRecordKey();
    if (RecordBatch* batch = BatchFor(running)) return batch->Lists(comparable, kind);
    if (ReadSets(running)->Has(comparable, kind)) return true;
    std::string installed = InstalledRecordKey();
    return !text::EqualsNoCase(installed, running) && ReadSets(installed)->Has(comparable, kind);
}

bool IsFolderCreatedByInstallation(const std::string& folder) {
    for (std::string candidate = path::WithoutTrailingBackslash(folder); !candidate.empty();) {
        if (IsListedInRecords(candidate.c_str(), kRecordFolder) ||
            IsListedInRecords(candidate.c_str(), kRecordDestinationFolder))
            return true;
        if (path::LastSeparator(candidate) == std::string::npos) break;
        std::string parent = path::FolderOf(candidate);
        if (parent == candidate) break;
        candidate = parent;
    }
    return false;
}

RecordBatch::RecordBatch(const char* recordKey)
    : key_(ResolveKey(recordKey)), state_(new State), outer_(t_innermost) {
    t_innermost = this;
}

RecordBatch::~RecordBatch() {
    // Batches end in the reverse order of their making on their thread.
    t_innermost = outer_;
    for (int kind = 0; kind < record::kKindCount; ++kind)
        if (state_->key && state_->cursors[kind].next && state_->cursors[kind].unwritten != 0)
            WriteCounter(state_->key.get(), kind, state_->cursors[kind]);
    delete state_;
}

bool RecordBatch::Add(const char* text, int kind) {
    if (!IsValidEntry(text, kind)) return false;
    if (!state_->opened) {
        state_->opened = true;
        if (key_.empty()) {
            LogWrite("No record to add \"%s\" to", text);
            return false;
        }
        LONG error = OpenForWriting(key_, state_->key);
        if (Failed(error)) LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
    }
    if (!state_->key) return false;
    if (!state_->listed) {
        state_->listed.emplace();
        // The key is open for writing here: its entries as last read in this process, when unchanged.
        if (auto entries = record::ReadEntriesOf(key_))
            state_->listed->Fill(*entries);
        else
            state_->listed->Fill(state_->key.get());
    }
    std::string comparable = ComparableStored(text, kind);
    if (state_->listed->Has(comparable, kind)) return true;
    if (!Append(state_->key.get(), key_, state_->cursors[kind], text, kind, kBatchCounterEvery)) return false;
    state_->listed->kinds[kind].insert(std::move(comparable));
    return true;
}

bool RecordBatch::Lists(const std::string& comparable, int kind) {
    if (kind < 0 || kind >= record::kKindCount) return false;
    if (!state_->listed) {
        // Asking reads without creating the key: a question must not make a record.
        if (state_->key) {
            state_->listed.emplace();
            if (auto entries = record::ReadEntriesOf(key_))
                state_->listed->Fill(*entries);
            else
                state_->listed->Fill(state_->key.get());
        } else {
            state_->listed = *ReadSets(key_);
        }
    }
    if (state_->listed->Has(comparable, kind)) return true;
    std::string installedKey = InstalledRecordKey();
    if (installedKey.empty() || text::EqualsNoCase(installedKey, key_)) return false;
    if (!state_->installed) state_->installed = ReadSets(installedKey);
    return state_->installed->Has(comparable, kind);
}

}  // namespace setup

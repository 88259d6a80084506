#include "fileops/uninstall_record.h"

#include "common/ansi_text.h"
#include "common/unique_handle.h"
#include "environment/log.h"
#include "fileops/record_entries.h"

#include <windows.h>

#include <mutex>
#include <optional>

namespace setup {

struct RecordBatch::State {
    UniqueKey key;
    bool opened = false;  // tried: a failed open is not retried per entry
    std::optional<std::uint32_t> next[record::kKindCount];
};

namespace {

std::mutex g_runningLock;
std::string g_runningKey;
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
    if (RegQueryValueExA(key, record::NamesOf(kind).counter, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return 0;
    return value;
}

bool EntryExists(HKEY key, int kind, std::uint32_t number) {
    return RegQueryValueExA(key, record::EntryName(kind, number).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

// Writes the entry at the next free number and the counter after it. A counter that is behind
// the entries (a peer or a killed run wrote past it) never makes an entry overwrite another.
bool Append(HKEY key, std::optional<std::uint32_t>& next, const char* text, int kind) {
    std::uint32_t number = next ? *next : ReadCounter(key, kind);
    while (EntryExists(key, kind, number)) {
        if (number == 0xFFFFFFFFu) break;
        ++number;
    }
    if (number == 0xFFFFFFFFu) {
        LogWrite("Record full: %s cannot count past %lu, \"%s\" not recorded", record::NamesOf(kind).counter,
                 static_cast<unsigned long>(number), text);
        return false;
    }
    std::string stored = record::StoredText(text, kind);
    LONG error = RegSetValueExA(key, record::EntryName(kind, number).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(stored.c_str()), static_cast<DWORD>(stored.size() + 1));
    DWORD counter = number + 1;
    if (error == ERROR_SUCCESS)
        error = RegSetValueExA(key, record::NamesOf(kind).counter, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&counter),
                               sizeof(counter));
    if (error != ERROR_SUCCESS) {
        LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
        next.reset();
        return false;
    }
    next = counter;
    return true;
}

bool IsValidEntry(const char* text, int kind) {
    return kind >= 0 && kind < record::kKindCount && text != nullptr && *text != '\0';
}

}  // namespace

void SetRunningRecordKey(const std::string& keyPath) {
    std::lock_guard<std::mutex> guard(g_runningLock);
    g_runningKey = keyPath;
}

std::string RunningRecordKey() {
    std::lock_guard<std::mutex> guard(g_runningLock);
    return g_runningKey;
}

bool AddRecordEntry(const char* text, int kind, const char* recordKey) {
    if (!IsValidEntry(text, kind)) return false;
    std::string keyPath = ResolveKey(recordKey);
    for (RecordBatch* batch = t_innermost; batch != nullptr; batch = batch->Outer())
        if (text::EqualsNoCase(batch->Key(), keyPath)) return batch->Add(text, kind);
    if (keyPath.empty()) {
        LogWrite("No record to add \"%s\" to", text);
        return false;
    }
    UniqueKey key;
    LONG error = OpenForWriting(keyPath, key);
    if (error != ERROR_SUCCESS) {
        LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
        return false;
    }
    std::optional<std::uint32_t> next;
    return Append(key.get(), next, text, kind);
}

RecordBatch::RecordBatch(const char* recordKey)
    : key_(ResolveKey(recordKey)), state_(new State), outer_(t_innermost) {
    t_innermost = this;
}

RecordBatch::~RecordBatch() {
    // Batches end in the reverse order of their making on their thread.
    t_innermost = outer_;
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
        if (error != ERROR_SUCCESS) LogWriteError(static_cast<unsigned long>(error), "CUtl-Open or Create Key");
    }
    if (!state_->key) return false;
    return Append(state_->key.get(), state_->next[kind], text, kind);
}

}  // namespace setup

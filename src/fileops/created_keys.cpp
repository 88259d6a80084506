#include "fileops/created_keys.h"

#include "common/ansi_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "fileops/uninstall_record.h"
#include "profile/registry_parent_guard.h"

#include <mutex>
#include <set>
#include <string_view>

namespace setup {
namespace {

std::mutex g_lock;
std::set<std::string> g_created;  // comparable "ROOT\path" texts

// Byte offsets of the key path's backslashes, double-byte aware (a trail byte may be 0x5C).
std::vector<std::size_t> Separators(const std::string& path) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (text::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size())
            ++i;
        else if (path[i] == '\\')
            cuts.push_back(i);
    }
    return cuts;
}

bool KeyExists(HKEY root, const std::string& path) {
    UniqueKey key;
    return Succeeded(RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()));
}

std::string EntryText(HKEY root, const std::string& path) {
    const char* name = record::NameOfRoot(root);
    return name == nullptr ? std::string() : std::string(name) + "\\" + path;
}

bool StartsWithKey(std::string_view key, std::string_view prefix) {
    return key.substr(0, prefix.size()) == prefix && (key.size() == prefix.size() || key[prefix.size()] == '\\');
}

// Keys where the climb of an installation made before new keys were listed stops: the system's
// own trees. Compared case-folded (upper case).
bool IsSystemTree(std::string_view key) {
    std::string folded = text::FoldCase(key);
    std::string_view rest = folded;
    if (StartsWithKey(rest, "SYSTEM")) return true;
    constexpr std::string_view kWow = "SOFTWARE\\WOW6432NODE";
    constexpr std::string_view kSoftware = "SOFTWARE";
    if (StartsWithKey(rest, kWow)) {
        if (rest.size() == kWow.size()) return true;
        rest.remove_prefix(kWow.size() + 1);
    } else if (StartsWithKey(rest, kSoftware) && rest.size() > kSoftware.size()) {
        rest.remove_prefix(kSoftware.size() + 1);
    } else {
        return false;
    }
    return StartsWithKey(rest, "MICROSOFT") || StartsWithKey(rest, "CLASSES") || StartsWithKey(rest, "POLICIES");
}

void NoteEntriesOf(const std::string& recordKey) {
    if (auto entries = record::ReadEntriesOf(recordKey)) NoteCreatedKeys(entries->kinds[kRecordNewKey]);
}

}  // namespace

std::vector<std::string> MissingKeys(HKEY root, const std::string& path) {
    std::string full = path;
    std::vector<std::size_t> cuts = Separators(full);
    while (!cuts.empty() && cuts.back() == full.size() - 1) {
        full.resize(cuts.back());
        cuts.pop_back();
    }
    std::vector<std::string> prefixes;
    for (std::size_t cut : cuts)
        if (cut != 0) prefixes.push_back(full.substr(0, cut));
    if (!full.empty()) prefixes.push_back(full);
    // The first missing one and every one below it are to be made.
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        if (!KeyExists(root, prefixes[i])) return std::vector<std::string>(prefixes.begin() + i, prefixes.end());
    return {};
}

void RecordKeysToCreate(HKEY root, const std::string& path, const char* recordKey) {
    for (const std::string& key : MissingKeys(root, path)) {
        std::string entry = EntryText(root, key);
        if (entry.empty()) return;
        AddRecordEntry(entry.c_str(), kRecordNewKey, recordKey);
        std::lock_guard<std::mutex> guard(g_lock);
        g_created.insert(record::ComparableText(entry));
    }
}

void NoteCreatedKeys(const std::vector<record::Entry>& entries) {
    std::lock_guard<std::mutex> guard(g_lock);
    for (const record::Entry& entry : entries) g_created.insert(record::ComparableText(entry.text));
}

void ForgetCreatedKeys() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_created.clear();
}

bool MayClimbRemoveKey(HKEY root, const char* key) {
    if (key == nullptr || *key == '\0') return false;
    // The records as they are now: a climb may come before anything read them in this process.
    NoteEntriesOf(RunningRecordKey());
    NoteEntriesOf(InstalledRecordKey());
    std::string entry = EntryText(root, key);
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_created.empty()) return !IsSystemTree(key);
    if (entry.empty()) return false;
    // A key below one this installation made was made by it too.
    std::string candidate = record::ComparableText(entry);
    if (g_created.count(candidate) != 0) return true;
    for (std::size_t cut : Separators(candidate))
        if (g_created.count(candidate.substr(0, cut)) != 0) return true;
    return false;
}

void InstallCreatedKeyGuard() { SetRegistryParentGuard(&MayClimbRemoveKey); }

}  // namespace setup

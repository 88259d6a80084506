/*
 * Reads the values of an uninstall record key and turns their names and texts into numbered entry
 * lists, one list per kind. Each kind has a counter name and an entry prefix, and an entry value
 * is named as the prefix followed by a decimal number. ReadEntries enumerates the key's values
 * once, matches each name with ParseEntryName and sorts each list by number. ReadEntriesOf opens a
 * key under HKEY_LOCAL_MACHINE and caches its parsed entries per folded key path, guarded by a
 * mutex and checked against a stamp of last write time and value count. Helpers map root names to
 * handles and fold texts for comparison.
 */
#include "fileops/record_entries.h"

#include "common/ansi_text.h"
#include "common/path_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "environment/windows_bitness.h"
#include "fileops/wow64_path.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace setup::record {
namespace {

// Indexed by kind number. StoredText and ComparableEntry rely on index 0 being files and index 7
// being replaced files.
constexpr KindNames kNames[kKindCount] = {
    {"NumOfFiles", "File"},     {"NumOfDirs", "Dir"},           {"NumOfKeys", "Key"},
    {"NumOfValues", "Value"},   {"NumOfShortcuts", "Shortcut"}, {"NumOfDestDirs", "DestDir"},
    {"NumOfNewKeys", "NewKey"}, {"NumOfReplacedFiles", "ReplacedFile"}, {"NumOfTcpIpPorts", "TcpIpPort"},
};

struct RootName {
    const char* name;
    HKEY root;
};
// Searched linearly by RootNamed and NameOfRoot. Each name and each handle appears once, so the
// first match is the only match.
const RootName kRoots[] = {
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG}, {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_USERS", HKEY_USERS},                 {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

// Entry texts are paths or key names; anything longer is not an entry this system wrote.
constexpr DWORD kMaxEntryBytes = 32 * 1024;

// Compares letter by letter after ASCII folding and fails when the name ends before the prefix
// does, so "fi" against "File" is false and "file12" against "File" is true.
bool StartsWithNoCase(const char* name, const char* prefix) {
    for (; *prefix; ++name, ++prefix)
        if (*name == '\0' || text::FoldAscii(*name) != text::FoldAscii(*prefix)) return false;
    return true;
}

// Under WOW64 "System32" is redirected to "SysWOW64"; the record names where the file really is.
// A 64-bit program is not redirected, so its paths are stored as they are.
bool UnderWow64() { return sizeof(void*) == 4 && Is64BitWindows(); }

}  // namespace

// No range check: kind must be from 0 to kKindCount - 1.
const KindNames& NamesOf(int kind) { return kNames[kind]; }

// EntryName(0, 12) gives "File12". The buffer fits the longest prefix, "ReplacedFile" (12
// characters), plus the 10 digits of the largest number.
std::string EntryName(int kind, std::uint32_t number) {
    char name[32];
    std::snprintf(name, sizeof(name), "%s%lu", kNames[kind].prefix, static_cast<unsigned long>(number));
    return name;
}

bool ParseEntryName(const char* name, int kind, std::uint32_t* number) {
    if (kind < 0 || kind >= kKindCount || !StartsWithNoCase(name, kNames[kind].prefix)) return false;
    const char* digits = name + std::char_traits<char>::length(kNames[kind].prefix);
    std::size_t count = std::char_traits<char>::length(digits);
    // More than 10 digits cannot fit in 32 bits. A leading zero is refused so that each number has
    // exactly one spelling; "File0" itself is accepted.
    if (count == 0 || count > 10 || (count > 1 && digits[0] == '0')) return false;
    // Accumulated in 64 bits so that ten digits cannot wrap. "4294967296" is rejected at the range
    // check instead of becoming 0.
    std::uint64_t value = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    *number = static_cast<std::uint32_t>(value);
    return true;
}

// Returns empty lists when the key's information cannot be queried.
Entries ReadEntries(HKEY key) {
    Entries entries;
    DWORD maxName = 0;
    if (Failed(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                                nullptr, nullptr, nullptr)))
        return entries;
    // The reported longest name excludes the terminating null, so two extra characters leave room
    // for it.
    std::string name(maxName + 2, '\0');
    // A value longer than kMaxEntryBytes does not fit the size passed in. RegEnumValueA then
    // fails, and that value is skipped below.
    std::string data(kMaxEntryBytes + 1, '\0');
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites it with the length of the name it
        // returned; without the reset, a short name would shrink the buffer offered for the next
        // one.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD size = kMaxEntryBytes;
        LONG error = RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type,
                                   reinterpret_cast<BYTE*>(data.data()), &size);
        if (error == ERROR_NO_MORE_ITEMS) break;
        if (Failed(error) || type != REG_SZ) continue;  // too long, or not text: skipped
        for (int kind = 0; kind < kKindCount; ++kind) {
            std::uint32_t number = 0;
            if (!ParseEntryName(name.c_str(), kind, &number)) continue;
            // The REG_SZ data usually includes its terminator, and cutting at the first NUL drops
            // it along with anything after an embedded null.
            std::string text(data.data(), std::min<std::size_t>(size, kMaxEntryBytes));
            text.resize(std::char_traits<char>::length(text.c_str()));  // up to the first NUL
            entries.kinds[kind].push_back({number, std::move(text)});
            // A name matches at most one kind, since no prefix is the start of another.
            break;
        }
    }
    // Enumeration order is not number order. Within a kind the numbers are distinct, because value
    // names are unique regardless of letter case and each number has only one spelling.
    for (auto& list : entries.kinds)
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return entries;
}

namespace {

// Two equal stamps are taken to mean the key's values have not changed.
struct Stamp {
    FILETIME written{};
    DWORD values = 0;
    bool operator==(const Stamp& other) const {
        return values == other.values && written.dwLowDateTime == other.written.dwLowDateTime &&
               written.dwHighDateTime == other.written.dwHighDateTime;
    }
};

struct CachedRecord {
    Stamp stamp;
    std::shared_ptr<const Entries> entries;
};

std::mutex g_cacheLock;
// Entries are replaced but never removed during the process.
std::unordered_map<std::string, CachedRecord> g_cache;  // by comparable key path

// Fills in the value count and the last write time from one key query.
bool ReadStamp(HKEY key, Stamp& stamp) {
    return Succeeded(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &stamp.values,
                                      nullptr, nullptr, nullptr, &stamp.written));
}

}  // namespace

// Returns null for an empty path or a key that cannot be opened for reading.
std::shared_ptr<const Entries> ReadEntriesOf(const std::string& keyPath) {
    if (keyPath.empty()) return nullptr;
    UniqueKey key;
    if (Failed(RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, key.put()))) return nullptr;
    Stamp stamp;
    // When no stamp can be read, the cache is neither consulted nor updated, and every call reads
    // the key again.
    const bool stamped = ReadStamp(key.get(), stamp);
    // Folded so that paths differing only in letter case or trailing backslashes share one cache
    // slot.
    const std::string name = ComparableText(keyPath);
    if (stamped) {
        std::lock_guard<std::mutex> guard(g_cacheLock);
        auto found = g_cache.find(name);
        if (found != g_cache.end() && found->second.stamp == stamp) return found->second.entries;
    }
    // Read outside the lock, so other keys are not held up. Two threads asking for the same key
    // may both read it, and the later store wins.
    auto entries = std::make_shared<const Entries>(ReadEntries(key.get()));
    // A stamp taken after the reading could hide a write made meanwhile: the one from before
    // is kept, so such a write makes the next question read again.
    if (stamped) {
        std::lock_guard<std::mutex> guard(g_cacheLock);
        g_cache[name] = CachedRecord{stamp, entries};
    }
    return entries;
}

// Only file and replaced-file entries are changed, and only under WOW64; every other text is
// returned as given.
std::string StoredText(const char* text, int kind) {
    // A replaced file's entry begins with its path (its backup after "|"): redirected alike.
    if ((kind == 0 || kind == 7) && UnderWow64()) return ToWow64SourcePath(text);
    return text;
}

// Matches the whole root name only, in any letter case, so an abbreviation such as "HKLM" gives
// null.
HKEY RootNamed(std::string_view name) {
    for (const RootName& root : kRoots)
        if (text::EqualsNoCase(name, root.name)) return root.root;
    return nullptr;
}

const char* NameOfRoot(HKEY root) {
    for (const RootName& known : kRoots)
        if (known.root == root) return known.name;
    return nullptr;
}

// For example, "C:\A.dll|D:\Bak\A.dll" is reduced to "C:\A.dll" before folding. With no bar, find
// returns npos and the min keeps the whole text.
std::string ComparableEntry(std::string_view text, int kind) {
    // A replaced file is listed once, by its path: the first backup holds what was there before.
    if (kind == 7) text = text.substr(0, std::min(text.size(), text.find('|')));
    return ComparableText(text);
}

std::string ComparableText(std::string_view text) {
    std::string folded = text::FoldCase(text);
    while (folded.size() > 1 && path::EndsWithSeparator(folded)) folded.pop_back();
    return folded;
}

}  // namespace setup::record

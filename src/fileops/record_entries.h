#pragma once
// The layout of an uninstall record key: per kind a counter value and numbered entry values.
// Reading walks the values that exist (one enumeration), never the counter's range.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace setup::record {

constexpr int kKindCount = 6;

struct KindNames {
    const char* counter;  // "NumOfFiles"
    const char* prefix;   // "File": entries are "File0", "File1", ...
};
const KindNames& NamesOf(int kind);

std::string EntryName(int kind, std::uint32_t number);

// The number of an entry value name of `kind` ("File12" -> 12), case-insensitive like the
// registry; false for anything else ("File", "File012", "File1x", "DestDir3" as a "Dir").
bool ParseEntryName(const char* name, int kind, std::uint32_t* number);

struct Entry {
    std::uint32_t number;
    std::string text;
};

// Every readable text entry of every kind, each list in ascending number order. Values that
// are not REG_SZ, or longer than any path, are skipped.
struct Entries {
    std::vector<Entry> kinds[kKindCount];
};
Entries ReadEntries(HKEY key);

// The text as stored for `kind`: file entries of a 32-bit installer on 64-bit Windows are
// upper-cased with "\SYSTEM32\" replaced by "\SYSWOW64\".
std::string StoredText(const char* text, int kind);

}  // namespace setup::record

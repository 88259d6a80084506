#pragma once
// The layout of an uninstall record key: per kind a counter value and numbered entry values.
// Reading walks the values that exist (one enumeration), never the counter's range.
// Kinds 0-5 are the six lists every reader knows; 6 and 7 are lists of their own names that
// older readers never look at (a record without them uninstalls as before).
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace setup::record {

constexpr int kKindCount = 9;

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

// The entries of the record key at `keyPath` under HKEY_LOCAL_MACHINE. Read again only when
// the key's last write time or number of values moved since this process last read it: asking
// a record of thousands of files costs one query then, not thousands of value reads. Null when
// the key cannot be opened.
std::shared_ptr<const Entries> ReadEntriesOf(const std::string& keyPath);

// The text as stored for `kind`: file entries of a 32-bit installer on 64-bit Windows are
// upper-cased with "\SYSTEM32\" replaced by "\SYSWOW64\".
std::string StoredText(const char* text, int kind);

// The registry root named at the start of key and value entries ("HKEY_LOCAL_MACHINE", any
// letter case); null for another name.
HKEY RootNamed(std::string_view name);
// The name a key entry starts with; null for a root without one.
const char* NameOfRoot(HKEY root);

// The text as entries are compared: case-folded, without trailing backslashes.
std::string ComparableText(std::string_view text);
// What makes an entry of `kind` the same as another: its comparable text; for a replaced
// file only its path (the part before "|").
std::string ComparableEntry(std::string_view text, int kind);

}  // namespace setup::record
